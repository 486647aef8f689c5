/*
 * Hands each catalogue entry's name and loop flag to the caller's load callback, then calls
 * sectionDone once more after the walk; either callback may be left empty.
 */
#include "studio/sound_catalogue.h"

#include <string>

#include "resources/sound_catalogue_data.h"
#include "studio/catalogue_sections.h"

int LoadSounds(const SoundCatalogueSteps& steps) {
    auto step = [&] {
        if (steps.sectionDone) steps.sectionDone();
    };
    WalkCatalogueSections(
        res::kSoundCatalogue,
        [&](const res::SoundEntry& entry) {
            if (steps.load)
                steps.load(plat::FromUtf8(std::string(entry.name)), entry.loops ? 1 : 0);
        },
        step);
    step();
    return 0;
}
