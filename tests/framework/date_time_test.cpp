/*
 * Checks TDateTime: writing dates by pattern, adding and subtracting units, day numbers and
 * weekdays, reading the clock and parsing text, then the month names in other languages. Most
 * tests build dates with Make and compare them as text through Fmt, so a failure shows the whole
 * date. Only the clock test needs the platform services, which it installs and shuts down itself.
 */
#include <gtest/gtest.h>

#include "framework/date_time.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"

namespace {

// Fields are stored unchecked: the tests below rely on being able to hold month 13 or 30 February.
TDateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    TDateTime t;
    t.Set_DateTimeSerial(y, mo, d, h, mi, s);
    return t;
}

String Fmt(const TDateTime& t) {
    return TDateTime::Get_String(t, u"YYYY-MM-DD HH:NN:SS");
}

TEST(DateTime, PatternLanguage) {
    const TDateTime t = Make(2026, 3, 5, 9, 7, 3);
    struct Case {
        String pattern, result;
    };
    // Only capital letters in runs of a known length are replaced. A run of another length, such
    // as a single Y or HHH, vanishes, while small letters pass through, so Mmmm gives the month
    // number 3 and then mmm.
    const Case cases[] = {
        {u"DDDD D MMMM YY", u"Thursday 5 March 26"},
        {u"DDD, MMM D YYYY H:N:S", u"Thu, Mar 5 2026 9:7:3"},
        {u"Y/M/D", u"/3/5"},
        {u"yyyy mm dd", u"yyyy mm dd"},
        {u"", u""},
        {u"YYYYY HHH", u" "},
        {u"Mmmm", u"3mmm"},
        {u"YYYy", u"y"},
        {u"YYYY-MM-DD HHNNSS screenshot.png", u"2026-03-05 090703 screenshot.png"},
        // A capital D in the text is a date letter too: names with one must keep it
        // outside the pattern.
        {u"Bramblewick Deza - YYYY-MM-DD HHNNSS screenshot.jpg",
         u"Bramblewick 5eza - 2026-03-05 090703 screenshot.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(TDateTime::Get_String(t, c.pattern), c.result);
    EXPECT_EQ(TDateTime::Get_String(Make(2026, 12, 31, 23, 59, 59), u"YYYY-MM-DD HHNNSS"),
              u"2026-12-31 235959");
    EXPECT_EQ(Fmt(*TDateTime::Add(u"S", 1, Make(2026, 12, 31, 23, 59, 59))),
              u"2027-01-01 00:00:00");
    // Month outside the table: the name forms give nothing.
    EXPECT_EQ(TDateTime::Get_String(Make(2026, 13, 1), u"MMM"), u"");
}

TEST(DateTime, WidthFormatting) {
    // The width pads with zeros on the left and otherwise keeps the last digits, which is how YY
    // gets 26 from 2026.
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(2026, 4), u"2026");
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(2026, 2), u"26");
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(5, 4), u"0005");
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(12345, 4), u"2345");
}

TEST(DateTime, Arithmetic) {
    struct Case {
        String unit;
        int amount;
        TDateTime from;
        String result;
    };
    // Days, hours and seconds carry through a day number: 22:00 plus 30 hours is 52 hours, two
    // days and 04:00. Even adding 0 days turns 30 February into 2 March. Months carry only into
    // the year and keep the day, so 31 January plus one month reads 31 February. An unknown unit,
    // such as a small y, changes nothing.
    const Case cases[] = {
        {u"M", 1, Make(2026, 11, 15), u"2026-12-15 00:00:00"},
        {u"M", 2, Make(2026, 11, 15), u"2027-01-15 00:00:00"},
        {u"M", 14, Make(2026, 11, 15), u"2028-01-15 00:00:00"},
        {u"H", 30, Make(2026, 3, 5, 22), u"2026-03-07 04:00:00"},
        {u"S", 3661, Make(2026, 3, 5, 23, 59), u"2026-03-06 01:00:01"},
        {u"D", 1, Make(2024, 2, 28), u"2024-02-29 00:00:00"},
        {u"D", 1, Make(2025, 2, 28), u"2025-03-01 00:00:00"},
        {u"D", 1, Make(2100, 2, 28), u"2100-02-29 00:00:00"},
        {u"D", -1, Make(2026, 3, 1), u"2026-02-28 00:00:00"},
        {u"D", 0, Make(2026, 2, 30), u"2026-03-02 00:00:00"},
        {u"Y", -1, Make(2026, 3, 1), u"2025-03-01 00:00:00"},
        {u"M", 1, Make(2026, 1, 31), u"2026-02-31 00:00:00"},
        {u"y", 5, Make(2026, 1, 1), u"2026-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        // Add must return a new date and leave its argument as it was.
        const TDateTime before = c.from;
        EXPECT_EQ(Fmt(*TDateTime::Add(c.unit, c.amount, c.from)), c.result)
            << plat::ToUtf8(c.unit) << c.amount;
        EXPECT_EQ(Fmt(c.from), Fmt(before));
    }
}

TEST(DateTime, DifferencesDayNumbersAndWeekdays) {
    const TDateTime a = Make(2026, 1, 1), b = Make(2027, 1, 1);
    EXPECT_EQ(TDateTime::Diff(u"D", a, b), 365);
    EXPECT_EQ(TDateTime::Diff(u"D", b, a), -365);
    // Diff counts the unit boundaries crossed, not full units elapsed: one second from 10:59:59 to
    // 11:00:00 is already one hour. Months likewise ignore the day.
    EXPECT_EQ(TDateTime::Diff(u"H", Make(2026, 1, 1, 10, 59, 59), Make(2026, 1, 1, 11)), 1);
    EXPECT_EQ(TDateTime::Diff(u"N", Make(2026, 1, 1, 10, 59, 59), Make(2026, 1, 1, 11)), 1);
    EXPECT_EQ(TDateTime::Diff(u"S", Make(2026, 1, 1, 10, 59, 59), Make(2026, 1, 2, 11)), 86401);
    EXPECT_EQ(TDateTime::Diff(u"M", Make(2025, 11, 30), Make(2026, 2, 1)), 3);
    EXPECT_EQ(TDateTime::Diff(u"x", a, b), 0);
    // Monday is 1 and Saturday 6.
    EXPECT_EQ(TDateTime::WeekDay(Make(2026, 12, 14)), 1);
    EXPECT_EQ(TDateTime::WeekDay(Make(2000, 1, 1)), 6);
    TDateTime back;
    TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(Make(2000, 1, 1)), back);
    EXPECT_EQ(Fmt(back), u"2000-01-01 00:00:00");
    EXPECT_EQ(TDateTime::Conv_Date2Julian(Make(2026, 3, 1)) -
                  TDateTime::Conv_Date2Julian(Make(2026, 2, 28)),
              1);
    EXPECT_LT(a.compare(b), 0);
    // Larger fields decide first: hour 5 beats hour 4 although its minutes and seconds are
    // smaller.
    EXPECT_EQ(Make(2026, 1, 1, 5).compare(Make(2026, 1, 1, 4, 59, 59)), 1);
}

TEST(DateTime, ReadsTheClockInEnglishWhateverTheLocale) {
    plat::InstallPlatform(plat::Backend::Null);
    auto& clock = plat::InstallFakeClock(0);
    // A fixed local time makes the result independent of the machine's clock and time zone.
    clock.SetLocalNow(plat::LocalDateTime{2026, 3, 5, 9, 7, 3});
    TDateTime now;
    now.Set_DateTimeCurrent();
    EXPECT_EQ(Fmt(now), u"2026-03-05 09:07:03");
    plat::ShutdownPlatform();

    TDateTime t;
    t.SetDateFromText(u"05 Xyz 2026");
    // An unknown month name falls back to January.
    EXPECT_EQ(t.Month, 1);
    t.SetDateFromText(u"14 Dec 2026");
    EXPECT_EQ(Fmt(t), u"2026-12-14 00:00:00");
}

TEST(DateTime, OtherLanguages) {
    // Month lookup ignores case but takes only the three-letter English form, so March gives an
    // empty string. The date functions swap the month word and keep day and year.
    EXPECT_EQ(ccMonthToGerman(u"mar"), u"M rz");
    EXPECT_EQ(ccMonthToGerman(u"MAR"), u"M rz");
    EXPECT_EQ(ccMonthToSpanish(u"March"), u"");
    EXPECT_EQ(ccCurrentDateToFrench(u"14 Dec 2026"), u"14 D c 2026");
    EXPECT_EQ(ccCurrentDateToGerman(u"14 Dec 2026"), u"14 Dez 2026");
    EXPECT_EQ(ccCurrentDateToSpanish(u"14 Dec 2026"), u"14 Dic 2026");
}

}  // namespace
