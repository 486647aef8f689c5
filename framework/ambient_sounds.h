// Background sounds played at random: at a fixed interval a percentage is drawn and,
// when it falls within the chance, one of the sounds is played through the game's
// channel pool.
#pragma once

#include <array>
#include <memory>

#include "platform/core/string.h"

class TGameSound;

class TAmbientSounds;
using TAmbientSoundsRef = std::shared_ptr<TAmbientSounds>;

class TAmbientSounds {
public:
    static constexpr int MAX_SOUNDS = 20;

    virtual ~TAmbientSounds() = default;

    // Percentage (0-100) of the draws that play a sound.
    int Chance = 0;
    // Ticks left until the next draw.
    float SoundCounter = 0;
    // Ticks between two draws.
    int SoundCounterMax = 0;
    std::array<std::shared_ptr<TGameSound>, MAX_SOUNDS> Sounds{};
    // Slots in use: 0 .. TotalSounds - 1.
    int TotalSounds = 0;

    // Into the next slot; a sound beyond the MAX_SOUNDS slots is not taken (0 is
    // returned either way).
    virtual int AddSound(const std::shared_ptr<TGameSound>& sound);
    // The sounds prefix + 0 + suffix .. prefix + (count - 1) + suffix; a missing file
    // is fatal.
    virtual int Fill(const String& prefix, int count, const String& suffix);
    // interval in milliseconds, chance in percent.
    virtual int Init(int interval, int chance);
    // Releases the sounds; TotalSounds is left as it is.
    virtual int Kill();
    // One tick. The overshoot of the interval is kept, so the draws stay on a regular
    // grid. A draw that picks an empty slot plays nothing.
    virtual int Manage();
};
