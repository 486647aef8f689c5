/*
 * Tests the millisecond counter, delays and date texts, on a fake clock for exact values and on
 * the real one for loose bounds. The fixture installs the Null platform before each test and shuts
 * it down after; tests then put a fake clock in place, and the free functions read from it. Tests
 * of the formatters and of a directly created clock need no installed platform.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/services.h"
#include "platform/system/clock.h"
#include "platform/system/fake_clock.h"

using plat::LocalDateTime;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }
};

TEST_F(ClockTest, FakeClockStepsOnlyWhenTold) {
    plat::FakeClock& clock = plat::InstallFakeClock(1000);
    EXPECT_EQ(plat::MilliSecs(), 1000);
    EXPECT_EQ(plat::MilliSecs(), 1000);
    clock.Advance(5);
    EXPECT_EQ(plat::MilliSecs(), 1005);
    clock.Set(-20);
    EXPECT_EQ(plat::MilliSecs(), -20);
    clock.Advance(-5);
    EXPECT_EQ(plat::MilliSecs(), -25);
}

TEST_F(ClockTest, FakeClockWrapsLikeA32BitCounter) {
    plat::FakeClock& clock = plat::InstallFakeClock(2147483647);
    clock.Advance(1);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(plat::MilliSecs(), -2147483647 - 1);
    // Differences across the wrap still give the elapsed time.
    const int before = plat::MilliSecs();
    // Steps back over the wrap to 2147483645, then forward over it again to -2147483641, which is
    // 7 past the saved time.
    clock.Advance(-3);
    clock.Advance(10);
    // Unsigned subtraction works modulo 2^32, so it gives the elapsed time on either side of the
    // wrap, where a signed one could overflow.
    EXPECT_EQ(
        static_cast<int>(static_cast<unsigned>(plat::MilliSecs()) - static_cast<unsigned>(before)),
        7);
}

TEST_F(ClockTest, FakeDelayRecordsAndAdvances) {
    plat::FakeClock& clock = plat::InstallFakeClock(0);
    plat::Delay(16);
    plat::Delay(0);
    plat::Delay(-4);
    plat::Delay(1);
    EXPECT_EQ(clock.Delays(), (std::vector<int>{16, 0, -4, 1}));
    EXPECT_EQ(plat::MilliSecs(), 17);  // zero and negative waits do not move time
}

TEST_F(ClockTest, RealClockIsMonotonicAndDelayWaits) {
    auto clock = plat::CreateClock(plat::Backend::Real);
    const auto start = std::chrono::steady_clock::now();
    const int a = clock->MilliSecs();
    clock->Delay(20);
    const int b = clock->MilliSecs();
    const auto waited = std::chrono::steady_clock::now() - start;
    // Measured with the standard steady clock, so the wait is not judged by the clock under test.
    EXPECT_GE(waited, std::chrono::milliseconds(20));
    const int elapsed = static_cast<int>(static_cast<unsigned>(b) - static_cast<unsigned>(a));
    EXPECT_GE(elapsed, 20);
    // The wide limit leaves room for a busy machine but still catches a wrong unit.
    EXPECT_LT(elapsed, 2000);
    clock->Delay(0);
    clock->Delay(-100);  // must return at once
}

TEST(ClockFormat, DateAndTimeTexts) {
    struct Case {
        LocalDateTime t;
        const char16_t* date;
        const char16_t* time;
    };
    const Case cases[] = {
        {{2026, 12, 14, 9, 7, 3}, u"14 Dec 2026", u"09:07:03"},
        {{2026, 12, 16, 22, 16, 5}, u"16 Dec 2026", u"22:16:05"},
        {{2027, 1, 5, 0, 0, 0}, u"05 Jan 2027", u"00:00:00"},
        {{999, 2, 28, 23, 59, 59}, u"28 Feb 0999", u"23:59:59"},
        {{2024, 5, 31, 12, 30, 45}, u"31 May 2024", u"12:30:45"},
        {{2024, 9, 1, 1, 2, 3}, u"01 Sep 2024", u"01:02:03"},
        {{2024, 13, 1, 1, 2, 3}, u"01 ??? 2024", u"01:02:03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::FormatClockDate(c.t), c.date);
        EXPECT_EQ(plat::FormatClockTime(c.t), c.time);
    }
    // All twelve month names, in English.
    const char16_t* months[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (int m = 1; m <= 12; ++m) {
        // The month's three letters follow the two-digit day and a space, hence offset 3.
        EXPECT_EQ(plat::FormatClockDate({2026, m, 10, 0, 0, 0}).substr(3, 3), months[m - 1]);
    }
}

TEST_F(ClockTest, CurrentDateAndTimeReadTheInstalledClock) {
    plat::FakeClock& clock = plat::InstallFakeClock();
    clock.SetLocalNow({2026, 12, 16, 22, 16, 5});
    EXPECT_EQ(plat::CurrentDate(), u"16 Dec 2026");
    EXPECT_EQ(plat::CurrentTime(), u"22:16:05");
}

TEST(ClockReal, LocalNowIsPlausible) {
    auto clock = plat::CreateClock(plat::Backend::Real);
    const LocalDateTime t = clock->LocalNow();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_LE(t.hour, 23);
    EXPECT_LE(t.minute, 59);
    // 60 is allowed because a leap second can be reported that way.
    EXPECT_LE(t.second, 60);
    EXPECT_EQ(plat::FormatClockDate(t).size(), 11u);
    EXPECT_EQ(plat::FormatClockTime(t).size(), 8u);
}

}  // namespace
