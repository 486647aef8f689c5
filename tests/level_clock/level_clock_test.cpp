// The level clock tick by tick: its start, the tick sound and the two-minute float, the
// modes that stop it, the win with payment and time bonus, the loss on time, and the
// free mode's quest-clock warning and farm calendar.
#include <cmath>
#include <limits>

#include "clock_fixture.h"

namespace clocktest {
namespace {

// The warning flag is set beforehand so that its clearing shows. ShownRoundStart has to leave a
// running clock of limit * 200 counts, each count being one tick of 5 ms, the same scale SetLeft
// and MsLeft use.
TEST_F(ClockTest, ClosingTheStartWindowStartsAFullClockAndReArmsTheWarning) {
    farm->shownClockWarning = 1;
    farm->ShownRoundStart();
    ASSERT_TRUE(Level().clock);
    EXPECT_EQ(Level().clock->Active, 1);
    EXPECT_FLOAT_EQ(Level().clock->Counter, 300 * 200.0f) << "300 s of 200 ticks";
    EXPECT_FLOAT_EQ(Level().clock->Length[0], 300 * 200.0f);
    EXPECT_EQ(farm->shownClockWarning, 0);
}

// StartClockTimer builds a new clock in either case; the argument decides whether the old counter
// is carried over. Here 42000 ms is 8400 counts, which must survive while the length is again the
// full 60000. The counter is thus independent of the length, and the clock can resume partway.
TEST_F(ClockTest, RestartZeroKeepsTheSavedTimeLeft) {
    farm->ShownRoundStart();
    SetLeft(42000);
    farm->StartClockTimer(0);
    EXPECT_EQ(MsLeft(), 42000);
    EXPECT_FLOAT_EQ(Level().clock->Length[0], 60000.0f) << "a new clock of the level's length";
    // Without a clock before, restart 0 gives a full one.
    Level().clock.reset();
    farm->StartClockTimer(0);
    EXPECT_EQ(MsLeft(), 300000);
    // Restart 1 always gives a full clock.
    SetLeft(1000);
    farm->StartClockTimer(1);
    EXPECT_EQ(MsLeft(), 300000);
}

// A restart with 0 has to bring the carried counter into 0 .. 60000, the length for a 300 s limit.
// NaN needs its own care because every ordered comparison with it is false; it must end as 0. The
// time left derived from the counter then stays within 0 .. 300 as well.
TEST_F(ClockTest, ADamagedSavedCounterStaysWithinTheClock) {
    const struct {
        float saved;
        float expected;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {-50.0f, 0.0f},
                 {1e30f, 60000.0f},
                 {std::numeric_limits<float>::infinity(), 60000.0f}};
    for (const auto& c : cases) {
        farm->ShownRoundStart();
        Level().clock->Counter = c.saved;
        farm->StartClockTimer(0);
        EXPECT_FLOAT_EQ(Level().clock->Counter, c.expected) << c.saved;
        Check();
        EXPECT_GE(Level().timeLeft, 0);
        EXPECT_LE(Level().timeLeft, 300);
        // Check does nothing once alreadyCheckedIfFinished is set, and a counter of 0 can end the
        // level, so both flags are cleared to let the next case run.
        farm->alreadyCheckedIfFinished = 0;
        farm->failedLevel = 0;
    }
}

TEST_F(ClockTest, ALimitOfZeroOrLessGivesNoClock) {
    for (int limit : {0, -5}) {
        // Each pass first makes a clock under the limit of 300, so the test sees an existing clock
        // being removed and not merely one that was never created.
        farm->ShownRoundStart();
        ASSERT_TRUE(Level().clock);
        Level().limit = limit;
        farm->StartClockTimer(0);
        EXPECT_FALSE(Level().clock) << limit;
        farm->ShownRoundStart();
        EXPECT_FALSE(Level().clock) << limit;
        Check(10);
        EXPECT_EQ(farm->failedLevel, 0) << "never lost";
        EXPECT_FALSE(farm->clockWarningAnimation) << "never warned";
        EXPECT_TRUE(channels->played.empty());
        // The next pass starts by asserting that a clock exists, which needs a positive limit
        // again.
        Level().limit = 300;
    }
}

TEST_F(ClockTest, TheTimerTicksOncePerWholeSecondBelowFifteen) {
    farm->ShownRoundStart();
    // 99 can't equal a second below fifteen, so the first tick sound isn't mistaken for one
    // already played.
    farm->ClockTickSoundPlayed = 99;
    SetLeft(15005);
    Check();
    EXPECT_EQ(channels->Count("timer"), 0) << "15 s is not below 15000 ms";
    // ClockTickSoundPlayed holds the last second that sounded, and a sound needs a different one.
    // 14300 and 14100 ms both lie in second 14 and give one sound between them; 13900 ms lies in
    // second 13 and gives the next.
    SetLeft(14300);
    Check();
    EXPECT_EQ(channels->Count("timer"), 1);
    EXPECT_EQ(farm->ClockTickSoundPlayed, 14);
    SetLeft(14100);
    Check();
    EXPECT_EQ(channels->Count("timer"), 1) << "still second 14";
    SetLeft(13900);
    Check();
    EXPECT_EQ(channels->Count("timer"), 2);
    EXPECT_EQ(farm->ClockTickSoundPlayed, 13);
    // From 12.5 s to the end: one tick each for 12 .. 1; the clock runs out at 0 s.
    SetLeft(12500);
    // 12500 ms is 2500 counts, so 2600 checks are enough to reach the end with some to spare, and
    // second 0 must still sound only once.
    Check(2600);
    EXPECT_EQ(channels->Count("timer"), 2 + 12 + 1) << "12 .. 1 and 0";
    EXPECT_EQ(farm->ClockTickSoundPlayed, 0);
}

TEST_F(ClockTest, ALevelWonAtFourteenAndAHalfLeavesTheNextLevelsFirstTickAtThirteen) {
    farm->ShownRoundStart();
    // 15200 ms is 3040 counts; 140 ticks leave 2900, which is 14500 ms. Second 14 has sounded by
    // then and stays in ClockTickSoundPlayed, which a level start doesn't reset.
    SetLeft(15200);
    Check(140);  // down to 14.5 s
    EXPECT_EQ(MsLeft(), 14500);
    Level().complete = 1;
    Check();
    EXPECT_EQ(farm->alreadyCheckedIfFinished, 1);
    EXPECT_EQ(farm->ClockTickSoundPlayed, 14);
    // The next level: the flag is not cleared at a level start.
    farm->alreadyCheckedIfFinished = 0;
    Level().complete = 0;
    channels->played.clear();
    farm->ShownRoundStart();
    // The sound is judged on the counter before the tick's own step. From 2980 counts the 181st
    // check sees 2980 - 180 = 2800, or 14000 ms, still second 14; the 182nd sees 2799, or 13995
    // ms, and sounds for 13.
    SetLeft(14900);
    Check(181);  // 14.9 s .. 14.0 s: second 14 again, no tick
    EXPECT_EQ(channels->Count("timer"), 0);
    Check();
    EXPECT_EQ(channels->Count("timer"), 1) << "at 13.99 s";
    EXPECT_EQ(farm->ClockTickSoundPlayed, 13);
}

TEST_F(ClockTest, TheTwoMinuteFloatStartsOnceBelow121Seconds) {
    farm->ShownRoundStart();
    farm->animationClockWarningX = 400;
    farm->animationClockWarningY = 33;
    // The warning, too, looks at the counter before the step: the first check sees exactly 121000
    // ms, which isn't below the threshold, and the second sees 120995.
    SetLeft(121000);
    Check();
    EXPECT_FALSE(farm->clockWarningAnimation);
    Check();
    ASSERT_TRUE(farm->clockWarningAnimation);
    EXPECT_EQ(farm->shownClockWarning, 1);
    const TLinePosition& f = *farm->clockWarningAnimation;
    EXPECT_FLOAT_EQ(f.StartX, 400);
    EXPECT_FLOAT_EQ(f.StartY, 33);
    EXPECT_FLOAT_EQ(f.EndX, 400);
    EXPECT_FLOAT_EQ(f.EndY, 108) << "75 px down";
    EXPECT_EQ(f.WaitLength, 0);
    EXPECT_EQ(f.Length, 2500);
    EXPECT_EQ(f.CheckPhase, 1);
    // Once per level: gone and not started again until the start window re-arms it.
    farm->clockWarningAnimation.reset();
    // The time is still below the threshold here, so only shownClockWarning keeps the float from
    // coming back.
    Check(10);
    EXPECT_FALSE(farm->clockWarningAnimation);
    farm->ShownRoundStart();
    // The threshold needn't be crossed while playing: a re-armed clock that is already far below
    // it warns on its first check.
    SetLeft(60000);
    Check();
    EXPECT_TRUE(farm->clockWarningAnimation);
}

// What each mode does with the clock, on a later level and on chapter 1 level 1.
TEST_F(ClockTest, TheModesDecideWhetherTheClockRunsWarnsAndPays) {
    // The bonus is a rate per second left: 10 in modes 1 and 4, 15 in mode 2. On chapter 1 level
    // 1, mode 1 stops the clock and pays no bonus, while modes 2 and 4 keep both and lose only the
    // warning.
    const struct {
        int mode;
        bool firstLevel;
        bool runs, warns;
        int bonusPer100s;  // the bonus for 100 s left
    } cases[] = {
        {0, false, false, false, 0},  {1, false, true, true, 1000}, {1, true, false, false, 0},
        {2, false, true, true, 1500}, {2, true, true, false, 1500}, {4, false, true, true, 1000},
        {4, true, true, false, 1000}, {3, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " first " << c.firstLevel);
        gameType = c.mode;
        progress->CurrentChapter = c.firstLevel ? 1 : 2;
        progress->CurrentLevel = c.firstLevel ? 1 : 3;
        // ShownRoundStart re-arms the flag, but a float left from the previous case would be taken
        // for this one's.
        farm->clockWarningAnimation.reset();
        farm->ShownRoundStart();
        SetLeft(100000);
        if (c.mode == 3) {
            // Free mode has no level clock; LogicPlaying never checks the round there.
            EXPECT_EQ(farm->CalculateTimeBonus(), 0);
            continue;
        }
        Check();
        EXPECT_EQ(MsLeft() < 100000, c.runs);
        EXPECT_EQ(farm->clockWarningAnimation != nullptr, c.warns);
        // The time left is taken after the step and cut to whole seconds: 100000 ms becomes 99995,
        // which reads 99. A stopped clock still reads 100.
        EXPECT_EQ(Level().timeLeft, c.runs ? 99 : 100);
        // The bonus is worked out from timeLeft, not from the clock's counter, so setting it back
        // to 100 gives the table's round figures in every mode.
        Level().timeLeft = 100;
        EXPECT_EQ(farm->CalculateTimeBonus(), c.bonusPer100s);
        EXPECT_EQ(farm->CalculateTotalPayment(), 1500 + c.bonusPer100s);
    }
}

TEST_F(ClockTest, RelaxedIsNeverLost) {
    gameType = 0;
    farm->ShownRoundStart();
    // A running clock would lose 5000 * 5 ms = 25 s here.
    Check(5000);
    EXPECT_EQ(MsLeft(), 300000);
    EXPECT_EQ(Level().timeLeft, 300);
    EXPECT_EQ(farm->failedLevel, 0);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(ClockTest, AnExpertWinPaysThePaymentAndTheBonusOnThatTick) {
    gameType = 2;
    farm->ShownRoundStart();
    // After one tick 37595 ms reads as 37 s, and the winning tick at 37590 ms still does. The
    // bonus is 37 * 15 = 555, making 2055 with the payment.
    SetLeft(37600);
    Check();
    ASSERT_EQ(Level().timeLeft, 37);
    farm->highlightedObject = std::make_shared<TMapObject>();
    const int before = progress->Score;
    Level().complete = 1;
    Check();
    EXPECT_EQ(progress->Score, before + 1500 + 555);
    EXPECT_EQ(farm->alreadyCheckedIfFinished, 1);
    EXPECT_FALSE(farm->highlightedObject);
    EXPECT_EQ(levelShell->bubbles, 1) << "the tutorial moves on";
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateAfterLevel) << "the stand-in end window";
    EXPECT_EQ(log, (farmtest::Log{"roundend.Show"}));
    // Once only.
    Check(10);
    EXPECT_EQ(progress->Score, before + 2055);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ClockTest, PaymentSaturatesInsteadOfWrapping) {
    gameType = 2;
    // Only 10 is left below the largest int, while the bonus is 100 * 15 = 1500. The total has to
    // stop at the limit, and adding it to a score of 5 has to stop there again.
    Level().payment = std::numeric_limits<int>::max() - 10;
    Level().timeLeft = 100;
    EXPECT_EQ(farm->CalculateTotalPayment(), std::numeric_limits<int>::max());
    progress->Score = 5;
    Level().complete = 1;
    Check();
    EXPECT_EQ(progress->Score, std::numeric_limits<int>::max());
}

TEST_F(ClockTest, RunningOutOfTimeLosesAndPaysNothing) {
    farm->ShownRoundStart();
    // 1005 ms steps to 1000, which reads as 1 s, and then to 995, which reads as 0. The level is
    // therefore lost with almost a second still on the counter.
    SetLeft(1005);
    const int before = progress->Score;
    Check();
    EXPECT_EQ(Level().timeLeft, 1);
    EXPECT_EQ(farm->failedLevel, 0);
    Check();
    EXPECT_EQ(Level().timeLeft, 0);
    EXPECT_EQ(farm->failedLevel, 1);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateFailedLevel);
    EXPECT_EQ(log, (farmtest::Log{"roundfailed.Show"}));
    EXPECT_EQ(progress->Score, before);
    EXPECT_EQ(levelShell->bubbles, 0);
}

TEST_F(ClockTest, AnOrderDoneOnTheTimeOutTickWins) {
    farm->ShownRoundStart();
    // One count is left, so this tick uses up the clock with the order already complete. The win
    // has to be decided before the loss; with no seconds left the bonus is 0 and only the payment
    // is added.
    SetLeft(5);
    Level().timeLeft = 0;
    Level().complete = 1;
    const int before = progress->Score;
    Check();
    EXPECT_EQ(farm->failedLevel, 0);
    EXPECT_EQ(log, (farmtest::Log{"roundend.Show"}));
    EXPECT_EQ(progress->Score, before + 1500);
}

// Through the controller's own tick: the window's mode stops the playing tick.
TEST_F(ClockTest, TheControllersPlayingTickRunsTheCheckUntilAWindowOpens) {
    farm->ShownRoundStart();
    SetLeft(1005);
    farm->Logic();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    // Below a whole second the time left reads 0: lost.
    farm->Logic();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateFailedLevel);
    EXPECT_EQ(MsLeft(), 1000 - 5);
    // dizeState now selects the failed window's logic instead of the playing tick, which is why
    // the log gains roundfailed.Logic and the counter stands still.
    farm->Logic();
    EXPECT_EQ(MsLeft(), 1000 - 5) << "the clock stops with the playing tick";
    EXPECT_EQ(log, (farmtest::Log{"roundfailed.Show", "roundfailed.Logic"}));
}

// Fixture for mode 3, where the time comes from the current quest's currTime and not from the
// level's clock. StartQuest replaces only the quest and keeps farm and side quest, so what the
// farm remembers carries over from one quest to the next.
class FreeModeClock : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        gameType = 3;
        farm->sideQuest = std::make_shared<TSideQuest>();
    }
    void StartQuest(int ms) {
        auto quest = std::make_shared<TQuest>();
        quest->currTime = TAnimation::Create(ms, 0, 0, 0, 0);
        quest->currTime->Start();
        farm->sideQuest->quest = quest;
        farm->sideQuest->questState = 3;
    }
    // The farm looks at the quest clock before Manage steps it, so tick n sees the start value
    // less (n - 1) * 5 ms. The quest and its currTime must both exist, since they are dereferenced
    // here.
    void RunQuest(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            farm->LogicFreeModeTime();
            farm->sideQuest->quest->currTime->Manage();
        }
    }
};

TEST_F(FreeModeClock, TheWarningShowsForTheFirstQuestOnly) {
    // The 200 ticks see 122000 down to 121005 ms, the next one 121000 and the one after that
    // 120995, the first value below the threshold.
    StartQuest(122000);
    RunQuest(200);
    EXPECT_FALSE(farm->clockWarningAnimation) << "122 s .. 121 s";
    RunQuest(1);
    EXPECT_FALSE(farm->clockWarningAnimation) << "exactly 121000 ms is not below";
    RunQuest(1);
    ASSERT_TRUE(farm->clockWarningAnimation);
    EXPECT_EQ(farm->shownClockWarning, 1);
    farm->clockWarningAnimation.reset();
    // 60 s is well below the threshold, but a new quest doesn't clear shownClockWarning as a
    // level's start window does.
    StartQuest(60000);
    RunQuest(10);
    EXPECT_FALSE(farm->clockWarningAnimation) << "a later quest of the same game";
    // The tick sound runs for every quest.
    StartQuest(3000);
    RunQuest(1);
    EXPECT_EQ(channels->Count("timer"), 1);
}

TEST_F(FreeModeClock, NoQuestNoWarning) {
    StartQuest(60000);
    // Three ways of having no quest clock follow: a state other than 3, a quest without currTime,
    // and no quest at all. The last two call LogicFreeModeTime directly because RunQuest would
    // dereference the null pointer.
    farm->sideQuest->questState = 0;
    RunQuest(5);
    farm->sideQuest->questState = 3;
    farm->sideQuest->quest->currTime.reset();
    farm->LogicFreeModeTime();
    farm->sideQuest->quest.reset();
    farm->LogicFreeModeTime();
    EXPECT_FALSE(farm->clockWarningAnimation);
    EXPECT_TRUE(channels->played.empty());
}

TEST_F(FreeModeClock, TheYearHasFiveMonthsAndTurnsOver) {
    progress->currentYear = 1;
    progress->currentMonth = 1;
    farm->ProgressYear();  // the first tick starts the year without counting one
    // The reference is read again after the year has turned, so the test relies on ProgressYear
    // restarting this same object instead of replacing it.
    TAnimation& year = *progress->yearCounter;
    ASSERT_EQ(year.Active, 1);
    EXPECT_FLOAT_EQ(year.Length[0], 200000.0f) << "1,000,000 ms";
    EXPECT_EQ(progress->currentYear, 1);
    EXPECT_FALSE(farm->clockNewYearCounter);
    const struct {
        float elapsed;
        int month;
    } months[] = {{0.19f, 1}, {0.25f, 2}, {0.5f, 3}, {0.79f, 4}, {0.81f, 5}};
    // A month is a fifth of the year, 40000 counts. For 0.25 the counter is set to 150001 and
    // steps to 150000; 0.25 * 5 = 1.25 lies in month 2. The pairs 0.19 and 0.25, and 0.79 and
    // 0.81, lie on either side of a month's edge.
    for (const auto& m : months) {
        // The ratio after this tick's step.
        year.Counter = 200000.0f * (1.0f - m.elapsed) + 1.0f;
        farm->ProgressYear();
        EXPECT_EQ(progress->currentMonth, m.month) << m.elapsed;
    }
    // The first tick steps from 2 to 1 and stays in month 5; the next reaches 0, and that same
    // tick counts the year, returns to month 1 and starts a full counter.
    year.Counter = 2.0f;
    farm->ProgressYear();
    EXPECT_EQ(progress->currentMonth, 5) << "the year's last tick";
    EXPECT_EQ(progress->currentYear, 1);
    farm->animationClockWarningX = 300;
    farm->animationClockWarningY = 40;
    farm->ProgressYear();
    EXPECT_EQ(progress->currentYear, 2);
    EXPECT_EQ(progress->currentMonth, 1);
    ASSERT_TRUE(farm->clockNewYearCounter);
    EXPECT_FLOAT_EQ(farm->clockNewYearCounter->EndY, 115);
    EXPECT_EQ(year.Active, 1) << "a new year";
    EXPECT_FLOAT_EQ(year.Counter, 200000.0f);
}

TEST_F(FreeModeClock, AfterLoadingAFullYearStartsAndTheMonthFallsToOne) {
    progress->currentYear = 7;
    progress->currentMonth = 4;
    progress->yearCounter = std::make_shared<TAnimation>();  // not saved: a fresh one
    // With an inactive counter this call only starts the year and leaves the loaded month alone.
    // The second call derives the month from the 1 of 200000 counts elapsed, which gives month 1.
    farm->ProgressYear();
    EXPECT_EQ(progress->currentYear, 7);
    EXPECT_EQ(progress->currentMonth, 4);
    farm->ProgressYear();
    EXPECT_EQ(progress->currentMonth, 1);
    EXPECT_EQ(progress->currentYear, 7);
    // Also without any timer at all.
    progress->yearCounter.reset();
    farm->ProgressYear();
    EXPECT_TRUE(progress->yearCounter);
    EXPECT_EQ(progress->currentYear, 7);
}

TEST_F(FreeModeClock, ThePlayingTickRunsTheCalendarAndQuestClock) {
    // 100 s is already below the 121 s threshold, so the warning needs no long run of ticks.
    StartQuest(100000);
    farm->Logic();
    farm->Logic();
    EXPECT_EQ(progress->yearCounter->Active, 1);
    EXPECT_TRUE(farm->clockWarningAnimation);
    EXPECT_TRUE(log.empty()) << "no round-end check in free mode";
}

}  // namespace
}  // namespace clocktest
