// The millisecond clock, sleep and the local date and time.
//
// The game reads time only through Platform().clock, so a test can install a
// FakeClock (platform/system/fake_clock.h) and step the main loop by hand.
#pragma once

#include <memory>

#include "platform/core/string.h"

namespace plat {

// A local calendar date and time of day, as the system clock gives them.
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start (the machine's boot for the real clock),
    // wrapping around in 32 bits like the runtime's MilliSecs.
    virtual int MilliSecs() = 0;
    // Sleeps for ms milliseconds; zero or negative returns at once.
    virtual void Delay(int ms) = 0;
    // The current local date and time.
    virtual LocalDateTime LocalNow() = 0;
};

// The clock's date text: day in two digits, English month abbreviation, four-digit
// year ("14 Dec 2026"). Independent of the machine's locale. A month outside 1..12
// gives "???" in its place.
String FormatClockDate(const LocalDateTime& t);
// The clock's time text: 24-hour "hh:mm:ss" ("09:07:03").
String FormatClockTime(const LocalDateTime& t);

// Shorthands that read Platform().clock.
int MilliSecs();
void Delay(int ms);
String CurrentDate();
String CurrentTime();

}  // namespace plat
