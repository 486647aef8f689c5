#include <time.h>

#include <array>
#include <cstdio>

#include "platform/services.h"
#include "platform/system/clock.h"
#include "platform/system/fake_clock.h"
#include "platform/system/monotonic.h"

namespace plat {

int MonotonicMilliSecs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Unsigned arithmetic: the count wraps in 32 bits like the runtime's clock.
    std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                       static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

namespace {

class SystemClock final : public Clock {
public:
    int MilliSecs() override { return MonotonicMilliSecs(); }

    void Delay(int ms) override {
        if (ms <= 0) return;
        timespec req{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
        timespec rem{};
        // Signals (SDL's timers, a debugger) must not cut a frame's wait short.
        while (nanosleep(&req, &rem) != 0) req = rem;
    }

    LocalDateTime LocalNow() override {
        time_t now = time(nullptr);
        tm parts{};
        if (localtime_r(&now, &parts) == nullptr) return {};
        return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour,        parts.tm_min,     parts.tm_sec};
    }
};

}  // namespace

std::unique_ptr<Clock> CreateClock(Backend) {
    // Time is not a device: the null back end reads the same system clock, and tests
    // that need control install a FakeClock.
    return std::make_unique<SystemClock>();
}

void FakeClock::Delay(int ms) {
    delays_.push_back(ms);
    if (ms > 0) Advance(ms);
}

FakeClock& InstallFakeClock(int startMs) {
    auto clock = std::make_unique<FakeClock>(startMs);
    FakeClock& ref = *clock;
    Platform().clock = std::move(clock);
    return ref;
}

String FormatClockDate(const LocalDateTime& t) {
    // English abbreviations whatever the locale: the date class reads them back.
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* month = (t.month >= 1 && t.month <= 12) ? kMonths[t.month - 1] : "???";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", t.day, month, t.year);
    return FromUtf8(buf);
}

String FormatClockTime(const LocalDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return FromUtf8(buf);
}

int MilliSecs() {
    return Platform().clock->MilliSecs();
}
void Delay(int ms) {
    Platform().clock->Delay(ms);
}
String CurrentDate() {
    return FormatClockDate(Platform().clock->LocalNow());
}
String CurrentTime() {
    return FormatClockTime(Platform().clock->LocalNow());
}

}  // namespace plat
