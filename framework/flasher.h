// Two small timers stepped by their owner once per logic tick: a flasher that
// switches a state on and off at fixed lengths for a total time (after an optional
// delay), and a counter that counts a time down once; and a list of counters.
//
// Times are given in milliseconds and turned into ticks when they are set; the
// counters then move by Delta per tick.
#pragma once

#include <memory>

#include "platform/core/list.h"

class TGameSound;

class TFlasher;
using TFlasherRef = std::shared_ptr<TFlasher>;

class TFlasher {
public:
    virtual ~TFlasher() = default;

    // Played each time the state switches on (not for the on state at the start).
    std::shared_ptr<TGameSound> FlashSound;
    int FlashState = 1;
    // Ticks left of the whole flashing; 0 once it is over.
    float AnimCounter = 0;
    // The flashing starts once AnimCounter has fallen to this.
    int DelayEnd = 0;
    // Ticks left of the current on or off stretch; a stretch ends only below 0.
    float FlashCounter = 0;
    int OnLength = 0;
    int OffLength = 0;

    static TFlasherRef Create(int length, int on, int off, int delay);
    // One tick; 1 once the flashing is over (the state stays as it was), else 0.
    virtual int Manage();
    // Through the game's channel pool, centred, at full volume; nothing without a
    // sound or a pool.
    virtual int PlayFlashSound();
    // An off stretch starts now.
    virtual int SetToOff();
};

class TCounter;
using TCounterRef = std::shared_ptr<TCounter>;

class TCounter {
public:
    virtual ~TCounter() = default;

    // For the owner only: Manage does not read it.
    int Active = 0;
    float Counter = 0;
    int CounterLength = 1000;

    virtual int Activate();
    static TCounterRef Create(int length, int activate);
    // 1 at the start, falling to 0; 0 for a length under one tick.
    virtual float GetRatio();
    // 1 in the tick the count runs out (Counter 0, Active 0), else 0.
    virtual int Manage();
    virtual int Stop(int reset);
};

class TCounterList : public plat::TList<TCounter> {
public:
    virtual ~TCounterList() = default;

    // A started counter, appended at the end.
    virtual TCounterRef AddNew(int length);
    // Steps every counter; with remove non-zero the ones that finish now leave the list.
    virtual int Manage(int remove);
};
