// The level clock, the money and the rewards in the real program: start-up to the title
// with a new player, then a running level entered as the title enters one. Golden
// pictures of the clock plank (start, half time, the last ten seconds, "Paused"), the
// free-mode calendar, the two-minute warning mid-fall, the combo text and the trophy at
// its hold, each drawn alone on a plain ground as the HUD will draw it; then a
// one-customer level won on reservation and lost on time.
//
// Stand-ins until the level windows, the barn and the HUD's customers land: round-end
// and round-failed windows that only set the farm's mode as the real ones do, the test
// handing the product to the level progress as the barn will, and the customer's side
// of a unit's arrival. The checks of those steps pass only against them.
#include <gtest/gtest.h>

#include "campaign/tutorial.h"

#include <algorithm>

#include "../startup/startup_fixture.h"
#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/level_windows.h"
#include "campaign/reward_particles.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/trophies.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "frontend/trophy_room.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "tests/level_screen_gl/level_on_screen.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"
#include "tests/support/wave_audio.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

constexpr int kEggs = 10;
constexpr float kPlankX = 300;  // centre of the clock plank

// A level window that only opens as the real one does: it sets the farm's mode.
template <typename Window>
class ModeWindow : public Window {
public:
    explicit ModeWindow(int mode) : mode_(mode) {}
    int Show() override {
        ++shown;
        if (gameplay && gameplay->farmplay && currentProfile->savedata->gameType != 3)
            gameplay->farmplay->dizeState = mode_;
        return 0;
    }
    int shown = 0;

private:
    int mode_;
};

class RewardsOnScreen : public LevelOnScreen {
protected:
    // A new game of that mode begun from the title, its level then made chapter 1 level
    // 2 (the first level's clock stands still) of 120 s paying $1,500 whose one customer
    // wants one egg, with no tutorial running.
    void EnterLevel(int gameType) {
        LevelOnScreen::EnterLevel(gameType);
        if (Tutorial) Tutorial->Init(0);
        TSaveData& record = *currentProfile->savedata;
        progress = record.savegame->GameProgress.get();
        progress->CurrentChapter = 1;
        progress->CurrentLevel = 2;
        record.savegame->LevelData = std::make_shared<TLevelData>();
        record.savegame->LevelData->TimeLimit = 120;
        record.savegame->LevelData->PaymentScore = 1500;
        record.savegame->LevelProgress = std::make_shared<TLevelProgress>();
        level = record.savegame->LevelProgress.get();
        customer = std::make_shared<TCustomer>();
        customer->State = 2;
        auto line = std::make_shared<TCustomerProduct>();
        line->ContentType = kEggs;
        line->Count = 1;
        line->X = 300;
        line->Y = 40;
        customer->ProductList->AddLast(line);
        level->CustomerLeft->AddLast(customer);
        endWindow = std::make_shared<ModeWindow<TRoundEndWindow>>(TFarmplay::dizeStateAfterLevel);
        failedWindow =
            std::make_shared<ModeWindow<TRoundFailedWindow>>(TFarmplay::dizeStateFailedLevel);
        gameplay->RoundEndWindow = endWindow;
        gameplay->RoundFailedWindow = failedWindow;
        farm = gameplay->farmplay.get();
        ASSERT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    }

    // Drawn alone on a plain ground and read back before any flip.
    plat::PixmapPtr Alone(int x, int y, int w, int h, const std::function<void()>& draw) {
        plat::SetClsColor(52, 84, 44);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetAlpha(1);
        plat::SetColor(255, 255, 255);
        draw();
        return plat::GrabPixmap(x, y, w, h);
    }
    // The clock plank as the HUD's left end piece draws it, with its clock.
    plat::PixmapPtr Plank(bool freeMode) {
        return Alone(100, 0, 340, 150, [&] {
            const QMImageRef plank = freeMode ? imgs->clockFreemode : imgs->fieldClock;
            if (!plank->image) imdb->Load(plank);
            plank->Draw(kPlankX, static_cast<float>(plank->image->h2));
            const float x = kPlankX + (imgs->fieldClock->image->w - 110) / 2;
            if (freeMode) {
                gameGUI->DrawClockFreeMode(x, -6);
            } else {
                gameGUI->DrawClock(x, -6);
            }
        });
    }

    TGameProgress* progress = nullptr;
    TLevelProgress* level = nullptr;
    TFarmplay* farm = nullptr;
    TCustomerRef customer;
    std::shared_ptr<ModeWindow<TRoundEndWindow>> endWindow;
    std::shared_ptr<ModeWindow<TRoundFailedWindow>> failedWindow;
};

TEST_F(RewardsOnScreen, TheClockPlankCalendarWarningComboAndTrophyPictures) {
    ToTitle();
    EnterLevel(1);
    farm->ShownRoundStart();
    Frame();
    if (!imgs->fieldClock->image) imdb->Load(imgs->fieldClock);
    // A level of two minutes starts inside the warning: its float is shown on its own.
    farm->clockWarningAnimation.reset();
    level->TimeLeft = 120;
    level->ClockTimer->Counter = 120 * 200;
    EXPECT_EQ(bwdtest::MatchGolden(Plank(false), "clock_plank_start"), "");
    level->TimeLeft = 60;
    level->ClockTimer->Counter = 60 * 200;
    EXPECT_EQ(bwdtest::MatchGolden(Plank(false), "clock_plank_half"), "");
    level->TimeLeft = 9;
    level->ClockTimer->Counter = 9 * 200 + 100;
    EXPECT_EQ(bwdtest::MatchGolden(Plank(false), "clock_plank_last_ten"), "");
    farm->dizeState = TFarmplay::dizeStateShop;
    EXPECT_EQ(bwdtest::MatchGolden(Plank(false), "clock_plank_paused"), "");
    farm->dizeState = TFarmplay::dizeStatePlaying;

    // The warning half way down its fall.
    level->TimeLeft = 110;
    level->ClockTimer->Counter = 110 * 200;
    Plank(false);  // writes the warning's start point
    farm->clockWarningAnimation = std::make_shared<TLinePosition>();
    farm->clockWarningAnimation->Start(static_cast<float>(farm->animationClockWarningX),
                                       static_cast<float>(farm->animationClockWarningY),
                                       static_cast<float>(farm->animationClockWarningX),
                                       static_cast<float>(farm->animationClockWarningY + 75), 0,
                                       2500, 0, 0, 0, 1);
    for (int i = 0; i < 251; ++i) farm->clockWarningAnimation->Manage();
    EXPECT_EQ(bwdtest::MatchGolden(Plank(false), "clock_warning_mid_fall"), "");
    farm->clockWarningAnimation.reset();

    // Free mode without a quest: month 3 of year 2.
    currentProfile->savedata->gameType = 3;
    progress->currentYear = 2;
    progress->currentMonth = 3;
    EXPECT_EQ(bwdtest::MatchGolden(Plank(true), "clock_free_mode_calendar"), "");
    currentProfile->savedata->gameType = 1;

    // The combo's text at the start of its rise.
    gameGUI->CreateComboParticle(600, 500, 50);
    Frames(201);
    ASSERT_TRUE(gameGUI->ComboLineAnimation);
    EXPECT_EQ(bwdtest::MatchGolden(Alone(380, 580, 260, 130, [] { gameGUI->DrawComboParticle(); }),
                                   "combo_text"),
              "");

    // The trophy at its hold.
    currentProfile->savedata->trophies->checkNewTrophies = 1;
    for (int i = 0; i < 400 && !gameGUI->gotTrophyCounter; ++i) Frame();
    Frames(100);
    ASSERT_TRUE(gameGUI->gotTrophyCounter);
    EXPECT_EQ(gameGUI->gotTrophyCounter->CurrentPhase, 0);
    EXPECT_EQ(bwdtest::MatchGolden(Alone(200, 474, 624, 294, [] { gameGUI->DrawGotTrophy(); }),
                                   "trophy_hold"),
              "");
}

TEST_F(RewardsOnScreen, AOneCustomerLevelIsWonOnReservationAndPaysAtOnce) {
    ToTitle();
    EnterLevel(2);
    farm->ShownRoundStart();  // as the start window's "start" will
    Frames(100);              // half a second of play
    EXPECT_EQ(level->TimeLeft, 119);
    const int before = progress->Score;
    const plat::PixmapPtr moneyBefore = plat::GrabPixmap(412, 728, 200, 36);
    // The barn hands the egg on: reserved by the customer, a particle flies.
    level->HarvestedItem(kEggs, 620, 420);
    ASSERT_EQ(gameGUI->HarvestParticleList->Count(), 1u);
    Frame();
    EXPECT_EQ(endWindow->shown, 1) << "won on the next playing tick";
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateAfterLevel);
    EXPECT_EQ(progress->Score, before + 1500 + 119 * 15);
    Frames(2);
    Game->CurrentTScreen->Draw();
    EXPECT_NE(bwdtest::MatchPixmaps(moneyBefore, plat::GrabPixmap(412, 728, 200, 36), 6), "")
        << "the money display shows the payment";
    // The particle flies on in the round-end mode and stamps the customer.
    EXPECT_EQ(customer->State, 2);
    Frames(200);
    EXPECT_EQ(customer->State, 3);
    EXPECT_EQ(customer->ProductList->Count(), 0u);
    EXPECT_EQ(failedWindow->shown, 0);
}

TEST_F(RewardsOnScreen, TheClockRunsOutAndTheFailedWindowOpens) {
    ToTitle();
    EnterLevel(1);
    farm->ShownRoundStart();
    level->ClockTimer->Counter = 400;  // two seconds left
    const int before = progress->Score;
    Frames(250);
    EXPECT_EQ(failedWindow->shown, 1);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateFailedLevel);
    EXPECT_EQ(farm->failedLevel, 1);
    EXPECT_EQ(level->TimeLeft, 0);
    EXPECT_EQ(progress->Score, before);
    EXPECT_EQ(endWindow->shown, 0);
}

}  // namespace
}  // namespace starttest
