/*
 * Keeps a capped list of sounds and counts down in logic ticks; at each expiry Manage draws a
 * percentage and, on success, plays a randomly picked slot. Init sets the interval and chance and
 * loads a full countdown, so the first draw comes one whole interval later.
 */
#include "framework/ambient_sounds.h"

#include "framework/channels.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "platform/core/string_util.h"
#include "platform/system/random.h"

int TAmbientSounds::AddSound(const std::shared_ptr<TGameSound>& sound) {
    if (TotalSounds < 0 || TotalSounds >= MAX_SOUNDS) return 0;
    Sounds[static_cast<size_t>(TotalSounds)] = sound;
    ++TotalSounds;
    return 0;
}

int TAmbientSounds::Fill(const String& prefix, int count, const String& suffix) {
    for (int i = 0; i < count; ++i)
        AddSound(TGameSound::Create(prefix + plat::IntToString(i) + suffix, 0));
    return 0;
}

int TAmbientSounds::Init(int interval, int chance) {
    SoundCounterMax = static_cast<int>(plat::Deref(Game).CalcAnimLength(interval));
    SoundCounter = static_cast<float>(SoundCounterMax);
    Chance = chance;
    return 0;
}

int TAmbientSounds::Kill() {
    for (int i = 0; i < TotalSounds && i < MAX_SOUNDS; ++i) Sounds[static_cast<size_t>(i)].reset();
    return 0;
}

int TAmbientSounds::Manage() {
    SoundCounter -= Delta;
    if (SoundCounter > 0) return 0;
    // Adding the interval carries the overshoot over: with 100 ticks and a counter at -0.5, the
    // next wait is 99.5.
    SoundCounter += static_cast<float>(SoundCounterMax);
    // The lowest draw is 1, so a chance of 0 never plays.
    if (plat::Rand(1, 100) > Chance || TotalSounds <= 0) return 0;
    const int held = TotalSounds < MAX_SOUNDS ? TotalSounds : MAX_SOUNDS;
    const auto& sound = Sounds[static_cast<size_t>(plat::Rand(0, held - 1))];
    if (sound && Game && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0.0f);
    return 0;
}
