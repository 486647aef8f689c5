// Auto-repeat of a held mouse button or key: one answer at the press, nothing during
// an initial delay, then one answer per repeat delay while it stays held.
#pragma once

#include <memory>

// The timer both repeaters share. Lengths are milliseconds, counters logic ticks. The
// repeat counter counts whole ticks (each step takes Delta off and truncates), the
// initial delay counts in fractions.
class TRepeatTimer {
public:
    virtual ~TRepeatTimer() = default;

    int InitialDelayLength = 0;
    float InitialDelayCounter = 0;
    int DelayLength = 0;
    int DelayCounter = 0;
    int LastState = 0;

    virtual int ClearDelays();

protected:
    // One query: 0 nothing, 1 the press itself, 2 a repeat.
    int Step(bool held);
};

class TMouseRepeat : public TRepeatTimer {
public:
    static std::shared_ptr<TMouseRepeat> Create(int initialDelayMs, int repeatDelayMs);
    // Any of the three mouse buttons held counts. 0 no click, 1 the press, 2 a repeat.
    virtual int GetButton();
};

class TKeyRepeat : public TRepeatTimer {
public:
    static std::shared_ptr<TKeyRepeat> Create(int initialDelayMs, int repeatDelayMs);
    // 1 when the held key acts in this tick. Must be asked every tick for its key.
    virtual int GetKey(int key);
};
