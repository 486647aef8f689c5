// The level clock, the free-mode clock and calendar and the money display, frame by
// frame on the recording drawing layer, over the campaign's own running level.
#include "campaign/level_clock.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_game.h"
#include "reward_fixture.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace rewardtest {
namespace {

class ClockDisplay : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        GameText->ReadText(
            u"[TEXT]\nPaused\nPaused\n[TEXT]\nClockYear\nYear \n[TEXT]\nMonth 3\nBloom\n"
            u"[TEXT]\nMonth 1\nThaw\n[TEXT]\nMonth 5\nFrost\n"
            u"[TEXT]\nClock Warning 2 Minutes\nHurry\n[TEXT]\nMagic Full Message\nFull\n");
        BitMapFont25 = FixtureFont(25);
        BitMapFont16 = FixtureFont(16);
        BitMapFontPrice = FixtureFont(20);
        BitMapFont45 = FixtureFont(45);
        TSaveData& record = *currentProfile->savedata;
        record.gameType = 1;
        record.savegame = std::make_shared<TSaveGame>();
        record.savegame->LevelData = std::make_shared<TLevelData>();
        record.savegame->LevelData->TimeLimit = 120;
        record.savegame->LevelProgress = std::make_shared<TLevelProgress>();
        level = record.savegame->LevelProgress.get();
        progress->CurrentChapter = 2;
        progress->CurrentLevel = 1;
        farm->ShownRoundStart();
    }
    void TearDown() override {
        BitMapFont25.reset();
        BitMapFont16.reset();
        BitMapFontPrice.reset();
        BitMapFont45.reset();
        imgs.reset();
        imdb.reset();
        RewardTest::TearDown();
    }
    // The clock at that many milliseconds left, as the playing tick leaves it.
    void Left(int ms) {
        level->ClockTimer->Counter = static_cast<float>(ms / 5);
        level->TimeLeft = ms / 1000;
    }
    // The quads of one draw of the level clock at the plank's reference point.
    std::vector<wtest::RecordingGraphics::Drawn> Clock() {
        graphics->drawn.clear();
        gui->DrawClock(300, -6);
        return graphics->drawn;
    }
    // The dial's pictures, each of its own size so their draws can be told apart.
    void DialPictures() {
        imdb = plat::New<QMImageDB>();
        imgs = plat::New<TImages>();
        auto picture = [&](const char16_t* name, int w, int h) {
            auto pixmap = plat::CreatePixmap(w, h);
            pixmap->ClearPixels(0xFFFFFFFFu);
            return imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), name, 0, 1);
        };
        imgs->clockEmpty = picture(u"clockempty", 20, 40);
        imgs->clockFull = picture(u"clockfull", 22, 40);
        imgs->clockOverlay = picture(u"clockoverlay", 44, 44);
        imgs->clockArrow = picture(u"clockarrow", 4, 30);
        imgs->fieldClock = picture(u"fieldclock", 110, 48);
    }
    // Where a picture is drawn at that rotation and point.
    wtest::RecordingGraphics::Drawn Reference(const QMImageRef& picture, float degrees, float x,
                                              float y) {
        graphics->drawn.clear();
        plat::SetRotation(degrees);
        picture->Draw(x, y);
        plat::SetRotation(0);
        return graphics->drawn.at(0);
    }

    TLevelProgress* level = nullptr;
};

TEST_F(ClockDisplay, TheTimeTurnsRedBelowTenSecondsAndPausedTooThere) {
    Left(10000);
    auto drawn = Clock();
    ASSERT_EQ(drawn.size(), 5u) << "00:10";
    EXPECT_EQ(drawn[0].r, 255);
    EXPECT_EQ(drawn[0].g, 255);
    Left(9995);
    level->TimeLeft = 9;
    drawn = Clock();
    ASSERT_EQ(drawn.size(), 5u) << "00:09";
    EXPECT_EQ(drawn[0].r, 255);
    EXPECT_EQ(drawn[0].g, 0) << "red";
    farm->dizeState = TFarmplay::dizeStateShop;
    drawn = Clock();
    ASSERT_EQ(drawn.size(), 6u) << "Paused";
    EXPECT_EQ(drawn[0].g, 0) << "red too";
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    EXPECT_EQ(g, 255) << "white again afterwards";
}

TEST_F(ClockDisplay, PausedWhereverTheFarmIsHalted) {
    for (int s = 0; s <= 11; ++s) {
        farm->dizeState = s;
        const bool shows = s == 0 || s == 3 || s == 6 || s == 7;
        EXPECT_EQ(ClockPaused(*gui), !shows) << "state " << s;
    }
    farm->dizeState = 0;
    gui->gameMenu->Active = 1;
    EXPECT_TRUE(ClockPaused(*gui)) << "pause menu";
    gui->gameMenu->Active = 0;
    Game->Paused = 1;
    EXPECT_TRUE(ClockPaused(*gui));
    Game->Paused = 0;
    Game->Suspended = 1;
    EXPECT_TRUE(ClockPaused(*gui));
    Game->Suspended = 0;
}

TEST_F(ClockDisplay, LevelsWithoutAClockDrawNothingButTheWarningPoint) {
    currentProfile->savedata->gameType = 0;
    gameType = 0;
    EXPECT_TRUE(Clock().empty());
    gameType = 1;
    progress->CurrentChapter = 1;
    progress->CurrentLevel = 1;
    EXPECT_TRUE(Clock().empty());
    EXPECT_EQ(farm->animationClockWarningX, 264);
    gameType = 2;
    EXPECT_FALSE(Clock().empty()) << "expert has its clock there";
}

TEST_F(ClockDisplay, TheDialTurnsWithTheElapsedShare) {
    DialPictures();
    const float x = 300 - 17, y = -6 + 7;
    // The dial turns 70 px left of the point and 44 px below it, in the middle of the bar.
    const float cx = x - 70, cy = y + 44;
    const struct {
        int left;
        float angle;
        bool firstHalf;
    } cases[] = {{120, 90, true}, {60, 180, true}, {0, 270, false}, {30, 225, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        level->TimeLeft = c.left;
        const auto arrow = Reference(imgs->clockArrow, c.angle, cx - 1, cy - 13);
        const auto full =
            Reference(imgs->clockFull, c.angle, c.firstHalf ? cx - 5 : cx - 1, cy - 14);
        Clock();
        const auto arrows = graphics->Of(imgs->clockArrow->image->image);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_NEAR(arrows[0].x, arrow.x, 0.01f);
        EXPECT_NEAR(arrows[0].y, arrow.y, 0.01f);
        EXPECT_NEAR(arrows[0].w, arrow.w, 0.01f);
        const auto fulls = graphics->Of(imgs->clockFull->image->image);
        ASSERT_EQ(fulls.size(), c.firstHalf ? 1u : 2u);
        EXPECT_NEAR(fulls[0].x, full.x, 0.01f);
        EXPECT_NEAR(fulls[0].y, full.y, 0.01f);
        EXPECT_EQ(graphics->Of(imgs->clockEmpty->image->image).size(), c.firstHalf ? 2u : 1u);
    }
    EXPECT_FLOAT_EQ(plat::GetRotation(), 0);
    // A limit of 0 shows the dial full.
    currentProfile->savedata->savegame->LevelData->TimeLimit = 0;
    level->TimeLeft = 0;
    Clock();
    EXPECT_EQ(graphics->Of(imgs->clockFull->image->image).size(), 2u);
}

TEST_F(ClockDisplay, TheDialsHoverBoxSetsTheClockTooltip) {
    const float x = 283, y = 1;  // the dial's argument point
    // The dial turns 70 px left of the point and 44 px below it, in the middle of the bar.
    const float cx = x - 70, cy = y + 44;
    const struct {
        float mx, my;
        bool over;
    } cases[] = {{cx, cy, true},       {cx - 24, cy, true},      {cx - 25, cy, false},
                 {cx + 25, cy, false}, {cx + 24, cy - 19, true}, {cx, cy - 20, false},
                 {cx, cy + 14, true},  {cx, cy + 15, false}};
    for (const auto& c : cases) {
        gui->MouseWasOverThisButton = -1;
        gui->MouseOverProduct = 0;
        kmouse->x = static_cast<int>(c.mx);
        kmouse->y = static_cast<int>(c.my);
        gui->DrawPercentageClock(0.3f, x, y);
        EXPECT_EQ(gui->MouseWasOverThisButton, c.over ? 283 : -1) << c.mx << "," << c.my;
        EXPECT_EQ(gui->MouseOverProduct, c.over ? 600 : 0);
    }
    EXPECT_EQ(gui->mouseAboveACropsButton, 600);
}

TEST_F(ClockDisplay, TheWarningStartsBelowTheClockAndFadesInItsLastQuarter) {
    DialPictures();
    gui->DrawClock(300.7f, -6);
    EXPECT_EQ(farm->animationClockWarningX, 264);
    EXPECT_EQ(farm->animationClockWarningY, -6 + 48 - 10);
    farm->clockWarningAnimation = std::make_shared<TLinePosition>();
    farm->clockWarningAnimation->Start(264, 32, 264, 107, 0, 2500, 0, 0, 0, 1);
    auto warningAlpha = [&] {
        const auto drawn = Clock();
        // The warning's five glyphs come after the time's five.
        return drawn.size() > 10 ? drawn[9].alpha : -1.0f;
    };
    farm->clockWarningAnimation->Manage();
    EXPECT_FLOAT_EQ(warningAlpha(), 1.0f);
    for (int i = 0; i < 250; ++i) farm->clockWarningAnimation->Manage();
    EXPECT_FLOAT_EQ(warningAlpha(), 1.0f) << "half way";
    for (int i = 0; i < 187; ++i) farm->clockWarningAnimation->Manage();
    EXPECT_NEAR(warningAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f) << "restored";
}

TEST_F(ClockDisplay, TheFreeModeCalendarNamesYearAndMonth) {
    gameType = 3;
    progress->SetMonthNames();
    progress->currentYear = 2;
    progress->currentMonth = 3;
    EXPECT_EQ(CalendarText(), u"Year 2 - Bloom");
    graphics->drawn.clear();
    gui->DrawClockFreeMode(300, -6);
    EXPECT_EQ(graphics->drawn.size(), CalendarText().size());
    // A month outside the year, before the calendar's first tick has set it.
    progress->currentMonth = 0;
    EXPECT_EQ(CalendarText(), u"Year 2 - Thaw");
    progress->currentMonth = 9;
    EXPECT_EQ(CalendarText(), u"Year 2 - Frost");
    // "Paused" instead, and the quest's time while a quest runs.
    farm->dizeState = TFarmplay::dizeStateSpellbook;
    graphics->drawn.clear();
    gui->DrawClockFreeMode(300, -6);
    EXPECT_EQ(graphics->drawn.size(), 6u);
    farm->dizeState = 0;
    farm->sideQuest = std::make_shared<TSideQuest>();
    farm->sideQuest->questState = 3;
    farm->sideQuest->quest = std::make_shared<TQuest>();
    farm->sideQuest->quest->time = 90000;
    farm->sideQuest->quest->currTime = TAnimation::Create(90000, 0, 0, 0, 0);
    farm->sideQuest->quest->currTime->Start();
    graphics->drawn.clear();
    gui->DrawClockFreeMode(300, -6);
    EXPECT_EQ(graphics->drawn.size(), 5u) << "01:30";
    EXPECT_EQ(graphics->drawn[0].g, 255) << "the quest clock is never red";
    // A quest of no length draws a full dial, no undefined share.
    farm->sideQuest->quest->time = 0;
    DialPictures();
    graphics->drawn.clear();
    gui->DrawClockFreeMode(300, -6);
    EXPECT_EQ(graphics->Of(imgs->clockFull->image->image).size(), 2u);
}

TEST_F(ClockDisplay, TheMoneyIsCentredAtTheBottomAndCountsABonusUp) {
    progress->Score = 1234567;
    graphics->drawn.clear();
    gui->DrawScore();
    ASSERT_EQ(graphics->drawn.size(), 10u) << "$1,234,567";
    const float left = graphics->drawn.front().x;
    const float right = graphics->drawn.back().x + graphics->drawn.back().w;
    EXPECT_NEAR((left + right) / 2, 512, 1.0f);
    EXPECT_GE(graphics->drawn.front().y, 732);
    // A combo of 150: the money at once, the display one unit a frame.
    progress->Score = 10000;
    gui->AddBonusMoney(150);
    EXPECT_EQ(progress->Score, 10150);
    for (int frame = 1; frame <= 150; ++frame) {
        gui->DrawScore();
        ASSERT_EQ(gui->ScoreAdder, 150 - frame);
    }
    gui->DrawScore();
    EXPECT_EQ(gui->ScoreAdder, 0);
    EXPECT_EQ(progress->Score, 10150);
}

TEST_F(ClockDisplay, TheSpellPointsMessageFloatsOverTheMoney) {
    farm->magicFullAnimation = std::make_shared<TLinePosition>();
    farm->magicFullAnimation->Start(300, 680, 300, 605, 0, 2500, 0, 0, 0, 1);
    farm->magicFullAnimation->Manage();
    graphics->drawn.clear();
    gui->DrawScore();
    EXPECT_EQ(graphics->drawn.size(), 7u + 4u) << "$10,000 and Full";
}

}  // namespace
}  // namespace rewardtest

namespace rewardtest {
namespace {

// Before the level start has made the level's progress there is no running level: an
// empty one would count as every order done, and the first playing tick would win.
TEST_F(RewardTest, NoLevelInProgressIsNoOrderCompleted) {
    currentProfile->savedata->gameType = 1;
    currentProfile->savedata->savegame = std::make_shared<TSaveGame>();
    ASSERT_TRUE(TPlayShell::Current);
    EXPECT_EQ(TPlayShell::Current->RunningLevel(), nullptr);
    EXPECT_EQ(TPlayShell::Current->LevelIsOrderCompleted(), 0);
    currentProfile->savedata->savegame->LevelProgress = std::make_shared<TLevelProgress>();
    EXPECT_NE(TPlayShell::Current->RunningLevel(), nullptr);
    EXPECT_EQ(TPlayShell::Current->LevelIsOrderCompleted(), 1) << "no customer left";
}

}  // namespace
}  // namespace rewardtest
