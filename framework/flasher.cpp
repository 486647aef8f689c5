/*
 * Counts times down in ticks. TFlasher runs two counters, one for the whole effect and one for the
 * current on or off stretch; TCounter has one and reports its end a single time. The owner must
 * call Manage each tick, and Game must exist when a timer is created, because the conversion from
 * milliseconds reads it.
 */
#include "framework/flasher.h"

#include "framework/channels.h"
#include "framework/game.h"
#include "framework/logic_clock.h"

namespace {
float Ticks(int ms) {
    return plat::Deref(Game).CalcAnimLength(ms);
}
}  // namespace

TFlasherRef TFlasher::Create(int length, int on, int off, int delay) {
    auto f = std::make_shared<TFlasher>();
    f->AnimCounter = Ticks(length);
    f->OnLength = static_cast<int>(Ticks(on));
    f->OffLength = static_cast<int>(Ticks(off));
    f->FlashCounter = static_cast<float>(f->OnLength);
    // A length of 100 ticks with a delay of 20 gives 80, so the first stretch starts counting once
    // 80 ticks are left.
    f->DelayEnd = static_cast<int>(f->AnimCounter - Ticks(delay));
    return f;
}

int TFlasher::Manage() {
    if (AnimCounter > 0) {
        AnimCounter -= Delta;
        if (AnimCounter > 0) {
            if (AnimCounter <= static_cast<float>(DelayEnd)) {
                FlashCounter -= Delta;
                // The part of the tick that passed below 0 is dropped.
                if (FlashCounter < 0) {
                    if (FlashState == 0) {
                        FlashState = 1;
                        FlashCounter = static_cast<float>(OnLength);
                        PlayFlashSound();
                    } else {
                        FlashState = 0;
                        FlashCounter = static_cast<float>(OffLength);
                    }
                }
            }
        } else {
            // Set to exactly 0 because the return below tests for equality, and an overshoot would
            // leave it negative.
            AnimCounter = 0;
        }
    }
    return AnimCounter == 0 ? 1 : 0;
}

int TFlasher::PlayFlashSound() {
    if (FlashSound && Game && Game->Channels)
        Game->Channels->PlayGameSound(FlashSound, nullptr, 1.0f, 0.0f);
    return 0;
}

int TFlasher::SetToOff() {
    FlashCounter = static_cast<float>(OffLength);
    FlashState = 0;
    return 0;
}

int TCounter::Activate() {
    Counter = static_cast<float>(CounterLength);
    Active = 1;
    return 0;
}

TCounterRef TCounter::Create(int length, int activate) {
    auto c = std::make_shared<TCounter>();
    c->CounterLength = static_cast<int>(Ticks(length));
    if (activate != 0) c->Activate();
    return c;
}

float TCounter::GetRatio() {
    return CounterLength != 0 ? Counter / static_cast<float>(CounterLength) : 0.0f;
}

int TCounter::Manage() {
    if (Counter > 0) {
        Counter -= Delta;
        if (Counter <= 0) {
            Stop(1);
            return 1;
        }
    }
    return 0;
}

int TCounter::Stop(int reset) {
    // Stop(0) keeps the count, and Manage goes on lowering it, since it looks at Counter alone.
    if (reset != 0) Counter = 0;
    Active = 0;
    return 0;
}

TCounterRef TCounterList::AddNew(int length) {
    auto c = TCounter::Create(length, 1);
    AddLast(c);
    return c;
}

int TCounterList::Manage(int remove) {
    for (const auto& c : *this) {
        // A counter gives 1 only in the tick it ends, so one that finished while remove was 0 is
        // not removed later unless it is activated again.
        if (c && c->Manage() == 1 && remove != 0) Remove(c);
    }
    return 0;
}
