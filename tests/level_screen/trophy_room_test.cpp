// The trophy room tick by tick on the level screen's fixture (a fake clock that moves
// 5 ms a tick, recorded drawing and sounds): the reveal of newly won trophies in shelf
// order with its sound, the applause and the bursts of sparks after it, the tooltips and
// their timing, the screenshot and its message, and the two pop-ups: the high scores
// with their tabs and reset, the comic gallery with its hit test and its way to a comic.
// Whatever is open over the room holds the reveals and the tooltips still.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "campaign/high_score_list.h"
#include "framework/image_bank.h"
#include "framework/pointer.h"
#include "frontend/comic_strip_window.h"
#include "frontend/frontend_dialogs.h"
#include "frontend/high_scores_window.h"
#include "frontend/title_screen.h"
#include "level_fixture.h"
#include "platform/audio/audio.h"
#include "platform/system/recording_system.h"
#include "resources/pak_manager.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace leveltest {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Trophy pictures 40 x 60, so a trophy's hover rectangle is its place +- (20, 30).
constexpr int kTrophyW = 40, kTrophyH = 60;
// 1.8 s of reveal, in ticks of 5 ms.
constexpr int kRevealTicks = 360;

class RoomTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        imdb = std::make_shared<QMImageDB>();
        imgs = plat::New<TImages>();
        for (int n = 1; n <= 16; ++n) {
            const std::string name = (n < 10 ? "trophy0" : "trophy") + std::to_string(n);
            Record(name, kTrophyW, kTrophyH);
            Record(name + "d", kTrophyW, kTrophyH);
        }
        Slot("spellBookTooltip", "spellbooktooltip", 220, 116);
        Slot("backgroundTrophyRoom", "backgroundtrophyroom", 64, 48);
        Slot("backgroundPopup", "backgroundpopup", 600, 480);
        Slot("banner", "banner", 440, 84);
        Slot("bonusLine", "bonusline", 440, 6);
        Slot("comicOver", "comicover", 112, 82);
        for (int n = 1; n <= 10; ++n) {
            const std::string file = (n < 10 ? "comic0" : "comic") + std::to_string(n);
            Slot("comic" + std::to_string(n), file, 112, 82);
            Slot("comic" + std::to_string(n) + "d", file + "d", 112, 82);
        }
        Picture("graphics/particle2.png", 8, 8);
        images = std::make_shared<TImageBank>();
        images->Load(Game->ImagePath + u"particle2.png", u"particle2", 0, 1);
        for (const char* b : {"clear", "scorerelaxed", "scorenormal", "scoreexpert"}) {
            ButtonPictures(b, 140, 36);
            Picture(std::string("menus/") + b + "On.png", 140, 36);
        }
        for (const char16_t* s : {u"revealtrophy", u"escape"}) {
            Sound("sound/" + plat::ToUtf8(s));
            sounds->Load(s, 1.0f, 1.0f, u"", 0);
        }
        GameText->ReadText(u"[TEXT]\nClear Highscore\nClear?\n[TEXT]\nYes\nYes\n[TEXT]\nNo\nNo\n");
        for (const char* b : {"Yes", "No"}) ButtonPictures(b, 80, 30);
        Picture("graphics/dialog.png", 400, 200);
        TrophyText = std::make_shared<QMGameText>();
        TrophyText->ReadText(
            u"[TEXT]\nTrophy #5\nRich\nSo far: \n[TEXT]\nTrophy Diploma\nDiploma\n");
        for (auto* table : {&HighscoreListRelaxed, &HighscoreListNormal, &HighscoreListExpert})
            *table = std::make_shared<TBramblewickDizeHighScoreList>();
        HighscoreListRelaxed->Create(u"relaxed", 10);
        HighscoreListNormal->Create(u"normal", 10);
        HighscoreListExpert->Create(u"expert", 10);
        for (auto* table : {&HighscoreListRelaxed, &HighscoreListNormal, &HighscoreListExpert})
            (*table)->Load();
        HighScoresWindow = std::make_shared<THighScoresWindow>();
        ComicStripWindow = std::make_shared<TComicStripWindow>();
        ComicStripScreen = std::make_shared<decltype(ComicStripScreen)::element_type>();
        currentProfile = QMProfile::Create(u"Ada");
        currentProfile->savedata = TSaveData::Create();
        currentProfile->SaveFunction = SaveProfile;
    }
    void TearDown() override {
        HighScoresWindow.reset();
        ComicStripWindow.reset();
        ComicStripScreen.reset();
        for (auto* table : {&HighscoreListRelaxed, &HighscoreListNormal, &HighscoreListExpert})
            table->reset();
        TrophyText.reset();
        images.reset();
        imgs = nullptr;
        imdb.reset();
        LevelTest::TearDown();
    }

    void Record(const std::string& file, int w, int h) {
        Picture("graphics/" + file + ".png", w, h);
        imdb->AddAndLoad(plat::FromUtf8(file), -1, 1);
    }
    void Slot(const std::string& slot, const std::string& file, int w, int h) {
        Picture("graphics/" + file + ".png", w, h);
        QMImageRef* s = imgs->Slot(slot);
        ASSERT_TRUE(s) << slot;
        *s = imdb->AddAndLoad(plat::FromUtf8(file), -1, 1);
    }
    TSaveData& Data() { return *currentProfile->savedata; }
    TTrophyRoomScreen& Room() const { return *TrophyRoomScreen; }
    void Won(std::initializer_list<int> trophies, int state = 1) {
        for (int n : trophies) Data().TrophiesList[static_cast<size_t>(n)] = state;
    }
    // Into the room from the title, its fade-in over.
    void EnterRoom(int returnScreen = 1) {
        Room().ReturnScreen = returnScreen;
        Room().Load();
        Room().Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
    }
    // A tick of the game loop, then its frame.
    void Frame() {
        LevelTick();
        Room().Draw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int Plays(const char16_t* sound) const {
        const auto s = sounds->Find(sound);
        return s ? audio->Plays(s->sound) : 0;
    }
    // The number of the trophy whose reveal runs, 0 for none.
    int Revealing() const {
        for (const auto& t : TrophyRoomScreen->TrophyLocations)
            if (t->FadeInAnimation) return t->TrophyNumber;
        return 0;
    }
    int Sparks() const {
        return Room().TrophyParticles ? static_cast<int>(Room().TrophyParticles->Count()) : 0;
    }
    // Draws of the tooltip's picture in the last frame: its first corners.
    std::vector<wtest::RecordingGraphics::Drawn> TipDraws() {
        graphics->drawn.clear();
        Room().Draw();
        return graphics->Of(imgs->spellBookTooltip->image->image);
    }
    void PointAt(int x, int y) {
        MoveMouse(x, y);
        LevelTick();
    }
};

TEST_F(RoomTest, WaitingTrophiesAreRevealedOneByOneInShelfOrderThenApplauded) {
    Won({2, 3, 4});
    Won({6}, 2);
    EnterRoom();
    EXPECT_EQ(Room().WereAnyInRevealState, 1);
    // Waiting trophies leave their places empty until their turn; shown ones stand.
    graphics->drawn.clear();
    Room().Draw();
    EXPECT_TRUE(graphics->Of(Room().FindTrophy(2)->ImageNormal->image->image).empty());
    EXPECT_EQ(graphics->Of(Room().FindTrophy(6)->ImageNormal->image->image).size(), 1u);
    EXPECT_EQ(graphics->Of(Room().FindTrophy(7)->ImageDisabled->image->image).size(), 1u);

    // Trophy 4 (the picture "trophy03" at (414, 404)) stands before trophy 3.
    std::vector<std::pair<int, int>> starts;  // trophy, tick
    std::vector<int> soundTicks;
    int last = 0, sounds = Plays(u"revealtrophy");
    for (int tick = 1; tick <= 3 * kRevealTicks + 10; ++tick) {
        Frame();
        if (Revealing() != last && Revealing() != 0) starts.push_back({Revealing(), tick});
        last = Revealing();
        if (Plays(u"revealtrophy") != sounds) soundTicks.push_back(tick);
        sounds = Plays(u"revealtrophy");
        if (tick <= 3 * kRevealTicks - 2) {
            EXPECT_EQ(Plays(u"applause"), 0) << tick;
        }
        if (last) {
            EXPECT_EQ(Room().AreAnyInRevealState, 1);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], std::make_pair(2, 1));
    // Each runs 360 ticks; the next starts in the tick the last one ends.
    EXPECT_EQ(starts[1], std::make_pair(4, kRevealTicks));
    EXPECT_EQ(starts[2], std::make_pair(3, 2 * kRevealTicks - 1));
    EXPECT_EQ(soundTicks, (std::vector<int>{2, kRevealTicks + 1, 2 * kRevealTicks}))
        << "each reveal's sound a tick after its start";
    for (int n : {2, 3, 4}) EXPECT_EQ(Data().TrophiesList[static_cast<size_t>(n)], 2) << n;
    EXPECT_EQ(Room().FindTrophy(4)->Location.x, 414);
    EXPECT_EQ(Room().FindTrophy(3)->Location.x, 473);

    // The applause after the last one, once a visit; the shown trophies reach the file at
    // the next profile save.
    EXPECT_EQ(Plays(u"applause"), 1);
    Frames(2000);
    EXPECT_EQ(Plays(u"applause"), 1);
    EXPECT_EQ(Sparks(), 0) << "the last sparks have faded";
    currentProfile->Save();
    const std::string file = Bytes(dir_ / "profiles" / "Ada.dat");
    ASSERT_GE(file.size(), 42u);
    for (size_t offset : {30u, 34u, 38u})
        EXPECT_EQ(file.substr(offset, 4), std::string("\x02\0\0\0", 4)) << offset;
}

TEST_F(RoomTest, TheAllTrophiesTrophyIsAwardedAsTheRoomIsBuiltAndRevealedFirst) {
    for (int n = 2; n <= 16; ++n) Won({n}, 2);
    EnterRoom();
    EXPECT_EQ(Data().TrophiesList[1], 1);
    Frame();
    EXPECT_EQ(Revealing(), 1);
    Frames(kRevealTicks);
    EXPECT_EQ(Data().TrophiesList[1], 2);
    EXPECT_EQ(Plays(u"applause"), 1);
}

TEST_F(RoomTest, WithNoTrophyWaitingThereIsNoRevealApplauseOrSpark) {
    Won({2, 9}, 2);
    EnterRoom();
    for (int i = 0; i < 1000; ++i) {
        Frame();
        ASSERT_EQ(Revealing(), 0);
    }
    EXPECT_EQ(Plays(u"revealtrophy") + Plays(u"applause"), 0);
    EXPECT_FALSE(Room().TrophyParticles);
}

TEST_F(RoomTest, TheBurstsComeEveryQuarterToThreeQuartersOfASecondForThreeSeconds) {
    Won({9});
    EnterRoom();
    Frames(kRevealTicks + 1);
    ASSERT_EQ(Plays(u"applause"), 1);
    ASSERT_TRUE(Room().TrophyParticles);
    // The first burst comes with the applause: 24 sparks at the default 80 %.
    EXPECT_EQ(Sparks(), 24);
    std::vector<int> bursts{plat::MilliSecs()};
    int last = Room().LastTrophyParticle;
    for (int i = 0; i < 700; ++i) {
        Frame();
        if (Room().LastTrophyParticle != last) bursts.push_back(last = Room().LastTrophyParticle);
    }
    ASSERT_GE(bursts.size(), 4u);
    for (size_t i = 1; i < bursts.size(); ++i) {
        EXPECT_GE(bursts[i] - bursts[i - 1], 250);
        EXPECT_LE(bursts[i] - bursts[i - 1], 755);
    }
    EXPECT_LT(bursts.back() - bursts.front(), 3000) << "bursts only in the first three seconds";
    EXPECT_EQ(Room().ShowTrophyParticles, 0);

    // The particle setting scales each burst.
    const struct { int setting, sparks; } cases[] = {{0, 0}, {80, 24}, {100, 30}, {50, 15}};
    for (const auto& c : cases) {
        Room().TrophyParticles->Clear();
        Game->Particles = c.setting;
        Room().TrophyParticlesMake(300, 300, images->Find(u"particle2"), 30);
        EXPECT_EQ(Sparks(), c.sparks) << c.setting;
    }
}

TEST_F(RoomTest, ATooltipWaits210MsAfterANewTargetThenFadesInOver90Ms) {
    EnterRoom();
    // Trophy 3 by its own place (473, 410), trophy 4 by (414, 404); the diploma by its own.
    const struct {
        int x, y, target;
        float tipX, tipY;
    } targets[] = {
        {473, 410, 3, 473 - 50 - 110, 410 - 30 - 50 - 58},
        {414, 404, 4, 414 - 50 - 110, 404 - 30 - 50 - 58},
        {228 + 20, 592 - 30, 5, 228 - 50 + 10 - 110, 592 - 30 - 50 - 58},
        {753, 752, 100, 703 - 110, 543 - 58},
    };
    for (const auto& t : targets) {
        PointAt(5, 5);
        PointAt(t.x, t.y);
        EXPECT_EQ(Room().MouseOverTrophy, t.target) << t.x << ", " << t.y;
        // The hover's first tick restarted the 300 ms timeline and ran it one tick.
        Ticks(40);
        EXPECT_TRUE(TipDraws().empty()) << t.target << " at 205 ms";
        // (The diploma is tested after the timeline has run in its tick, so its tooltip
        // comes a tick after a trophy's.)
        Ticks(3);
        auto tip = TipDraws();
        ASSERT_EQ(tip.size(), 1u) << t.target << " at 220 ms";
        EXPECT_LT(tip[0].alpha, 0.2f);
        EXPECT_FLOAT_EQ(tip[0].x, t.tipX) << t.target;
        EXPECT_FLOAT_EQ(tip[0].y, t.tipY) << t.target;
        Ticks(20);
        tip = TipDraws();
        ASSERT_EQ(tip.size(), 1u);
        EXPECT_FLOAT_EQ(tip[0].alpha, 1.0f) << "fully shown after 300 ms";
    }
    // Back to the same target after leaving it (the diploma's other corner): no new wait.
    PointAt(5, 5);
    EXPECT_TRUE(TipDraws().empty());
    PointAt(928, 593);
    EXPECT_EQ(Room().MouseOverTrophy, 100);
    EXPECT_EQ(TipDraws().size(), 1u);
    // Locked trophies have tooltips (all above), and so has a place waiting for its reveal.
    Won({7});
    EnterRoom();
    Room().ShowNextTrophy = 0;
    PointAt(453, 572);
    Ticks(61);
    EXPECT_EQ(TipDraws().size(), 1u);
}

TEST_F(RoomTest, TwoTargetsUnderThePointerShowNoTooltip) {
    // Trophy 16 drawn tall enough to reach into the diploma.
    EnterRoom();
    Picture("graphics/trophy16.png", 40, 240);
    imdb->Load(Room().FindTrophy(16)->ImageNormal);
    PointAt(899, 600);
    Ticks(100);
    EXPECT_TRUE(TipDraws().empty());
    EXPECT_EQ(Room().MouseOverTrophy, 100) << "the diploma is tested last";
}

TEST_F(RoomTest, TheScreenshotHidesThePointerAndTheTooltipAndHoldsTheRoomForItsMessage) {
    clock->SetLocalNow({2026, 3, 5, 9, 7, 3});
    fs::create_directories(dir_ / "config");
    std::ofstream(dir_ / "config" / "user-dirs.dirs")
        << "# written by the test\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
    // A fresh home: the picture makes the folder.
    ASSERT_FALSE(fs::exists(dir_ / "Docs"));
    Won({9});
    EnterRoom();
    PointAt(753, 600);
    Ticks(80);
    ASSERT_EQ(TipDraws().size(), 1u);
    ClickButton(std::dynamic_pointer_cast<TMenu>(Room().Menu), u"screenshot");
    Frame();
    ASSERT_EQ(Room().takeTheScreenshot, 1);
    EXPECT_EQ(Game->Mouse->Active, 0);
    EXPECT_TRUE(TipDraws().empty()) << "no tooltip in the picture";
    int frames = 1;
    while (!Room().OKInput && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 101) << "the click's tick, then 500 ms";
    EXPECT_TRUE(fs::exists(dir_ / "Docs" / "Bramblewick Deza - 2026-03-05 090703 screenshot.jpg"));
    EXPECT_EQ(Game->Mouse->Active, 1);
    // The reveal waits while the message is up.
    const auto& reveal = Room().FindTrophy(9)->FadeInAnimation;
    ASSERT_TRUE(reveal);
    const float counter = reveal->Counter;
    Frames(50);
    EXPECT_EQ(reveal->Counter, counter);
    ClickButton(Room().OKInput->Menu, u"OK");
    Frames(5);
    EXPECT_FALSE(Room().OKInput);
    EXPECT_NE(reveal->Counter, counter);
}

TEST_F(RoomTest, AnOpenPopUpHoldsTheRevealsTheSparksAndTheTooltip) {
    Won({9, 10});
    EnterRoom();
    PointAt(771, 297);
    Frames(30);
    ASSERT_EQ(Revealing(), 9);
    const auto& reveal = Room().FindTrophy(9)->FadeInAnimation;
    for (TRoomPopup* popup : {static_cast<TRoomPopup*>(HighScoresWindow.get()),
                              static_cast<TRoomPopup*>(ComicStripWindow.get())}) {
        popup->Show(1);
        const float counter = reveal->Counter;
        PointAt(818, 291);
        Frames(100);
        EXPECT_EQ(reveal->Counter, counter);
        EXPECT_EQ(Room().MouseOverTrophy, 9) << "the hovered target stays";
        // OK closes it; the room goes on once the closing fade is over.
        ClickButton(popup->Menu, u"OK");
        Frames(60);
        EXPECT_EQ(popup->Active, 0);
        EXPECT_NE(reveal->Counter, counter);
        PointAt(771, 297);
    }
    EXPECT_EQ(Plays(u"openwindow"), 2);
}

// --- The high scores.

TEST_F(RoomTest, TheHighScoresOpenOnThePlayersModeAndSlideTheirRowsIn) {
    const struct { int mode, table; } modes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 1}, {-1, 1}};
    for (const auto& m : modes) {
        Data().gameType = m.mode;
        HighScoresWindow->Load();
        EXPECT_EQ(HighScoresWindow->Table, m.table) << m.mode;
    }
    Data().gameType = 1;
    EnterRoom();
    ClickButton(std::dynamic_pointer_cast<TMenu>(Room().Menu), u"highscore");
    LevelTick();
    ASSERT_EQ(HighScoresWindow->Active, 1);
    EXPECT_TRUE(HighScoresWindow->TabMenu->FindButton(u"scorenormal"));
    auto rows = HighScoresWindow->Rows;
    ASSERT_EQ(rows->Count(), 10u);
    // Row i slides from i x 30 ms to i x 30 + 600 ms, even rows from the left, odd ones
    // from the right, each 20 px below the last; then it holds for 500 ms.
    const auto row = [&](int i) { return rows->ValueAtIndex(i); };
    EXPECT_LT(row(2)->GetX(), 0);
    EXPECT_GE(row(3)->GetX(), 1024);
    Ticks(72);  // 360 ms: row 2 halfway, row 3 at 45 %
    EXPECT_NEAR(row(2)->GetX(), (-440 + 292) / 2.0f, 8);
    EXPECT_NEAR(row(3)->GetX(), 1024 - (1024 - 292) * 0.45f, 8);
    EXPECT_EQ(row(3)->GetY(), 290 + 3 * 20);
    Ticks(60 + 6 * 2);
    EXPECT_EQ(row(2)->GetX(), 292);
    EXPECT_EQ(row(2)->CurrentPhase, 2);
    Ticks(100);
    EXPECT_EQ(row(2)->Active, 0) << "held 500 ms, then at rest";
    EXPECT_EQ(row(2)->GetX(), 292);

    // The expert tab shows the expert table, slid in anew, and takes the "On" look.
    HighscoreListExpert->Insert(u"Ada", 5000);
    ClickButton(HighScoresWindow->TabMenu, u"scoreexpert");
    LevelTick();
    EXPECT_EQ(HighScoresWindow->Table, 2);
    EXPECT_NE(HighScoresWindow->Rows, rows);
    rows = HighScoresWindow->Rows;
    EXPECT_EQ(std::static_pointer_cast<TBramblewickDizeHighScore>(row(0)->AttachedObject)->Name,
              u"Ada");
    EXPECT_LT(row(0)->GetX(), 292);
}

// A table read from a long (damaged) file keeps all its entries; the pop-up's list
// shows its ten places, every row with its rule inside the paper and above the buttons.
TEST_F(RoomTest, ALongTableShowsItsFirstTenPlacesAboveTheButtons) {
    HighscoreListNormal->Clear();
    for (int i = 0; i < 25; ++i) HighscoreListNormal->Add(u"Row" + plat::IntToString(i), 100 - i);
    Data().gameType = 1;
    EnterRoom();
    HighScoresWindow->Show(0);
    Frames(300);
    EXPECT_EQ(HighscoreListNormal->Count(), 25u);
    const auto rows = HighScoresWindow->Rows;
    ASSERT_EQ(rows->Count(), 10u);
    int place = 0;
    for (const auto& row : *rows) {
        const auto entry = std::static_pointer_cast<TBramblewickDizeHighScore>(row->AttachedObject);
        EXPECT_EQ(entry->Name, u"Row" + plat::IntToString(place)) << place;
        EXPECT_EQ(row->GetX(), THighScoresWindow::kTableX) << place;
        EXPECT_GE(row->GetY(), TRoomPopup::kBannerY) << place;
        // The row's letters and the rule under it end a row's gap below its top.
        EXPECT_LE(row->GetY() + THighScoresWindow::kRowGap, TRoomPopup::kButtonsY) << place;
        ++place;
    }
    // What a frame draws: one rule under each of the ten rows, all above the buttons.
    graphics->drawn.clear();
    HighScoresWindow->Draw();
    const auto rules = graphics->Of(imgs->bonusLine->image->image);
    EXPECT_EQ(rules.size(), 10u);
    for (const auto& rule : rules) EXPECT_LT(rule.y, TRoomPopup::kButtonsY);
}

TEST_F(RoomTest, ClearAsksAndYesResetsTheTableToItsDefaultsWhileNoLeavesIt) {
    const fs::path file = dir_ / "profiles" / "normal.hsdat";
    const std::string fresh = Bytes(file);
    ASSERT_FALSE(fresh.empty());
    HighscoreListNormal->Insert(u"Ada", 700);
    HighscoreListNormal->Save();
    const std::string played = Bytes(file);
    Data().gameType = 1;
    EnterRoom();
    HighScoresWindow->Show(1);
    Frames(60);
    for (const int key : {KEY_ESCAPE, KEY_ENTER}) {
        ClickButton(HighScoresWindow->Menu, u"clear");
        LevelTick();
        ASSERT_TRUE(HighScoresWindow->ClearQuestion);
        const auto rows = HighScoresWindow->Rows;
        if (key == KEY_ESCAPE) {
            // No: the table and its rows stay.
            ClickButton(HighScoresWindow->ClearQuestion->Menu, u"No");
            Frames(60);
            EXPECT_FALSE(HighScoresWindow->ClearQuestion);
            EXPECT_EQ(HighScoresWindow->Active, 1) << "the question's keys are its own";
            EXPECT_EQ(Bytes(file), played);
            EXPECT_EQ(HighScoresWindow->Rows, rows);
        } else {
            ClickButton(HighScoresWindow->ClearQuestion->Menu, u"Yes");
            Frames(60);
            EXPECT_FALSE(HighScoresWindow->ClearQuestion);
            EXPECT_EQ(Bytes(file), fresh) << "the ten defaults, as a fresh file";
            EXPECT_EQ(HighscoreListNormal->Count(), 10u);
            EXPECT_NE(HighScoresWindow->Rows, rows) << "the rows slide in again";
        }
    }
}

TEST_F(RoomTest, ThePopUpsShowThePointerAndPutItBackAndEscapeClosesTheTopmostFirst) {
    Game->SetEscapeSound(u"escape");
    Game->EscapeChannel = plat::AllocChannel();
    EnterRoom();
    // On a screen that keeps Escape for itself the pop-up closes on it, with its sound.
    Game->IgnoreEscapeKey = 1;
    Game->Mouse->Off();
    HighScoresWindow->Show(0);
    EXPECT_EQ(Game->Mouse->Active, 1);
    EXPECT_EQ(Plays(u"openwindow"), 0) << "no sound asked for";
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(HighScoresWindow->Closing, 1);
    EXPECT_EQ(audio->Plays(Game->EscapeSound->sound), 1);
    Ticks(60);
    EXPECT_EQ(HighScoresWindow->Active, 0);
    EXPECT_EQ(Game->Mouse->Active, 0) << "hidden again, as it was";

    // In the room Escape closes the topmost window first: each pop-up, then the
    // screenshot's message, and only then the room itself goes back.
    Game->IgnoreEscapeKey = 0;
    Game->Mouse->On();
    TitleScreen = std::make_shared<TTitleScreen>();
    for (TRoomPopup* popup : {static_cast<TRoomPopup*>(ComicStripWindow.get()),
                              static_cast<TRoomPopup*>(HighScoresWindow.get())}) {
        popup->Show(1);
        Ticks(10);
        KeyPress(KEY_ESCAPE);
        LevelTick();
        EXPECT_EQ(Game->DestinationTScreen, nullptr) << "the room stays";
        Ticks(60);
        EXPECT_EQ(popup->Active, 0);
    }
    Room().OKInput = MakeDialogOK(u"Saved");
    Ticks(60);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_FALSE(Room().OKInput);
    EXPECT_EQ(Game->DestinationTScreen, nullptr) << "the room stays";
    LevelTick();
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    TitleScreen.reset();
}

// --- The comic gallery.

TEST_F(RoomTest, TheGalleryTestsEveryStripAtTheFirstOnesSizeWithItsEdges) {
    float x = 0, y = 0;
    TComicStripWindow::StripCentre(2, x, y);
    // Released by the level screen: the first test loads the first strip again.
    imgs->comic1->image.reset();
    const struct {
        int dx, dy, inside;
    } points[] = {{0, 0, 1},  {-56, -41, 1}, {56, 41, 1}, {-57, 0, 0},
                  {0, 42, 0}, {56, -41, 1},  {57, 41, 0}};
    for (const auto& p : points) {
        MoveMouse(static_cast<int>(x) + p.dx, static_cast<int>(y) + p.dy);
        LevelTick();
        EXPECT_EQ(ComicStripWindow->IsMouseOverStrip(x, y), p.inside) << p.dx << ", " << p.dy;
        EXPECT_TRUE(imgs->comic1->image);
    }
    // No first strip at all: never over.
    imgs->comic1 = nullptr;
    MoveMouse(static_cast<int>(x), static_cast<int>(y));
    LevelTick();
    EXPECT_EQ(ComicStripWindow->IsMouseOverStrip(x, y), 0);
}

TEST_F(RoomTest, AnUnlockedStripPlaysItsComicAndALockedOneDoesNothing) {
    Data().UnlockedComicStrips[0] = 1;
    Data().UnlockedComicStrips[1] = 1;
    EnterRoom(3);
    ComicStripWindow->Show(1);
    Frames(60);
    // The strips drawn: 1 and 2 in colour, the one under the pointer framed, the rest
    // locked.
    float x = 0, y = 0;
    TComicStripWindow::StripCentre(2, x, y);
    MoveMouse(static_cast<int>(x), static_cast<int>(y));
    LevelTick();
    graphics->drawn.clear();
    Room().Draw();
    EXPECT_EQ(graphics->Of(imgs->comic1->image->image).size(), 1u);
    EXPECT_EQ(graphics->Of(imgs->comic2->image->image).size(), 1u);
    EXPECT_EQ(graphics->Of(imgs->comicOver->image->image).size(), 1u);
    EXPECT_TRUE(graphics->Of(imgs->comic3->image->image).empty());
    EXPECT_EQ(graphics->Of(imgs->comic3d->image->image).size(), 1u);

    // A locked strip does nothing.
    TComicStripWindow::StripCentre(3, x, y);
    MoveMouse(static_cast<int>(x), static_cast<int>(y));
    Click();
    LevelTick();
    EXPECT_NE(Game->DestinationTScreen, ComicStripScreen);
    EXPECT_EQ(Game->GameFade->Active, 0);

    // Strip 2 plays comic 2, which comes back to the room; the room's way back stays.
    std::filesystem::create_directories(plat::ToUtf8(Path("resources")));
    std::ofstream(plat::ToUtf8(Path("resources/comic2.dat")), std::ios::binary)
        << "COMIC1\nSCENE=back\nWAIT=1000\nEND\n";
    ResourcesPath = Path("resources/");
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    imdb->Add(u"back", 0, 1, 0, 0, 0, 1);
    TComicStripWindow::StripCentre(2, x, y);
    MoveMouse(static_cast<int>(x), static_cast<int>(y));
    Click();
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, ComicStripScreen);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_GT(Game->MusicFadeOutCounter, 0);
    EXPECT_EQ(ComicStripScreen->ReturnScreen, 1);
    EXPECT_EQ(Room().ReturnScreen, 3);
    pakManager.reset();
}

}  // namespace
}  // namespace leveltest
