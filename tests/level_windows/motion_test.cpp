// The drop-in every level window shares, tick by tick on the fake clock: the landing
// and the rest on whole ticks, a frame's fractional tick, closing while dropping, the
// fade that holds everything, and free mode.
#include <gtest/gtest.h>

#include "framework/fade.h"
#include "framework/input_layer.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using W = TPlayShell::Window;

// Ticks until the window stops falling; the number of step-1 ticks at the landing and
// at rest.
struct Fall {
    // Zero means no landing heard yet; WatchFall relies on that to keep the first landing only.
    int landedAt = 0;
    int restAt = 0;
};
class MotionTest : public WindowTest {
protected:
    // Counts from the moment of the call, so step-1 ticks the caller has already run are left out.
    // The cap of 2000 ticks makes a window that never rests fail on the numbers instead of hanging
    // the test.
    Fall WatchFall(TLevelWindowMotion& w, const char* landing) {
        Fall f;
        int step1 = 0;
        const int before = Plays(landing);
        for (int i = 0; i < 2000 && w.fallStep != 2; ++i) {
            // Read before the tick, because the tick that moves fallStep on to 2 still belongs to
            // step 1 and must be counted.
            const int stepBefore = w.fallStep;
            LevelTick();
            if (stepBefore == 1) ++step1;
            if (!f.landedAt && Plays(landing) > before) f.landedAt = step1;
        }
        f.restAt = step1;
        return f;
    }
};

TEST_F(MotionTest, WholeTicksLandOnceOnThe108thAndRestOnThe180th) {
    for (W which : {W::RoundStart, W::RoundFailed, W::CustomerList}) {
        auto& w = dynamic_cast<TLevelWindowMotion&>(*Window(which));
        const int lands = Plays("windowland");
        Window(which)->Show();
        EXPECT_EQ(w.fallMenuY, -200.0f) << "above the screen until the first step";
        LevelTick();
        EXPECT_EQ(w.fallMenuY, -150.0f);
        EXPECT_EQ(w.FallDropIncrease, 3.5f);
        const Fall f = WatchFall(w, "windowland");
        // From -150 at speed 3.5, growing by 0.0275 a tick, 107 ticks reach about 380.5 and the
        // 108th about 386.9, the first position past the resting 384. The bounce takes the other
        // 72 ticks.
        EXPECT_EQ(f.landedAt, 108);
        EXPECT_EQ(f.restAt, 180);
        EXPECT_EQ(w.fallMenuY, 384.0f);
        EXPECT_EQ(Plays("windowland"), lands + 1) << "the bounce lands without a sound";
        LevelTick();
        EXPECT_EQ(w.doMenuFalling, 0);
        w.Hide();
        // The failed window's way out: stay on this level screen.
        Game->GameFade->Active = 0;
        shell->gameState = TGamePlay::GameStatePlaying;
    }
}

TEST_F(MotionTest, TheLevelCompleteWindowFallsFromItsStampsLastPhase) {
    auto& w = *gameplay->RoundEndWindow;
    Window(W::RoundEnd)->Show();
    EXPECT_EQ(w.doMenuFalling, 0);
    // 500 + 2750 + 500 ms of stamp, then 30 ms of the last phase (ratio below 0.8).
    int ticks = 0;
    // Showing this window does not start the fall; its timeline does, so the loop counts ticks
    // until doMenuFalling is set.
    while (w.doMenuFalling == 0 && ticks < 2000) {
        LevelTick();
        ++ticks;
    }
    // At 5 ms a tick the 3750 ms of stamp take 750 ticks and the 30 ms six more; the fall begins
    // on the seventh.
    EXPECT_EQ(ticks, 750 + 7);
    EXPECT_EQ(w.ShowAnimation->CurrentPhase, 3);
    // The fall's first step runs in the same tick, after the timeline's.
    EXPECT_EQ(w.fallMenuY, -180.0f);
    const Fall f = WatchFall(w, "windowland");
    // Starting 30 px higher than the other windows' -150 costs five more ticks to the landing; the
    // bounce is again 72 ticks long.
    EXPECT_EQ(f.landedAt, 113);
    EXPECT_EQ(f.restAt, 185);
    EXPECT_EQ(w.doScoreCounter, 0);
    LevelTick();
    EXPECT_EQ(w.doScoreCounter, 1) << "the count-up starts when it rests";
    // The count-up is switched on one tick before it reaches its first field, so -1 is seen for
    // exactly one tick.
    EXPECT_EQ(w.FieldCounter, -1);
    LevelTick();
    EXPECT_EQ(w.FieldCounter, 0);
}

TEST_F(MotionTest, AFrameOfThreeAndAHalfTicksRunsFourFullIncrements) {
    auto& w = *gameplay->RoundStartWindow;
    Window(W::RoundStart)->Show();
    LevelTick();
    LevelTick();
    ASSERT_EQ(w.fallStep, 1);
    const float speed = w.FallDropIncrease, y = w.fallMenuY;
    // 17 ms from now: three whole ticks and one of 0.4.
    Game->FixedRateLogic->Init();
    clock->Advance(17);
    Game->MainLogicLoop();
    // The speed grows by the full 0.0275 in all four steps, the fractional one included: 0.11 in
    // total, where scaling by 3.4 ticks would give 0.0935.
    EXPECT_NEAR(w.FallDropIncrease, speed + 4 * 0.0275f, 1e-4);
    // Each step moves by the speed it starts with and raises it afterwards; only the last step's
    // distance is scaled, by 0.4.
    const float expected =
        y + speed + (speed + 0.0275f) + (speed + 0.055f) + 0.4f * (speed + 0.0825f);
    EXPECT_NEAR(w.fallMenuY, expected, 1e-3);
}

TEST_F(MotionTest, EscapeClosesADroppingWindowAndNoSecondLandingSounds) {
    auto& w = *gameplay->RoundStartWindow;
    Window(W::RoundStart)->Show();
    // The first tick only brings the window to its starting height, so this is 114 ticks of
    // falling: past the landing at 108, short of the rest at 180.
    for (int i = 0; i < 115; ++i) LevelTick();
    ASSERT_EQ(Plays("windowland"), 1);
    ASSERT_EQ(w.fallStep, 1) << "still bouncing";
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(w.active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->disableButtons, 0);
    EXPECT_EQ(states->hasJustMadeSelection, 1);
    EXPECT_EQ(realFarm->clockStarts, 1);
    // The drop had 66 ticks left, so 300 would be ample for a second landing or the opening sound
    // if the closed window still moved.
    for (int i = 0; i < 300; ++i) LevelTick();
    EXPECT_EQ(Plays("windowland"), 1);
    EXPECT_EQ(Plays("opendialog"), 0);
    ASSERT_TRUE(w.ShowAnimation) << "the unfinished timeline stays until the next Show";
    EXPECT_EQ(w.ShowAnimation->CurrentPhase, 0);
}

TEST_F(MotionTest, UnderAFadeNothingMovesReactsOrDraws) {
    for (W which : {W::RoundStart, W::RoundEnd, W::RoundFailed, W::CustomerList}) {
        auto& w = dynamic_cast<TLevelWindowMotion&>(*Window(which));
        Window(which)->Show();
        const float y = w.fallMenuY;
        Game->GameFade->Active = 1;
        // Logic is called directly below, without LevelTick, so the length of one whole tick has
        // to be set by hand.
        Game->FixedRateLogic->SetDelta(1.0f);
        for (int i = 0; i < 50; ++i) w.Logic();
        EXPECT_EQ(w.fallMenuY, y);
        EXPECT_EQ(w.active, 1);
        lines.clear();
        for (const char* slot : kWindowSlots) Slot(slot).drawn.clear();
        w.Draw();
        EXPECT_TRUE(lines.empty());
        for (const char* slot : kWindowSlots) EXPECT_TRUE(Slot(slot).drawn.empty()) << slot;
        Game->GameFade->Active = 0;
        w.Hide();
        // Cleared a second time because Hide can start a fade of its own, as the failed window's
        // way out does, and the next window must not open under it.
        Game->GameFade->Active = 0;
    }
}

TEST_F(MotionTest, FreeModeShowChangesNothing) {
    Mode(3);
    // The total number of cued sounds is compared, so a sound of whatever name would be noticed.
    const size_t cued = audio->cued.size();
    for (W which : {W::RoundStart, W::RoundEnd, W::RoundFailed, W::CustomerList}) {
        auto& w = dynamic_cast<TLevelWindowMotion&>(*Window(which));
        Window(which)->Show();
        EXPECT_EQ(w.active, 0);
        EXPECT_FALSE(w.ShowAnimation);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
        EXPECT_EQ(states->disableButtons, 0);
    }
    EXPECT_EQ(audio->cued.size(), cued);
    EXPECT_FALSE(Exists("profiles/Tester_f.sav")) << "no save either";
}

}  // namespace
}  // namespace windowtest
