/*
 * Checks the tick arithmetic of TAnimation, a timeline of phases, and TSineCounter, which turns
 * degrees into a sine. Five units of a given length make one tick, and Manage moves Counter by the
 * global Delta, so the tests set Delta and count calls until a phase ends. Timelines count down
 * unless Reverse is set and stay inactive until Start. The expected numbers pin end rules,
 * overshoot and what Start, Stop, Reset and Init keep.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/animation.h"
#include "test_game.h"

using fwtest::GameTest;

namespace {

class AnimationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Some tests change this global step; at 1, one Manage call is one tick.
        Delta = 1.0f;
    }
    // Manage calls until the first that returns 1 (counted from 1); 0 if none in limit.
    static int TicksToPhaseEnd(TAnimation& a, int limit = 1000) {
        // The limit keeps an endless timeline from hanging the test. With several phases the count
        // stops at the next phase end, not at the finish.
        for (int i = 1; i <= limit; ++i) {
            if (a.Manage() == 1) return i;
        }
        return 0;
    }
};

TEST_F(AnimationTest, CountingDownEndsOnReachingZero) {
    auto a = TAnimation::Create(200, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(a->Length[0], 40.0f);
    EXPECT_EQ(a->Active, 0);
    a->Start();
    EXPECT_EQ(TicksToPhaseEnd(*a), 40);
    EXPECT_EQ(a->Active, 0);
    EXPECT_EQ(a->Finished, 1);
    EXPECT_EQ(a->CurrentPhase, 0);
    EXPECT_FLOAT_EQ(a->Counter, 0.0f);
    EXPECT_EQ(a->Manage(), 0);
}

// After 40 calls the counter equals the length and still runs; call 41 ends it. Counting down the
// same length takes exactly 40.
TEST_F(AnimationTest, CountingUpEndsOnlyAfterPassingTheLength) {
    auto a = TAnimation::Create(200, 0, 1, 0, 0);
    a->Start();
    EXPECT_FLOAT_EQ(a->Counter, 0.0f);
    EXPECT_EQ(TicksToPhaseEnd(*a), 41);
    EXPECT_EQ(a->Finished, 1);
}

TEST_F(AnimationTest, ZeroLengthPhaseEndsAtFirstManageWithoutNaN) {
    auto a = TAnimation::Create(0, 0, 0, 0, 0);
    a->Start();
    EXPECT_FALSE(std::isnan(a->GetRatio()));
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Finished, 1);
    EXPECT_EQ(a->GetAnimFrame(4), 3);
}

TEST_F(AnimationTest, MultiPhaseDropsOvershootAtPhaseChange) {
    auto a = TAnimation::Create(50, 0, 0, 0, 0);  // 10 ticks
    a->AddPhase(100);                             // 20 ticks
    a->Start();
    EXPECT_EQ(TicksToPhaseEnd(*a), 10);
    EXPECT_EQ(a->CurrentPhase, 1);
    EXPECT_FLOAT_EQ(a->Counter, 20.0f);
    EXPECT_EQ(TicksToPhaseEnd(*a), 20);
    EXPECT_EQ(a->Finished, 1);

    a->Start();
    Delta = 2.5f;
    a->Manage();
    a->Manage();
    a->Manage();
    a->Manage();  // 10 - 10 = 0: ends, overshoot none
    EXPECT_EQ(a->CurrentPhase, 1);
    a->Counter = 1.0f;
    EXPECT_EQ(a->Manage(), 1);  // overshoot 1.5 dropped at the finish
    EXPECT_FLOAT_EQ(a->Counter, 0.0f);
}

TEST_F(AnimationTest, LeaveActiveHoldsTheEndAndRepeatsTheFinish) {
    auto a = TAnimation::Create(20, 1, 0, 0, 0);
    a->Start();
    EXPECT_EQ(TicksToPhaseEnd(*a), 4);
    EXPECT_EQ(a->Active, 1);
    EXPECT_EQ(a->LoopCount, 1);
    EXPECT_FLOAT_EQ(a->GetRatio(), 0.0f);
    // A held timeline finishes again on each further call, so the returned 1 is no one-time event
    // here.
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->LoopCount, 3);
    EXPECT_EQ(a->Finished, 1);

    auto up = TAnimation::Create(20, 1, 1, 0, 0);
    up->Start();
    EXPECT_EQ(TicksToPhaseEnd(*up), 5);
    EXPECT_FLOAT_EQ(up->GetRatio(), 1.0f);
}

TEST_F(AnimationTest, CyclingRunsUntilLoopTotal) {
    auto a = TAnimation::Create(20, 0, 0, 1, 0);
    a->Start();
    for (int pass = 0; pass < 5; ++pass) EXPECT_EQ(TicksToPhaseEnd(*a), 4);
    EXPECT_EQ(a->Active, 1);
    EXPECT_EQ(a->Finished, 0);
    EXPECT_EQ(a->LoopCount, 5);

    // Start must clear the LoopCount of 5 left from above, or the limit of 2 could not fall on the
    // second new pass.
    a->LoopTotal = 2;
    a->Start();
    TicksToPhaseEnd(*a);
    EXPECT_EQ(a->Active, 1);
    TicksToPhaseEnd(*a);
    EXPECT_EQ(a->Active, 0);
    EXPECT_EQ(a->Finished, 1);
}

TEST_F(AnimationTest, PingPongCarriesTheOvershootAcrossTheTurn) {
    auto a = TAnimation::Create(10, 0, 0, 1, 1);  // 2 ticks
    a->AddPhase(15);                              // 3 ticks
    a->Start();
    Delta = 1.0f;
    a->Manage();
    a->Manage();  // phase 0 ends exactly
    EXPECT_EQ(a->CurrentPhase, 1);
    a->Manage();
    a->Manage();
    Delta = 1.4f;
    EXPECT_EQ(a->Manage(), 1);  // 1 - 1.4: overshoot 0.4 at the turn
    EXPECT_EQ(a->Reverse, 1);
    EXPECT_EQ(a->Direction, 0);
    EXPECT_EQ(a->CurrentPhase, 1);
    EXPECT_NEAR(a->Counter, 0.4f, 1e-6);
    EXPECT_EQ(a->Active, 1);
    // Downward pass counts up: phase 1 (3 ticks) then phase 0 (2 ticks).
    Delta = 1.0f;
    // Without the carried 0.4 the ticks are whole: the phase of 3 ends on call 4, and its extra
    // tick is dropped on entering phase 0.
    a->Counter = 0;
    EXPECT_EQ(TicksToPhaseEnd(*a), 4);
    EXPECT_EQ(a->CurrentPhase, 0);
    EXPECT_FLOAT_EQ(a->Counter, 0.0f);
    Delta = 2.5f;
    EXPECT_EQ(a->Manage(), 1);  // 2.5 > 2: turn with overshoot 0.5 off the first length
    EXPECT_EQ(a->Direction, 1);
    EXPECT_EQ(a->Reverse, 0);
    // The count down resumes at 2 - 0.5 = 1.5. Each turn counts as a loop, so LoopCount is 2.
    EXPECT_FLOAT_EQ(a->Counter, 1.5f);
    EXPECT_EQ(a->LoopCount, 2);
    // Start restores the original direction of counting.
    a->Reverse = 1;
    a->Start();
    EXPECT_EQ(a->Reverse, 0);
}

TEST_F(AnimationTest, StartKeepsAPresetCounterResetDoesNot) {
    auto a = TAnimation::Create(100, 0, 0, 0, 0);
    // A counter other than 0 survives Start, so a timeline can begin part-way, here with 12.5 of
    // 20 ticks left.
    a->Counter = 12.5f;
    a->Start();
    EXPECT_FLOAT_EQ(a->Counter, 12.5f);
    a->Reset();
    EXPECT_FLOAT_EQ(a->Counter, 20.0f);
}

TEST_F(AnimationTest, StopEndsThePass) {
    auto once = TAnimation::Create(100, 0, 0, 0, 0);
    once->AddPhase(100);
    once->Start();
    once->Stop();
    EXPECT_EQ(once->Active, 0);
    EXPECT_EQ(once->Finished, 1);

    auto cycling = TAnimation::Create(100, 0, 0, 1, 0);
    cycling->AddPhase(50);
    cycling->Start();
    cycling->Manage();
    // When cycling, Stop ends only the current pass: it counts a loop and restarts phase 0 with
    // its full 20 ticks.
    cycling->Stop();
    EXPECT_EQ(cycling->Active, 1);
    EXPECT_EQ(cycling->CurrentPhase, 0);
    EXPECT_FLOAT_EQ(cycling->Counter, 20.0f);
    EXPECT_EQ(cycling->LoopCount, 1);
}

TEST_F(AnimationTest, InitOnARunningTimelineKeepsItRunning) {
    auto a = TAnimation::Create(100, 0, 0, 0, 0);
    a->AddPhase(100);
    a->Start();
    a->Manage();
    // Init replaces the phases but leaves Active and Counter alone, so the remaining 19 ticks are
    // now measured against a length of 100.
    a->Init(500, 0, 0, 0, 0);
    EXPECT_EQ(a->Active, 1);
    EXPECT_FLOAT_EQ(a->Counter, 19.0f);
    EXPECT_EQ(a->TotalPhases, 1);
    EXPECT_FLOAT_EQ(a->Length[0], 100.0f);
}

TEST_F(AnimationTest, InsertPhaseShiftsTheRest) {
    auto a = TAnimation::Create(5, 0, 0, 0, 0);
    a->AddPhase(15);
    a->InsertPhase(10, 1);
    ASSERT_EQ(a->TotalPhases, 3);
    EXPECT_FLOAT_EQ(a->Length[0], 1.0f);
    EXPECT_FLOAT_EQ(a->Length[1], 2.0f);
    EXPECT_FLOAT_EQ(a->Length[2], 3.0f);
    // Old lengths stay in the array after Clear; TotalPhases alone tells which entries are in use.
    a->Clear();
    EXPECT_EQ(a->TotalPhases, 1);
    EXPECT_FLOAT_EQ(a->Length[2], 3.0f);
}

TEST_F(AnimationTest, RatiosAndFrames) {
    auto a = TAnimation::Create(500, 0, 0, 0, 0);
    a->Start();
    a->Counter = 75.0f;
    EXPECT_FLOAT_EQ(a->GetRatio(), 0.75f);
    EXPECT_FLOAT_EQ(a->GetRatioInv(), 0.25f);
    EXPECT_NEAR(a->GetRatioSine(), std::sin(0.75 * M_PI / 2), 1e-6);
    EXPECT_NEAR(a->GetRatioInvSine180(), 0.5 + std::sin(-0.25 * M_PI) / 2, 1e-6);
    // Frames follow the time passed: counting down, 75 of 100 left is a quarter done, 0.25 * 4 =
    // 1. With Reverse set, 75 is the time passed, giving frame 3.
    EXPECT_EQ(a->GetAnimFrame(4), 1);
    a->Reverse = 1;
    EXPECT_EQ(a->GetAnimFrame(4), 3);
    EXPECT_EQ(a->GetAnimFrameProper(4), 0);
}

TEST_F(AnimationTest, SineCounterWrapsAndStops) {
    TSineCounter s;
    for (int i = 0; i < 90; ++i) s.Manage();
    EXPECT_FLOAT_EQ(s.ratio, 1.0f);
    for (int i = 0; i < 270; ++i) s.Manage();
    EXPECT_FLOAT_EQ(s.Counter, 0.0f);

    auto once = TSineCounter::Create(0, 90, 50, 1);
    // Unlike a timeline, this returns 1 on each call that moves the counter. 50 + 50 passes 90, so
    // it is held there and goes inactive.
    EXPECT_EQ(once->Manage(), 1);
    EXPECT_EQ(once->Manage(), 1);
    EXPECT_FLOAT_EQ(once->Counter, 90.0f);
    EXPECT_FLOAT_EQ(once->ratio, 1.0f);
    EXPECT_EQ(once->Active, 0);
    EXPECT_EQ(once->Manage(), 0);

    auto down = TSineCounter::Create(10, 20, -4, 0);
    down->SetCounter(10);
    EXPECT_NEAR(down->ratio, std::sin(10 * M_PI / 180), 1e-6);
    down->Manage();
    // 10 - 4 = 6 is below the lower bound, so the span of 10 is added.
    EXPECT_FLOAT_EQ(down->Counter, 16.0f);

    auto shifted = TSineCounter::Create(90, 450, 2, 0);
    // Create leaves ratio at 0 although sin 90 is 1; SetCounter or Manage works it out.
    EXPECT_FLOAT_EQ(shifted->ratio, 0.0f);
    EXPECT_FLOAT_EQ(shifted->Counter, 90.0f);
}

}  // namespace
