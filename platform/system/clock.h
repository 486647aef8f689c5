// The millisecond clock and sleep. Tests install a FakeClock to step time by hand.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, as the runtime's 32-bit MilliSecs.
    virtual int MilliSecs() = 0;
    virtual void Delay(int ms) = 0;
};

}  // namespace plat
