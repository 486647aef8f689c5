/*
 * Checks a cubic curve path that moves a point by advancing a parameter t from 0 to 1, or back
 * again. Init takes the four points, the speed and then three switches: speed correction, backward
 * travel and wrapping. MovePoint adds one step to t, hands back the point and clamps or wraps t at
 * the ends, while GetPoint evaluates the curve at a given t. With correction on, the first
 * MovePoint only works out currSpeed, so such a path starts to travel on the second call. The
 * saved record carries this running state, so a loaded path goes on from the same place.
 */
#include "studio/bezier.h"

#include <cmath>
#include <cstring>

#include "framework/pointer.h"
#include "studio_fixture.h"

namespace {

using studiotest::BankStream;

class BezierTest : public studiotest::StudioTest {};

TEST_F(BezierTest, NewPathWrapsAndIsNotFinished) {
    TBezier path;
    EXPECT_EQ(path.reset, 1);
    EXPECT_EQ(path.t, 0.0f);
    EXPECT_EQ(path.currSpeed, 0.0f);
    EXPECT_EQ(path.IsFinished(), 0);
}

TEST_F(BezierTest, PointsAtTheEndsAndTheMiddle) {
    TBezier path;
    // The end points sit at t 0 and 1. In the middle the weights are 1, 3, 3 and 1 eighths, so x
    // is (10 + 120 + 300 + 200) / 8 = 78.75 and y is (20 + 240 - 60 + 60) / 8 = 32.5, both exact
    // in a float.
    path.Init(10, 20, 40, 80, 100, -20, 200, 60, 0.1f, 0, 0, 0);
    float px = 0, py = 0;
    path.GetPoint(0.0f, px, py);
    EXPECT_EQ(px, 10.0f);
    EXPECT_EQ(py, 20.0f);
    path.GetPoint(1.0f, px, py);
    EXPECT_EQ(px, 200.0f);
    EXPECT_EQ(py, 60.0f);
    path.GetPoint(0.5f, px, py);
    EXPECT_EQ(px, (10 + 3 * 40 + 3 * 100 + 200) / 8.0f);
    EXPECT_EQ(py, (20 + 3 * 80 + 3 * -20 + 60) / 8.0f);
    EXPECT_EQ(path.t, 0.0f);  // inside 0..1 the stored parameter is left alone
}

TEST_F(BezierTest, FixedSpeedCrossesTheEndOnTheTwentiethStep) {
    for (int wrap : {0, 1}) {
        TBezier path;
        path.Init(0, 0, 0, 100, 100, 100, 100, 0, 0.05f, 0, 0, wrap);
        float px = 0, py = 0;
        // Nineteen steps of 0.05 leave t near 0.95. The twentieth lands a rounding error above 1
        // instead of exactly on it, which is what counts as crossing the end here.
        for (int i = 0; i < 19; ++i) path.MovePoint(px, py);
        EXPECT_EQ(path.IsFinished(), 0);
        EXPECT_LT(path.t, 1.0f);
        path.MovePoint(px, py);
        // The step's point is on the curve's extension, a hair past the end.
        float endX = 0, endY = 0;
        // A copy is probed because GetPoint may change the stored t when it is asked for a value
        // outside 0..1. The match shows that MovePoint takes its point from the overshot t, before
        // t is clamped to 1 or wrapped to 0.
        TBezier probe = path;
        probe.GetPoint(1.0000001f, endX, endY);
        EXPECT_EQ(px, endX);
        EXPECT_EQ(py, endY);
        if (wrap == 0) {
            EXPECT_EQ(path.t, 1.0f);
            EXPECT_EQ(path.IsFinished(), 1);
        } else {
            EXPECT_EQ(path.t, 0.0f);
            EXPECT_EQ(path.IsFinished(), 0);
            path.MovePoint(px, py);
            EXPECT_NEAR(path.t, 0.05f, 1e-6f);
        }
    }
}

TEST_F(BezierTest, BackwardPathsClampOrWrapAtTheStart) {
    TBezier stays;
    // Evenly spaced points on a line make x = 30t. One backward step of 0.1 from the start gives x
    // = -3, while the stored t is held at 0.
    stays.Init(0, 0, 10, 0, 20, 0, 30, 0, 0.1f, 0, 1, 0);
    float px = 0, py = 0;
    stays.MovePoint(px, py);
    EXPECT_LT(px, 0.0f);  // just before the start
    EXPECT_EQ(stays.t, 0.0f);

    TBezier loops;
    // Wrapping drops the overshoot: 0 - 0.25 becomes exactly 1, not 0.75, and only the next step
    // reaches 0.75.
    loops.Init(0, 0, 10, 0, 20, 0, 30, 0, 0.25f, 0, 1, 1);
    loops.MovePoint(px, py);
    EXPECT_EQ(loops.t, 1.0f);
    loops.MovePoint(px, py);
    EXPECT_EQ(loops.t, 0.75f);
}

TEST_F(BezierTest, SpeedCorrectionFirstComputesThenMovesEvenly) {
    TBezier path;
    // Here x = 300t, so the curve's derivative is 300 throughout and a speed of 3 pixels gives a
    // step in t of 3 / 300 = 0.01. Fifty steps after the computing one reach t = 0.5, at x = 150.
    path.Init(0, 0, 100, 0, 200, 0, 300, 0, 3.0f, 1, 0, 0);
    float px = 0, py = 0;
    path.MovePoint(px, py);
    EXPECT_EQ(path.t, 0.0f);  // a fresh corrected path only works out its speed
    EXPECT_EQ(px, 0.0f);
    EXPECT_NEAR(path.currSpeed, 0.01f, 1e-6f);
    float lastT = path.t;
    for (int i = 0; i < 50; ++i) {
        path.MovePoint(px, py);
        EXPECT_NEAR(path.t - lastT, 0.01f, 1e-5f);
        lastT = path.t;
    }
    EXPECT_NEAR(px, 150.0f, 0.01f);
}

TEST_F(BezierTest, DeltaScalesTheStep) {
    TBezier path;
    path.Init(0, 0, 0, 0, 0, 0, 100, 0, 0.1f, 0, 0, 0);
    // The global Delta multiplies the step: 0.1 * 0.5 = 0.05.
    Delta = 0.5f;
    float px = 0, py = 0;
    path.MovePoint(px, py);
    EXPECT_FLOAT_EQ(path.t, 0.05f);
}

// A flight whose start is its end (all points equal) must still land: it reaches its
// end on the second step and reports finished, with finite positions throughout.
TEST_F(BezierTest, DegeneratePathReachesItsEndOnTheSecondStep) {
    TBezier path;
    path.Init(0, 0, 0, 0, 0, 0, 0, 0, 6.0f, 1, 0, 0);
    // A second Init on the same object replaces the points, so the landing is expected at 250, 300
    // and not at 0, 0. With equal points the derivative is zero and dividing the speed by it would
    // give no finite step.
    path.Init(250, 300, 250, 300, 250, 300, 250, 300, 6.0f, 1, 0, 0);
    float px = 0, py = 0;
    path.MovePoint(px, py);
    EXPECT_EQ(path.IsFinished(), 0);
    EXPECT_TRUE(std::isfinite(path.currSpeed));
    path.MovePoint(px, py);
    EXPECT_EQ(path.IsFinished(), 1);
    EXPECT_EQ(px, 250.0f);
    EXPECT_EQ(py, 300.0f);
    // A further move after the end must leave both the point and t where they are.
    path.MovePoint(px, py);
    EXPECT_EQ(px, 250.0f);
    EXPECT_EQ(py, 300.0f);
    EXPECT_EQ(path.t, 1.0f);
}

// A start on the first control point: the derivative vanishes only at the start; the
// path must move on from there in a small step, not jump to the end or stop.
TEST_F(BezierTest, VanishingStartDerivativeStillMovesOn) {
    TBezier path;
    path.Init(0, 0, 0, 0, 300, 0, 300, 0, 6.0f, 1, 0, 0);
    float px = 0, py = 0;
    path.MovePoint(px, py);
    path.MovePoint(px, py);
    EXPECT_GT(px, 0.0f);
    EXPECT_LE(px, 6.0f);
    // Two moves are already made. The limit of 1000 ends the loop if the path stalls, and the
    // bounds below then fail the test.
    int steps = 2;
    while (path.IsFinished() == 0 && steps < 1000) {
        path.MovePoint(px, py);
        ASSERT_TRUE(std::isfinite(px));
        ASSERT_TRUE(std::isfinite(path.currSpeed));
        ++steps;
    }
    EXPECT_GT(steps, 40);  // about 300 / 6 steps along the curve
    EXPECT_LT(steps, 100);
}

TEST_F(BezierTest, RecordIsSixtyFourBytesInFieldOrderAndRoundTrips) {
    TBezier path;
    path.Init(1, 2, 3, 4, 5, 6, 7, 8, 2.5f, 1, 0, 0);
    float px = 0, py = 0;
    // The first move fills currSpeed and the second moves t, so the record is saved in mid-flight
    // with both of them set.
    path.MovePoint(px, py);
    path.MovePoint(px, py);

    BankStream out;
    path.Save(*out.stream);
    const std::vector<uint8_t> bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), 64u);
    auto floatAt = [&](size_t offset) {
        float v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    // The eight point coordinates fill bytes 0 to 31, then come t at 32, the requested speed at 44
    // and the worked-out speed at 48. The last twelve bytes are three little-endian integers, of
    // which the first is the correction switch, 1 here.
    EXPECT_EQ(floatAt(0), 1.0f);
    EXPECT_EQ(floatAt(28), 8.0f);
    EXPECT_EQ(floatAt(32), path.t);
    EXPECT_EQ(floatAt(44), 2.5f);
    EXPECT_EQ(floatAt(48), path.currSpeed);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 52, bytes.end())),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    TBezier loaded;
    loaded.Load(*out.Reader());
    // Exact equality is meant: the floats are stored bit for bit, so both paths must do the same
    // arithmetic on every step.
    for (int i = 0; i < 30; ++i) {
        float ax = 0, ay = 0, bx = 0, by = 0;
        path.MovePoint(ax, ay);
        loaded.MovePoint(bx, by);
        EXPECT_EQ(ax, bx);
        EXPECT_EQ(ay, by);
        EXPECT_EQ(path.t, loaded.t);
    }
}

TEST_F(BezierTest, CurveTesterMovesTheControlPointsWithTheButtons) {
    TBezier path;
    path.Init(0, 0, 1, 1, 2, 2, 3, 3, 0.1f, 0, 0, 0);
    Game->Mouse->x = 40;
    Game->Mouse->y = 50;
    Game->Mouse->b1 = 1;
    // The arguments set the first and last points. Button 1 carries the second point to the mouse
    // and button 2 the third; a point whose button is up stays where it was.
    path.TestCurve(10, 20, 300, 400);
    EXPECT_EQ(path.ax, 10.0f);
    EXPECT_EQ(path.dy, 400.0f);
    EXPECT_EQ(path.bx, 40.0f);
    EXPECT_EQ(path.by, 50.0f);
    EXPECT_EQ(path.cx, 2.0f);
    Game->Mouse->b1 = 0;
    Game->Mouse->b2 = 1;
    Game->Mouse->x = 70;
    path.TestCurve(10, 20, 300, 400);
    EXPECT_EQ(path.bx, 40.0f);
    EXPECT_EQ(path.cx, 70.0f);
    EXPECT_EQ(path.t, 0.0f);  // drawing the curve leaves the path where it was
}

TEST_F(BezierTest, ShortRecordFailsThroughTheStreamError) {
    TBezier path;
    // Sixty bytes are one four-byte field short of the 64-byte record.
    auto in = studiotest::StreamOf(std::vector<uint8_t>(60, 0));
    EXPECT_THROW(path.Load(*in), plat::StreamReadError);
}

}  // namespace
