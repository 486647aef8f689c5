// The particle effects library "effects.eff": a zip holding "DATA.XML" (authored in
// content/effects.xml) and the particle shape pictures it names.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct EffectShape {
    std::string file;  // zip member name
    int width = 0, height = 0, frames = 1;
};

// The shapes the generator draws for the library.
std::vector<EffectShape> EffectShapes();

void WriteEffectsLibrary(const std::string& contentDir, const std::string& path);

}  // namespace gen
