#include "studio/sound_catalogue.h"

#include <string>

#include "resources/sound_catalogue_data.h"

int LoadSounds(const SoundCatalogueSteps& steps) {
    auto step = [&] {
        if (steps.sectionDone) steps.sectionDone();
    };
    int section = res::kSoundCatalogue.front().section;
    for (const auto& entry : res::kSoundCatalogue) {
        if (entry.section != section) {
            step();
            section = entry.section;
        }
        if (steps.load) steps.load(plat::FromUtf8(std::string(entry.name)), entry.loops ? 1 : 0);
    }
    step();
    return 0;
}
