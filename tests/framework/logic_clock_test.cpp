/*
 * Advances a test clock by hand and checks how elapsed milliseconds become game ticks. At the
 * default 200 ticks a second one tick is 5 ms; MainLogicLoop runs the ticks, and the game records
 * the Delta of each. Later tests cover the jitter average, the history ring, length conversions
 * and the debug probes, mostly by calling Calc directly.
 */
#include <gtest/gtest.h>

#include "framework/probes.h"
#include "test_game.h"

using fwtest::GameTest;

namespace {

class LogicClockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game->FixedRateLogic->JitterCorrection = 0;  // the game's setting
    }
    // Lets ms pass and runs one frame's ticks; returns the Deltas of its ticks.
    std::vector<float> Frame(int ms) {
        clock->Advance(ms);
        game->deltas.clear();
        game->MainLogicLoop();
        return game->deltas;
    }
};

TEST_F(LogicClockTest, TickTable) {
    struct Case {
        int ms;
        std::vector<float> deltas;
    };
    // 12 ms is 2.4 ticks: two full ones and a last with Delta 0.4. No remainder is carried over,
    // so the 10 ms after it give exactly two.
    const Case cases[] = {
        {12, {1.0f, 1.0f, 0.4f}},
        {10, {1.0f, 1.0f}},
        {0, {}},
        {5, {1.0f}},
        {3, {0.6f}},
        {50, std::vector<float>(10, 1.0f)},
        {100, std::vector<float>(10, 1.0f)},  // clamped to 50 ms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        const auto got = Frame(c.ms);
        ASSERT_EQ(got.size(), c.deltas.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.deltas[i]);
    }
}

TEST_F(LogicClockTest, ClockGoingBackwardsRepeatsLastCount) {
    Frame(12);
    // A negative span is replaced by the previous 2.4 ticks, so the game keeps moving: two full
    // ticks and one of 0.4.
    const auto got = Frame(-500);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[2], 0.4f);
    // The next frame counts from the earlier reading.
    EXPECT_EQ(Frame(10).size(), 2u);
}

TEST_F(LogicClockTest, RestartCountsFromNowWithoutCatchingUp) {
    clock->Advance(40);
    // Init takes the present reading as the new start; without it the 40 ms would add eight ticks
    // to the next frame.
    game->FixedRateLogic->Init();
    EXPECT_FLOAT_EQ(Delta, 1.0f);
    EXPECT_EQ(Frame(5).size(), 1u);
}

TEST_F(LogicClockTest, FastModeRunsOneTickAndLeavesMaximum) {
    game->Fast = 1;
    const auto got = Frame(40);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0], 1.0f);
    EXPECT_EQ(game->FixedRateLogic->maximum, 0);
    EXPECT_EQ(game->FixedRateLogic->Current, 1);
}

TEST_F(LogicClockTest, NoTimingRunsFixedTicks) {
    game->NoTiming = 1;
    game->NoTimingTicks = 3;
    // The tick count ignores elapsed time, even when none has passed.
    EXPECT_EQ(Frame(0).size(), 3u);
    EXPECT_EQ(Frame(45).size(), 3u);
}

TEST_F(LogicClockTest, TickEndingTheProgramStopsTheFrame) {
    game->stopAfter = 1;
    clock->Advance(40);
    // 40 ms would be eight ticks; the loop gives up after the second and reports that with -1.
    EXPECT_EQ(game->MainLogicLoop(), -1);
    EXPECT_EQ(game->deltas.size(), 2u);
}

TEST_F(LogicClockTest, MaximumAndCurrentFollowTheTicks) {
    Frame(12);
    EXPECT_EQ(game->FixedRateLogic->Current, 2);
    Frame(37);
    Frame(6);
    EXPECT_EQ(game->FixedRateLogic->Current, 1);
    // 37 ms is 7.4 ticks and counts as 7: the partial tick is left out of both figures.
    EXPECT_EQ(game->FixedRateLogic->maximum, 7);
}

TEST_F(GameTest, JitterCorrectionAveragesAfterFiveFrames) {
    auto& clockLogic = *game->FixedRateLogic;
    clockLogic.JitterCorrection = 1;
    game->VSync = 0;
    auto frame = [&](int ms) {
        clock->Advance(ms);
        clockLogic.Calc();
        return clockLogic.NumTicks;
    };
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(frame(16), 3.2);
    // The 40 ms reading that follows is averaged with ten of these: (160 + 40) / 11 = 18.18 ms,
    // about 3.64 ticks.
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(frame(16), 3.2);
    // Without vertical sync a long frame only moves the average ...
    EXPECT_NEAR(frame(40), (16.0 * 10 + 40) / 11 / 5, 1e-9);
    // ... with it, the long frame replaces the average.
    game->VSync = 1;
    EXPECT_DOUBLE_EQ(frame(40), 8.0);
}

TEST_F(GameTest, HistoryRingHoldsFiftyEntries) {
    auto& c = *game->FixedRateLogic;
    c.First = 0;
    for (int i = 0; i < 60; ++i) {
        clock->Advance(10);
        c.Calc();
    }
    EXPECT_EQ(c.HistorySize, 50);
    // After 60 entries in 50 slots the write position has wrapped to 60 - 50 = 10, while the size
    // stays at 50.
    EXPECT_EQ(c.HistoryCounter, 10);
    c.HistoryClear();
    EXPECT_EQ(c.HistorySize, 1);
    EXPECT_EQ(c.HistoryCounter, 0);
    EXPECT_EQ(c.History[0], 0);
    EXPECT_EQ(c.History.size(), 50u);
}

TEST_F(GameTest, Conversions) {
    EXPECT_FLOAT_EQ(game->FixedRateLogic->MS, 5.0f);
    EXPECT_FLOAT_EQ(game->CalcAnimLength(500), 100.0f);
    EXPECT_FLOAT_EQ(game->CalcAnimLength(12), 2.4f);
    EXPECT_FLOAT_EQ(game->CalcAnimLengthFromFloat(2.5f), 0.5f);
    EXPECT_EQ(game->CalcMilliSecsFromFrames(100), 500);
    EXPECT_EQ(game->CalcMilliSecsFromFrames(1), 5);
}

TEST_F(GameTest, SlowMotionKeepsTickCounts) {
    auto& c = *game->FixedRateLogic;
    // 200 * 0.25 = 50 ticks a second make a tick 20 ms. Framerate and CurrentSpeed change together
    // so that they cancel out: 500 / 20 / 0.25 is still 100 ticks. CalcMS must follow the change,
    // because MS is a stored value.
    c.Framerate = c.FramerateDefault * game->SlowMotionSpeed;
    game->CurrentSpeed = game->SlowMotionSpeed;
    c.CalcMS();
    EXPECT_FLOAT_EQ(c.MS, 20.0f);
    EXPECT_FLOAT_EQ(game->CalcAnimLength(500), 100.0f);
}

TEST(TrackingVar, DisplayPadsBothNumbers) {
    TTrackingVar v;
    v.Label = u"Logic   ";
    v.Current = 5;
    v.maximum = 17;
    EXPECT_EQ(v.GetDisplay(), u"Logic   005/017");
    v.Current = 1234;
    v.maximum = 0;
    EXPECT_EQ(v.GetDisplay(), u"Logic   1234/000");
    v.Init();
    EXPECT_EQ(v.GetDisplay(), u"Logic   000/000");
    EXPECT_EQ(v.displayLimitChars, 3);
}

TEST_F(GameTest, DebugVarCapsItsMaximumOnly) {
    TDebugVar probe;
    probe.Start();
    clock->Advance(1500);
    probe.Calc();
    EXPECT_EQ(probe.GetDisplay(), u"1500/999");
}

TEST_F(GameTest, FpsCounterShowsItsMinimum) {
    TFPSCounter fps;
    fps.Label = u"FPS     ";
    fps.Init();
    EXPECT_EQ(fps.GetDisplay(), u"FPS     000/999");
    for (int i = 0; i < 60; ++i) {
        clock->Advance(17);
        fps.Calc();
    }
    // 59 frames of 17 ms take 1003 ms, which is the first count to complete a second.
    EXPECT_EQ(fps.Current, 59);
    EXPECT_EQ(fps.GetDisplay(), u"FPS     059/059");
}

TEST_F(GameTest, DebugResetZeroesTheProbes) {
    game->FixedRateLogic->maximum = 9;
    game->LogicTime->maximum = 17;
    game->FPS->minimum = 3;
    game->DebugReset();
    EXPECT_EQ(game->FixedRateLogic->maximum, 0);
    EXPECT_EQ(game->LogicTime->maximum, 0);
    // A minimum restarts at 999 so that a lower reading can replace it.
    EXPECT_EQ(game->FPS->minimum, 999);
}

}  // namespace
