/*
 * Pins down the edge cases of the free helper functions: rounding, circle tests, random ranges,
 * number formatting, list joining and folder lookup. These tests call the helpers directly and
 * need no fixture; only the last one installs the null platform, because it reads back the lines
 * that were printed to the recorded system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/utilities.h"

namespace {

TEST(Utilities, Rounding) {
    // ccRound sends halves upwards, so -2.5 gives -2, whereas ccRoundFloat below sends them away
    // from zero, so -0.5 gives -1.
    for (auto [in, out] : {std::pair{2.5f, 3}, {-2.5f, -2}, {1.49f, 1}, {-1.5f, -1}}) {
        EXPECT_EQ(ccRound(in), out) << in;
    }
    struct Case {
        float value;
        int places;
        float result;
    };
    for (const Case c : {Case{2.675f, 2, 2.68f}, Case{-2.675f, 2, -2.68f}, Case{1.25f, 1, 1.3f},
                         Case{0.5f, 0, 1.0f}, Case{-0.5f, 0, -1.0f}, Case{123.456f, 1, 123.5f}}) {
        EXPECT_FLOAT_EQ(ccRoundFloat(c.value, c.places), c.result) << c.value;
    }
    EXPECT_FALSE(std::isnan(ccRoundFloat(1.5f, -1)));
}

TEST(Utilities, DistancesAndCircles) {
    EXPECT_DOUBLE_EQ(ccPointToPointDist(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(ccCircleHalfWidthAtY(5, 3), 4.0);
    EXPECT_EQ(ccCircleLineIntersect2(0, 0, 10, 0, 5, 3, 4), 1);
    // Touching is not a hit: the centre is 3 from the line and the radius is 3. In the next case
    // the centre is 5 beyond the segment's start, out of reach of radius 4. The last segment has
    // no length and is treated as a point.
    EXPECT_EQ(ccCircleLineIntersect2(0, 0, 10, 0, 5, 3, 3), 0);
    EXPECT_EQ(ccCircleLineIntersect2(0, 0, 10, 0, -5, 0, 4), 0);
    EXPECT_EQ(ccCircleLineIntersect2(1, 1, 1, 1, 1, 2, 2), 1);
}

TEST(Utilities, FastRandomStaysInRange) {
    ccFastRandSeed(7);
    for (int i = 0; i < 500; ++i) {
        const int v = ccFastRand(1, 6);
        ASSERT_GE(v, 1);
        // Both ends of the range are inclusive.
        ASSERT_LE(v, 6);
        ASSERT_EQ(ccFastRand(5, 5), 5);
    }
    EXPECT_EQ(ccFastRand(5, 4), 5);  // empty range: no division by zero
}

TEST(Utilities, FormatNumber) {
    struct Case {
        double value;
        int decimals, step, width;
        const char* text;
    };
    // Decimals are cut, not rounded: 999.999 gives 999.99. The width covers only the whole part
    // with its commas, so width 8 gives "   1,234" and then ".50". A number that is too wide
    // becomes "Error", right-aligned in the full length (5 + 1 + 2 = 8) and cut from the left when
    // that is shorter, as in "ror".
    const Case cases[] = {
        {1234567.891, 2, 3, 0, "1,234,567.89"},
        {1234567.891, 0, 3, 0, "1,234,567"},
        {2.675, 2, 0, 0, "2.67"},
        {1234.5, 2, 3, 8, "   1,234.50"},
        {1234567, 2, 3, 5, "   Error"},
        {1234567, 0, 3, 3, "ror"},
        {1e17, 2, 3, 0, "1.00"},
        {999.999, 2, 3, 0, "999.99"},
        {12, 0, 0, 4, "  12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::ToUtf8(ccFormatNumber(c.value, c.decimals, c.step, c.width)), c.text)
            << c.value << " " << c.decimals << " " << c.step << " " << c.width;
    }
    // Decimals beyond the digits written are filled with blanks.
    EXPECT_EQ(ccFormatNumber(0.5, 20, 0, 0).size(), 22u);
}

TEST(Utilities, AddLists) {
    plat::TList<int> dest, source;
    dest.AddLast(plat::New<int>(0));
    EXPECT_EQ(ccAddLists(&dest, &source), 0);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(ccAddLists<int>(nullptr, &source), 0);
    for (int i = 1; i <= 3; ++i) source.AddLast(plat::New<int>(i));
    source.AddLast(nullptr);
    EXPECT_EQ(ccAddLists(&dest, &source), 1);
    // The null entry is skipped, giving 1 + 3 values. The lists then share the same objects, and
    // the source keeps its own four entries.
    ASSERT_EQ(dest.Count(), 4u);
    EXPECT_EQ(*dest.ValueAtIndex(3), 3);
    EXPECT_EQ(dest.ValueAtIndex(1), source.First());
    EXPECT_EQ(source.Count(), 4u);
}

TEST(Utilities, FoldersFollowXdgAndStubsAreEmpty) {
    ::setenv("XDG_DATA_HOME", "/tmp/bwd-fw-xdg", 1);
    EXPECT_EQ(ccGetMacProfileUserDataFolder(), u"/tmp/bwd-fw-xdg");
    EXPECT_EQ(ccGetSharedUserDataFolder(), u"/tmp/bwd-fw-xdg");
    EXPECT_EQ(ccGetDirectXVersion(), u"");
    EXPECT_EQ(ccGetVersionString(), u"");
    EXPECT_EQ(ccEnableMinimize(5), 0);
}

}  // namespace

#include "platform/services.h"
#include "platform/system/recording_system.h"

namespace {
TEST(Utilities, PrintGraphicsModes) {
    plat::InstallPlatform(plat::Backend::Null);
    ccPrintGraphicsModes();
    // The count is asserted first, since indexing an empty list would be undefined.
    ASSERT_EQ(plat::RecordedSystem()->Lines().size(), 1u);
    EXPECT_EQ(plat::RecordedSystem()->Lines()[0], u"0 Width: 1024 Height: 768 Depth: 32 Hertz: 60");
    plat::ShutdownPlatform();
}
}  // namespace
