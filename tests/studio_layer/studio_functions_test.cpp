/*
 * Checks the studio's free helper functions one by one: money and clock texts, text splitting and
 * trimming, line placement, triangle, distance, angle and percentage arithmetic, and the
 * installation page. Most tests are tables of input and expected result, with the rounding and
 * edge cases that callers may rely on. The clock and web page tests also use the fake clock, the
 * recording system and the globals set up by the shared fixture, so they need its SetUp to have
 * run.
 */
#include <cmath>

#include "platform/graphics/graphics.h"
#include "platform/system/recording_system.h"
#include "studio/geometry.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"
#include "studio_fixture.h"

namespace {

class StudioFunctionsTest : public studiotest::StudioTest {};

// The sign goes before the dollar sign. INT32_MIN is the edge: its positive counterpart,
// 2147483648, does not fit in an int, so simply negating the amount would overflow.
TEST_F(StudioFunctionsTest, MoneyGroupsDigitsInThrees) {
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"$0"},
        {999, u"$999"},
        {1000, u"$1,000"},
        {100000, u"$100,000"},
        {1000000, u"$1,000,000"},
        {1234567, u"$1,234,567"},
        {-1234, u"-$1,234"},
        {INT32_MIN, u"-$2,147,483,648"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(zqGetMoneyString(amount), text) << amount;
}

// 307000 ms is 307 seconds, 5 * 60 + 7, so 05:07. Minutes have two digits only: 6000000 ms is 100
// minutes and shows as 00:00.
TEST_F(StudioFunctionsTest, ClockTextShowsTwoDigitsEach) {
    const std::pair<int, const char16_t*> cases[] = {
        {150000, u"02:30"}, {59999, u"00:59"},  {60000, u"01:00"},
        {0, u"00:00"},      {307000, u"05:07"}, {6000000, u"00:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(zqTimeGetString(ms), text) << ms;
}

TEST_F(StudioFunctionsTest, StopClockRemembersTheMillisecondClock) {
    clock->Set(123456);
    zqTimeStopClock();
    EXPECT_EQ(TimeClockStopValue, 123456);
    // The stop value is a global that the shared TearDown does not reset, so it is put back here.
    TimeClockStopValue = 0;
}

TEST_F(StudioFunctionsTest, InstallationPageOnlyWithTheFlag) {
    auto* system = plat::RecordedSystem();
    ASSERT_NE(system, nullptr);
    zqOpenInstallationUrl(0);
    EXPECT_TRUE(system->Urls().empty());
    zqOpenInstallationUrl(1);
    ASSERT_EQ(system->Urls().size(), 1u);
    const std::string url = plat::ToUtf8(system->Urls()[0]);
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(url.ends_with("/data/pages/getstarted.html?id=QB")) << url;
}

TEST_F(StudioFunctionsTest, InstallationPageLeavesFullScreenFirst) {
    for (int fullScreen : {0, 1}) {
        ASSERT_TRUE(plat::OpenGraphics(1024, 768, fullScreen != 0 ? 32 : 0));
        Game->FullScreen = fullScreen;
        zqOpenInstallationUrl(1);
        EXPECT_EQ(plat::GraphicsOpen(), fullScreen == 0) << fullScreen;
        plat::EndGraphics();
    }
}

// A separator ends a field, so one at the very end adds nothing: ",," gives two empty fields, not
// three. Spaces and \r stay in the fields. The '=' splitter cuts at every '=', unlike the
// completed-levels file, where only the first one counts.
TEST_F(StudioFunctionsTest, SplittersKeepEmptyFieldsButNoTrailingOne) {
    using Parts = StringArray;
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u"a,,b"), (Parts{u"a", u"", u"b"}));
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u"a,b,"), (Parts{u"a", u"b"}));
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u",a"), (Parts{u"", u"a"}));
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u""), Parts{});
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u",,"), (Parts{u"", u""}));
    EXPECT_EQ(zqSplitCommaSeperatedStringIntoLines(u" a , b\r"), (Parts{u" a ", u" b\r"}));
    EXPECT_EQ(zqSplitEqualSeperatedStringIntoLines(u"KEY=a=b"), (Parts{u"KEY", u"a", u"b"}));
    EXPECT_EQ(zqSplitMinusSeperatedStringIntoLines(u"1-2-"), (Parts{u"1", u"2"}));
    EXPECT_EQ(zqSplitMinusSeperatedStringIntoLines(u"1,2"), (Parts{u"1,2"}));
}

// Only ASCII letters and digits count: 95 is the underscore and 233 an accented letter. A text of
// zeros trims to nothing, not to "0", and a leading space stops the trimming. zqTrimNewline drops
// line breaks inside the text as well as blanks around it.
TEST_F(StudioFunctionsTest, SmallStringCleaners) {
    EXPECT_EQ(zqIsAlphaNum('a'), 1);
    EXPECT_EQ(zqIsAlphaNum('Z'), 1);
    EXPECT_EQ(zqIsAlphaNum('0'), 1);
    EXPECT_EQ(zqIsAlphaNum(95), 0);
    EXPECT_EQ(zqIsAlphaNum(233), 0);
    EXPECT_EQ(zqTrimLeadingZeros(u"000120"), u"120");
    EXPECT_EQ(zqTrimLeadingZeros(u"000"), u"");
    EXPECT_EQ(zqTrimLeadingZeros(u" 012"), u" 012");
    EXPECT_EQ(zqTrimNewline(u"  ab\ncd\ref \t"), u"abcdef");
}

// Lines are 25 apart. Bottom alignment moves the first line up by the full height of the others,
// 100 - 2 * 25 = 50, and centring by half of it. With two lines that half is 12, hence 88.
TEST_F(StudioFunctionsTest, FirstLineOfAMultiLineText) {
    EXPECT_EQ(zqFirstLineY(100.0f, 3, 1, 0), 50);   // bottom-aligned: 50, 75, 100
    EXPECT_EQ(zqFirstLineY(100.0f, 3, 0, 25), 75);  // centred: 75, 100, 125
    EXPECT_EQ(zqFirstLineY(100.0f, 2, 0, 25), 88);  // 25 / 2 in whole numbers
    EXPECT_EQ(zqFirstLineY(100.7f, 3, 0, 0), 100);
    EXPECT_EQ(zqFirstLineY(100.0f, 3, 1, 25), 50);  // bottom alignment wins
}

// Points on an edge or a corner are outside, and the order of the corners does not matter. The
// last three points lie on a triangle whose corners form one line, which encloses nothing.
TEST_F(StudioFunctionsTest, TriangleInsideIsStrict) {
    EXPECT_EQ(zqIsInTriangle(1, 1, 0, 0, 4, 0, 0, 4), 1);
    EXPECT_EQ(zqIsInTriangle(1, 1, 0, 0, 0, 4, 4, 0), 1);
    EXPECT_EQ(zqIsInTriangle(2, 0, 0, 0, 4, 0, 0, 4), 0);
    EXPECT_EQ(zqIsInTriangle(0, 0, 0, 0, 4, 0, 0, 4), 0);
    EXPECT_EQ(zqIsInTriangle(5, 5, 0, 0, 4, 0, 0, 4), 0);
    for (float p : {0.5f, 1.0f, 1.5f}) EXPECT_EQ(zqIsInTriangle(p, p, 0, 0, 1, 1, 2, 2), 0);
}

// Distances cut each coordinate to a whole number first: 10.7 and 0.2 become 10 and 0, so the
// result is exactly 10.
TEST_F(StudioFunctionsTest, DistanceAngleAndPercentages) {
    EXPECT_EQ(zqGetDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(zqGetDistance(10.7f, 5, 0.2f, 5), 10.0);
    EXPECT_EQ(zqGetDistance(0, 0, 1.9f, 1.9f), std::sqrt(2.0));
    EXPECT_EQ(zqGetDistance(0, 0, 0.5f, 0), 0.0);

    EXPECT_EQ(zqWrapAngle(1080), 360.0f);
    EXPECT_EQ(zqWrapAngle(-1080), -360.0f);
    EXPECT_EQ(zqWrapAngle(359.5f), 359.5f);
    EXPECT_EQ(zqWrapAngle(725), 5.0f);
    EXPECT_EQ(zqWrapAngle(-725), -5.0f);
    // Floats of this size are 262144 apart, so subtracting 360 again and again would never change
    // the value.
    EXPECT_LE(std::fabs(zqWrapAngle(3e12f)), 360.0f);  // ends instead of looping for ever

    EXPECT_EQ(zqGetPercentageValue(10, 50), 5);
    EXPECT_EQ(zqGetPercentageValue(33, 3), 0);
    // 29 / 100 * 100 in doubles comes out just below 29, and cutting that would give 28.
    EXPECT_EQ(zqGetPercentageValue(29, 100), 29);
    EXPECT_EQ(zqGetPercentageValue(-10, 15), -1);
    // The second number as a percentage of the first: 25 of 200 is 12.5, cut to 12. A first number
    // of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(zqGetPercentageOfValueInValue(200, 25), 12);
    EXPECT_EQ(zqGetPercentageOfValueInValue(3, 1), 33);
    EXPECT_EQ(zqGetPercentageOfValueInValue(2, 3), 150);
    EXPECT_EQ(zqGetPercentageOfValueInValue(0, 3), 0);
}

}  // namespace
