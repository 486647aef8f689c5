// A hand-stepped clock for tests: time moves only when the test says so.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/clock.h"

namespace plat {

class FakeClock final : public Clock {
public:
    explicit FakeClock(int startMs = 0) : now_(static_cast<std::uint32_t>(startMs)) {}

    int MilliSecs() override { return static_cast<int>(now_); }
    // Records the request and moves time on by it instead of sleeping.
    void Delay(int ms) override;
    LocalDateTime LocalNow() override { return local_; }

    // Moves time on (or back, for a negative step), wrapping in 32 bits.
    void Advance(int ms) { now_ += static_cast<std::uint32_t>(ms); }
    void Set(int ms) { now_ = static_cast<std::uint32_t>(ms); }
    void SetLocalNow(const LocalDateTime& t) { local_ = t; }

    // Every Delay request in order, as asked (also zero and negative ones).
    const std::vector<int>& Delays() const { return delays_; }

private:
    std::uint32_t now_;
    LocalDateTime local_{2026, 12, 14, 9, 7, 3};
    std::vector<int> delays_;
};

// Replaces Platform().clock with a new FakeClock and returns it; the registry owns it.
FakeClock& InstallFakeClock(int startMs = 0);

}  // namespace plat
