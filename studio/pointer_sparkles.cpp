/*
 * Counts down in the pointer's own SparkleCounter and, each time it runs out, adds one particle of
 * random place, spin, size and colour to the pointer's list.
 */
#include "studio/pointer_sparkles.h"

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/records.h"
#include "platform/system/random.h"

TGameImageRef PointerParticle;

namespace {
float RandomFloat(float lo, float hi) {
    return static_cast<float>(plat::Rnd(lo, hi));
}
}  // namespace

TParticleRef PointerParticleMake(float x, float y, const TGameImageRef& picture) {
    TMousePointer& mouse = *Game->Mouse;
    const int spin = plat::Rand(0, 1) == 0 ? -1 : 1;
    const float scale = RandomFloat(0.2f, 0.5f);
    const float spinSpeed = RandomFloat(0.2f, 0.5f);
    const float dx = RandomFloat(-0.05f, 0.05f);
    if (!mouse.ParticleList) return {};
    return mouse.ParticleList->AddNew(static_cast<int>(x), static_cast<int>(y), picture, dx, 0.0f,
                                      0.0016f, 1000.0f, 1, spin, spinSpeed, scale, 0.0f, 0, 0);
}

int PointerParticles() {
    TMousePointer& mouse = *Game->Mouse;
    // With a SparkleLength of 4, a counter that falls to -0.5 restarts at 3.5. One call makes at
    // most one sparkle, so after a long Delta the counter can stay below 0 and the next call makes
    // another.
    mouse.SparkleCounter -= Delta;
    if (mouse.SparkleCounter > 0) return 0;
    // What is left below 0 carries over, so the rhythm stays one every SparkleLength.
    mouse.SparkleCounter += static_cast<float>(mouse.SparkleLength);
    // The pointer picture must be at least 26 pixels high and 21 wide, or the upper bound drops
    // below the lower one.
    const int y = mouse.y + plat::Rand(1, mouse.h - 25) - 5;
    const int x = mouse.x + plat::Rand(1, mouse.w - 20) - 5;
    TParticleRef sparkle =
        PointerParticleMake(static_cast<float>(x), static_cast<float>(y), PointerParticle);
    if (!sparkle) return 0;
    const int b = plat::Rand(100, 255);
    const int g = plat::Rand(100, 255);
    const int r = plat::Rand(100, 255);
    sparkle->Color = TColor::Create(r, g, b, 1.0f);
    sparkle->SetFade(200, 300, 1000);
    return 0;
}
