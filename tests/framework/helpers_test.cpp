/*
 * Compares the framework's free helper functions for strings, arrays, lists, vectors, geometry,
 * animation frames and sound values with literal results. Most are plain calls without shared
 * state, so their order does not matter. The exceptions are the seconds conversion, which runs in
 * the GameTest fixture, and the channel test, which installs and shuts down a null platform
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/numeric_helpers.h"
#include "framework/string_helpers.h"
#include "framework/vectors.h"
#include "test_game.h"

namespace {

TEST(StringHelpers, SplittingAtASeparator) {
    struct Case {
        String text, sep, first, last;
    };
    const Case cases[] = {
        {u"abc", u"=", u"abc", u""}, {u"=x", u"=", u"", u"x"},       {u"x=", u"=", u"x", u""},
        {u"", u"=", u"", u""},       {u"A=B=C", u"=", u"A", u"B=C"}, {u"a==b", u"==", u"a", u"b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ccFirstStringToSub(c.text, c.sep), c.first);
        EXPECT_EQ(ccLastStringToSub(c.text, c.sep), c.last);
    }
    EXPECT_EQ(ccIniFirstString(u"KEY=v=w"), u"KEY");
    EXPECT_EQ(ccIniLastString(u"KEY=v=w"), u"v=w");
    EXPECT_EQ(ccFirstString(u"one,two"), u"one");
}

TEST(StringHelpers, ChopKeepsTheRestAfterTheSeparatorsFirstCharacter) {
    String text = u"one,two,three";
    EXPECT_EQ(ccFirstStringToSubChop(text, u","), u"one");
    EXPECT_EQ(text, u"two,three");
    EXPECT_EQ(ccFirstStringToSubChop(text, u","), u"two");
    EXPECT_EQ(ccFirstStringToSubChop(text, u","), u"three");
    EXPECT_EQ(text, u"");
    String two = u"a==b";
    EXPECT_EQ(ccFirstStringToSubChop(two, u"=="), u"a");
    EXPECT_EQ(two, u"=b");
}

TEST(StringHelpers, PaddingAndSlashes) {
    EXPECT_EQ(ccPadWithZeros(u"7", 4), u"0007");
    EXPECT_EQ(ccPadWithZeros(u"12345", 4), u"12345");
    EXPECT_EQ(ccPadWithChar(u"", 3, u"."), u"...");
    EXPECT_EQ(ccPadWithChar(u"", -2, u"."), u"");
    // Despite the name the padding goes in front, while ccPadWithChar appends it.
    EXPECT_EQ(ccPadRightWithChar(u"ab", 5, u"*"), u"***ab");
    // The pad is added whole until the length reaches at least 5: ab, abxy, abxyxy. The result can
    // therefore overshoot, here to 6.
    EXPECT_EQ(ccPadWithChar(u"ab", 5, u"xy"), u"abxyxy");
    EXPECT_EQ(ccAddSlash(u"data/sound"), u"data/sound/");
    EXPECT_EQ(ccAddSlash(u"data/sound/"), u"data/sound/");
    EXPECT_EQ(ccAddSlash(u"data\\sound\\"), u"data\\sound\\");
    EXPECT_EQ(ccAddSlash(u""), u"/");
    EXPECT_EQ(ccAddQuotes(u"x"), u"\"x\"");
}

TEST(StringHelpers, SplitIntoLines) {
    using V = StringArray;
    // A line feed ends a line rather than separating two, so a trailing one adds no empty entry. A
    // carriage return is dropped only in front of a line feed.
    EXPECT_EQ(ccSplitStringIntoLines(u"a\r\nb\n"), (V{u"a", u"b"}));
    EXPECT_EQ(ccSplitStringIntoLines(u"a\n\nb"), (V{u"a", u"", u"b"}));
    EXPECT_EQ(ccSplitStringIntoLines(u"\n"), (V{u""}));
    EXPECT_EQ(ccSplitStringIntoLines(u"a\rb"), (V{u"a\rb"}));
    EXPECT_EQ(ccSplitStringIntoLines(u""), V{});
    EXPECT_EQ(ccSplitStringIntoLines(u"\r\n"), (V{u""}));
}

TEST(StringHelpers, MidAndNumbers) {
    // Positions count from 1. Position 0 still uses up one of the three characters, which leaves
    // ab, and a count running past the end is cut to what is there.
    EXPECT_EQ(ccMid(u"abcdef", 0, 3), u"ab");
    EXPECT_EQ(ccMid(u"abcdef", 5, 10), u"ef");
    EXPECT_EQ(ccMid(u"abcdef", 7, 1), u"");
    EXPECT_EQ(ccMid(u"abcdef", 2, -1), u"");
    EXPECT_EQ(ccMid(u"abcdef", 2, 0), u"");
    EXPECT_EQ(ccIntToStringWithSign(5), u"+5");
    EXPECT_EQ(ccIntToStringWithSign(0), u"0");
    EXPECT_EQ(ccIntToStringWithSign(-3), u"-3");
    EXPECT_EQ(ccRoundFloatToString(3.14159f, 2), u"3.14");
    EXPECT_EQ(ccRoundFloatToString(0.05f, 1), u"0.1");
    EXPECT_EQ(ccRoundFloatToString(7.0f, 0), u"7");
    EXPECT_EQ(ccRoundFloatToString(0.5f, 3), u"0.500");
    EXPECT_EQ(ccRoundFloatToString(2.5f, 0), u"3");
}

TEST(StringHelpers, TimesAndMinutes) {
    EXPECT_EQ(ccTimeTo12Hour(u"13:45:07"), u"1:45:07pm");
    EXPECT_EQ(ccTimeTo12Hour(u"00:05"), u"12:05am");
    EXPECT_EQ(ccTimeTo12Hour(u"12:30"), u"12:30pm");
    EXPECT_EQ(ccTimeTo12Hour(u"09:15"), u"9:15am");
    struct Case {
        float ms;
        int minutes, seconds;
    };
    // Fractions are cut toward zero and both parts carry the sign: 125500 ms is 125 s, so 2 and 5,
    // while -61000 ms gives -1 and -1.
    for (const Case c :
         {Case{125500, 2, 5}, Case{59999, 0, 59}, Case{-61000, -1, -1}, Case{-500, 0, 0}}) {
        int m = 99, s = 99;
        ccMillisecsToMinutes(c.ms, m, s);
        EXPECT_EQ(m, c.minutes) << c.ms;
        EXPECT_EQ(s, c.seconds) << c.ms;
    }
}

TEST(StringHelpers, ArraysAndLists) {
    StringArray dest{u"old"};
    // An end of -1 means the last slot. Copied entries keep their index, so slot 0 is left empty,
    // and the old contents are discarded.
    ccCopyStringArray({u"a", u"b", u"c"}, dest, 1, -1);
    EXPECT_EQ(dest, (StringArray{u"", u"b", u"c"}));
    ccCopyStringArray({u"a", u"b"}, dest, 2, 1);
    EXPECT_TRUE(dest.empty());
    // Both bounds are inclusive: 1 to 2 removes two entries, and a reversed range removes none.
    EXPECT_EQ(ccRemoveStringArraySlots({u"0", u"1", u"2", u"3", u"4"}, 1, 2),
              (StringArray{u"0", u"3", u"4"}));
    EXPECT_EQ(ccRemoveStringArraySlots({u"0", u"1"}, 1, 0), (StringArray{u"0", u"1"}));
    IntArray ints{3, 1, 2};
    ccSortIntArray(ints, 0);
    EXPECT_EQ(ints, (IntArray{3, 2, 1}));
    ccSortIntArray(ints, 1);
    EXPECT_EQ(ints, (IntArray{1, 2, 3}));

    plat::TList<String> names;
    // The null entry is neither matched nor counted, so Ann has index 0 and the exact-case match
    // bob has index 2.
    names.AddLast(nullptr);
    names.AddLast(plat::New<String>(u"Ann"));
    auto bob = names.AddLast(plat::New<String>(u"Bob"))->Value();
    names.AddLast(plat::New<String>(u"bob"));
    EXPECT_EQ(ccListStringIndex(names, u"bob"), 2);
    EXPECT_EQ(ccListStringIndex(names, u"Carl"), -1);
    EXPECT_EQ(ccListIndex(names, bob), 1);
    // ccListIndex compares objects, not text, so a new string with equal contents is not found.
    EXPECT_EQ(ccListIndex(names, plat::New<String>(u"Bob")), -1);
}

TEST(Vectors, Arithmetic) {
    auto v = TVector::CreateFromPoints(1, 2, 4, 6);
    EXPECT_DOUBLE_EQ(v->CalcLength(), 5.0);
    auto n = v->CalcNormal();
    EXPECT_DOUBLE_EQ(n->x, -4);
    EXPECT_DOUBLE_EQ(n->y, 3);
    EXPECT_DOUBLE_EQ(n->DotProduct(*v), 0);
    v->Normalise();
    EXPECT_DOUBLE_EQ(v->x, 0.6);
    EXPECT_DOUBLE_EQ(v->y, 0.8);

    auto r = TVector::Create(1, 0);
    r->Rotate(90);
    EXPECT_NEAR(r->x, 0, 1e-12);
    EXPECT_NEAR(r->y, 1, 1e-12);

    auto b = TVector::Create(1, 1);
    // Rebound keeps the part along the argument and flips the part across it. The argument's
    // length has no effect, as the (0, 5) case below shows.
    b->Rebound(*TVector::Create(1, 0));
    EXPECT_NEAR(b->x, 1, 1e-12);
    EXPECT_NEAR(b->y, -1, 1e-12);
    auto c = TVector::Create(1, 1);
    c->Rebound(*TVector::Create(0, 5));
    EXPECT_NEAR(c->x, -1, 1e-12);
    EXPECT_NEAR(c->y, 1, 1e-12);

    auto five = TVector::Create(5, 5), two = TVector::Create(2, 1);
    // The two subtractions run in opposite directions: this one is first minus second,
    // CreateFromVectorsSubtracted is second minus first.
    auto d = ccVectorSubtract(*five, *two);
    EXPECT_EQ(std::make_pair(d->x, d->y), std::make_pair(3.0, 4.0));
    auto e = TVector::CreateFromVectorsSubtracted(*five, *two);
    EXPECT_EQ(std::make_pair(e->x, e->y), std::make_pair(-3.0, -4.0));
    EXPECT_DOUBLE_EQ(five->x, 5);
}

TEST(Vectors, Geometry) {
    EXPECT_EQ(ccRectsOverlap(0, 0, 10, 10, 10, 0, 10, 10), 0);
    EXPECT_EQ(ccRectsOverlap(0, 0, 10, 10, 9, 9, 10, 10), 1);
    const TCircle circle = *TCircle::Create(0, 0, 5, nullptr);
    EXPECT_EQ(ccCircleLineIntersect(circle, *TLine::Create(5, -10, 5, 10)), 1);
    EXPECT_EQ(ccCircleLineIntersect(circle, *TLine::Create(6, -10, 6, 10)), 0);
    // The line is a finite segment: extended, this one would pass through the centre.
    EXPECT_EQ(ccCircleLineIntersect(circle, *TLine::Create(10, 0, 20, 0)), 0);
    EXPECT_EQ(ccCircleLineIntersect(circle, *TLine::Create(3, 0, 3, 0)), 1);  // zero length
    EXPECT_EQ(ccGenericPointInQuad(5, 5, 0, 0, 10, 0, 10, 10, 0, 10), 1);
    EXPECT_EQ(ccGenericPointInQuad(0, 5, 0, 0, 10, 0, 10, 10, 0, 10), 0);
    EXPECT_EQ(ccGenericPointInQuad(10, 10, 0, 0, 10, 0, 10, 10, 0, 10), 0);
    // The same centre point with the corners in the opposite order is reported as outside, so
    // callers must keep to the first winding.
    EXPECT_EQ(ccGenericPointInQuad(5, 5, 0, 0, 0, 10, 10, 10, 10, 0), 0);
    float x = 0, y = 0;
    // The end points come first, then the two control points. At 0.5 the weights are 1, 3, 3, 1
    // over 8: x = (0 + 3 + 6 + 3) / 8 = 1.5 and y = (9 + 9) / 8 = 2.25.
    ccBezier(0, 0, 3, 0, 1, 3, 2, 3, 0.5f, x, y);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 2.25f);
}

TEST(NumericHelpers, FramesAndEasing) {
    EXPECT_EQ(ccCalcAnimFrame(50, 100, 4, 0), 2);
    EXPECT_EQ(ccCalcAnimFrame(50, 100, 4, 1), 2);
    // A forward frame is counter / length * frames, cut to a whole number and held inside 0 to 3:
    // 99 gives 3.96, so 3, and 100 gives 4, held at 3.
    EXPECT_EQ(ccCalcAnimFrame(99, 100, 4, 1), 3);
    EXPECT_EQ(ccCalcAnimFrame(100, 100, 4, 1), 3);
    EXPECT_EQ(ccCalcAnimFrame(-5, 100, 4, 1), 0);
    // Counters no integer frame can hold (a damaged saved game's) show the end they are
    // beyond, NaN the first frame; never an undefined conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Far {
        float counter;
        int direction, frame;
    } far[] = {{6.6e22f, 1, 3}, {-1.45e22f, 1, 0}, {6.6e22f, 0, 0}, {-1.45e22f, 0, 3},
               {inf, 1, 3},     {-inf, 1, 0},      {nan, 1, 0},     {nan, 0, 0}};
    for (const Far& c : far) {
        EXPECT_EQ(ccCalcAnimFrame(c.counter, 100, 4, c.direction), c.frame)
            << c.counter << " " << c.direction;
    }
    EXPECT_EQ(ccCalcAnimFrame(1e30f, 1, 0, 1), 0);  // no frames at all
    // Direction 0 plays backwards: for 85 it is (100 - 85) / 100 * 10 = 1.5, so frame 1; for 0 the
    // result 10 is held at 9.
    for (auto [counter, frame] : {std::pair{100, 0}, {95, 0}, {85, 1}, {5, 9}, {0, 9}}) {
        EXPECT_EQ(ccCalcAnimFrame(static_cast<float>(counter), 100, 10, 0), frame) << counter;
    }
    EXPECT_DOUBLE_EQ(ccRatioToSine180(0.5f), 0.5);
    EXPECT_NEAR(ccRatioToSine180(0.2f) + ccRatioToSine180(0.8f), 1.0, 1e-7);
    // The curve is half of one minus the cosine of ratio * 180 degrees; for 0.25 that is (1 -
    // 0.7071) / 2 = 0.1464.
    EXPECT_NEAR(ccRatioToSine180(0.25f), 0.1464466, 1e-6);
    EXPECT_FLOAT_EQ(ccCalcMSPerFrame(200), 5.0f);
}

TEST(NumericHelpers, ClampsPanAndNotes) {
    for (auto [in, out] : {std::pair{-7, 0}, {130, 100}, {0, 0}, {55, 55}, {100, 100}}) {
        int v = in;
        ccRangeCheck100(v);
        EXPECT_EQ(v, out);
    }
    EXPECT_EQ(ccAlmostZero(0.0001, 0.001), 1);
    EXPECT_EQ(ccAlmostZero(0.001, 0.001), 0);
    EXPECT_EQ(ccAlmostZero(-0.0005, 0.001), 1);
    EXPECT_EQ(ccAlmostZero(0, 0), 1);
    EXPECT_FLOAT_EQ(ccCalcPan(512), 0.0f);
    EXPECT_FLOAT_EQ(ccCalcPan(0), -0.5f);
    // Pan is (x - 512) / 1024, so 256 gives -0.25.
    EXPECT_FLOAT_EQ(ccCalcPan(256), -0.25f);
    EXPECT_DOUBLE_EQ(ccGetMusicalNoteInScaleC(7), ccGetMusicalNote(12));
    EXPECT_DOUBLE_EQ(ccGetMusicalNote(12), 2.0);
    EXPECT_DOUBLE_EQ(ccGetMusicalNoteInScaleC(15), std::pow(2.0, 25 / 12.0));
}

using fwtest::GameTest;
TEST_F(GameTest, SecondsToGameUnits) {
    EXPECT_EQ(ccSecondsToGameUnits(3), 600);
}

}  // namespace

namespace {
TEST(NumericHelpers, StopChannelToleratesNoChannel) {
    // This test uses no fixture, so it has to pair the install with the shutdown at its end
    // itself.
    plat::InstallPlatform(plat::Backend::Null);
    EXPECT_EQ(ccStopChannel(nullptr), 0);
    auto channel = plat::AllocChannel();
    EXPECT_EQ(ccStopChannel(channel), 0);
    EXPECT_FALSE(plat::ChannelPlaying(channel));
    plat::ShutdownPlatform();
}
}  // namespace
