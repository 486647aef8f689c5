// The seven bitmap fonts: FreeType-rendered glyph pictures (".bin", a PNG) with their
// descriptions (".fnt", the BMFont text layout the game's font reader takes).
#pragma once

#include <string>

namespace gen {

struct FontFiles {
    std::string regular;  // TrueType file for the plain fonts
    std::string bold;     // TrueType file for the bold ones
};

// Writes resources/<font>.bin and resources/<font>.fnt for every font into dataDir.
void WriteBitmapFonts(const FontFiles& files, const std::string& dataDir);

}  // namespace gen
