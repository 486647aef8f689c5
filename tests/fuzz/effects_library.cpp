// The effects library as the start-up loads it: "effects.eff" (a zip archive of
// DATA.XML and the shape pictures) through plat::LoadParticleEffects. A file either
// gives a library, or no library after the reader's alert, or the thrown "Error
// loading effects file!". The templates a library holds then run as the game runs
// them, in a manager with a fixed pool, for a few updates and a drawing.
#include "platform/graphics/graphics.h"
#include "platform/particles/particle_templates.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFolder scratch;
    static const bool ready = [] {
        fuzz::UseNullPlatform();
        FUZZ_CHECK(plat::OpenGraphics(640, 480));
        return true;
    }();
    (void)ready;
    scratch.Write("effects.eff", data, size);
    fuzz::ReaderMayFail([&] {
        const plat::ParticleTemplates templates =
            plat::LoadParticleEffects(plat::FromUtf8(scratch.Dir()));
        FUZZ_CHECK(templates.Complete() ==
                   (templates.library != nullptr && templates.fly && templates.end &&
                    templates.star && templates.trophy && templates.combo && templates.harvest));
        if (!templates.library) return;
        const auto manager = plat::CreateParticleManager(200);
        for (const auto& effect : {templates.fly, templates.end, templates.star, templates.trophy,
                                   templates.combo, templates.harvest}) {
            if (effect) manager->addeffect(plat::CopyEffect(effect, manager));
        }
        for (int update = 0; update < 12; ++update) manager->Update();
        manager->DrawParticles(0.5f);
        manager->ClearAll();
    });
    return 0;
}
