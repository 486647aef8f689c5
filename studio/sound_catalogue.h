// The sound catalogue: every sound effect of the game, loaded into the sound bank in
// its fixed order and three sections.
#pragma once

#include <functional>

#include "platform/core/string.h"

struct SoundCatalogueSteps {
    // Loads one file of the sound folder as catalogued (no extension: ".wav"); flags 1
    // for a sound that loops.
    std::function<void(const String& file, int flags)> load;
    // After each section (the loading bar's step).
    std::function<void()> sectionDone;
};

int LoadSounds(const SoundCatalogueSteps& steps);
