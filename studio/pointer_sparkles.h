// Small coloured sparkles that trail the pointer on the title screen, the options and
// high-score windows and the spell book. Those screens install PointerParticles as the
// pointer's per-tick hook and set PointerParticle; they empty the pointer's particle
// list before they take the hook away again.
#pragma once

#include "framework/game_image.h"
#include "framework/particles.h"

// The picture of one sparkle ("particle1" of the image bank).
extern TGameImageRef PointerParticle;

// One sparkle every SparkleLength ticks (the first at once) over the pointer picture.
int PointerParticles();
// Adds one sparkle at the point (cut to whole pixels) to the pointer's list.
TParticleRef PointerParticleMake(float x, float y, const TGameImageRef& picture);
