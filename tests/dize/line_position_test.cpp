// The wait-then-move tween on whole ticks.
#include "dize/line_position.h"
#include "tests/dize/farm_fixture.h"

namespace farmtest {
namespace {

using TweenTest = FarmTest;

// A tween that was never started answers 0 everywhere: not finished, no movement, x at 0.
TEST_F(TweenTest, NeverStartedIsNotFinished) {
    TLinePosition tween;
    EXPECT_EQ(tween.IsFinished(), 0);
    EXPECT_EQ(tween.Manage(), 0);
    EXPECT_EQ(tween.CheckPhase, 0);
    EXPECT_FLOAT_EQ(tween.GetCurrentX(0), 0.0f);
}

TEST_F(TweenTest, LinearMoveTickByTick) {
    TLinePosition tween;
    // One tick is 5 ms, so the 500 ms move takes 100 ticks. The zero wait still uses up the first
    // Manage call, which is why the loop starts at 2: call k shows (k - 1) / 100 of the way.
    tween.Start(10, 20, 110, -80, 0, 500, 0, 0, 0, 1);
    EXPECT_EQ(tween.WaitLength, 0);
    EXPECT_EQ(tween.Length, 500);
    EXPECT_EQ(tween.Manage(), 0);  // the wait ends: still the start point
    EXPECT_FLOAT_EQ(tween.GetCurrentX(0), 10.0f);
    EXPECT_FLOAT_EQ(tween.GetCurrentY(0), 20.0f);
    for (int k = 2; k <= 100; ++k) {
        tween.Manage();
        const float r = static_cast<float>(k - 1) / 100.0f;
        ASSERT_NEAR(tween.GetCurrentX(0), 10 + 100 * r, 1e-3) << k;
        ASSERT_NEAR(tween.GetCurrentY(0), 20 - 100 * r, 1e-3) << k;
        ASSERT_EQ(tween.IsFinished(), 0);
    }
    // Call 101 ends the move, and from then on the getters give the start point again, not the end
    // point.
    tween.Manage();
    EXPECT_EQ(tween.IsFinished(), 1);
    EXPECT_FLOAT_EQ(tween.GetCurrentX(0), 10.0f);
    EXPECT_FLOAT_EQ(tween.GetCurrentY(0), 20.0f);
}

TEST_F(TweenTest, EasedForEveryNonZeroArgument) {
    TLinePosition tween;
    tween.Start(0, 0, 1, 1, 0, 500, 0, 0, 0, 1);
    for (int k = 0; k < 26; ++k) tween.Manage();  // r = 0.25
    // The eased value is (1 - cos(pi * r)) / 2, so r = 0.25 gives 0.1464.
    for (int eased : {1, 2, -1}) EXPECT_NEAR(tween.GetCurrentX(eased), 0.1464f, 1e-4) << eased;
    EXPECT_NEAR(tween.GetCurrentX(0), 0.25f, 1e-5);
    for (int k = 0; k < 50; ++k) tween.Manage();  // r = 0.75
    EXPECT_NEAR(tween.GetCurrentY(1), 0.8536f, 1e-4);
}

TEST_F(TweenTest, CheckPhaseZeroMovesDuringTheWait) {
    TLinePosition tween;
    tween.Start(0, 100, 0, 0, 100, 100, 0, 0, 0, 0);  // 20 ticks each
    for (int k = 0; k < 10; ++k) tween.Manage();
    EXPECT_NEAR(tween.GetCurrentY(0), 50.0f, 1e-3);
    // After 25 calls the 20-tick wait is over, so y is back at its start, 100.
    for (int k = 0; k < 15; ++k) tween.Manage();  // now in the second phase
    EXPECT_FLOAT_EQ(tween.GetCurrentY(0), 100.0f);
    EXPECT_EQ(tween.IsFinished(), 0);
}

TEST_F(TweenTest, EndMovedMidwayAndRestart) {
    TLinePosition tween;
    tween.Start(0, 0, 100, 0, 0, 500, 0, 0, 0, 1);
    for (int k = 0; k < 51; ++k) tween.Manage();
    EXPECT_NEAR(tween.GetCurrentX(0), 50.0f, 1e-3);
    // EndX is read at each query: half of 300 is 150 at once.
    tween.EndX = 300;
    EXPECT_NEAR(tween.GetCurrentX(0), 150.0f, 1e-3);
    tween.Start(5, 5, 6, 6, 100, 500, 0, 0, 0, 1);
    // Start also resets the phase, so one tick into the new 100 ms wait the tween stands at its
    // new start.
    tween.Manage();
    EXPECT_FLOAT_EQ(tween.GetCurrentX(0), 5.0f);
    EXPECT_EQ(tween.Animation->CurrentPhase, 0);
}

TEST_F(TweenTest, MoveOfNoLengthGivesTheStartPoint) {
    TLinePosition tween;
    tween.Start(7, 8, 70, 80, 0, 0, 0, 0, 0, 1);
    tween.Manage();
    EXPECT_FLOAT_EQ(tween.GetCurrentX(1), 7.0f);
    EXPECT_FLOAT_EQ(tween.GetCurrentY(0), 8.0f);
}

}  // namespace
}  // namespace farmtest
