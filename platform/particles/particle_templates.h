// Loading the game's effects library and taking its six effect templates.
#pragma once

#include "platform/particles/effects_library.h"
#include "platform/particles/particle_manager.h"

namespace plat {

struct ParticleTemplates {
    EffectsLibraryPtr library;
    EffectPtr fly;      // "Fly": products flying to the carry bar and into the barn
    EffectPtr end;      // "End": the round-end burst
    EffectPtr star;     // "Star": the score count-up
    EffectPtr trophy;   // "Trophy": a trophy won
    EffectPtr combo;    // "Combo": the combo bonus
    EffectPtr harvest;  // "Harvest": harvested goods flying to an order

    // True when the library loaded and holds all six templates. The game must not
    // run without them.
    bool Complete() const;
    // What is wrong when not complete: "no effects library", or the missing names.
    String Problem() const;
};

// Reads resourcesPath + "effects.eff" from disk with compiling on, takes the six
// top-level effects "Fly", "End", "Star", "Trophy", "Combo" and "Harvest", and sets
// the update frequency to 240 updates a second. The reader's alerts and its thrown
// error (an unreadable file) are those of LoadEffects.
ParticleTemplates LoadParticleEffects(const String& resourcesPath);

}  // namespace plat
