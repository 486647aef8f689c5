// Families of pictures and their finished recipes. A family (the heroine, the cow, the
// customers...) is every picture of one made thing; once its art is done it is marked
// finished, and from then on each of its pictures must have its recipe: a picture of a
// finished family without one stops the generator instead of falling back to a first pass.
//
// A family registers itself from its own art file:
//
//   [[maybe_unused]] const bool kBarnRegistered = gen::RegisterFamily(MakeBarn());
//
// so adding one touches no shared table. The names are the family's own: the art files
// are compiled in unity batches, where two files' helpers of one name clash.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/canvas.h"

namespace gen {

struct PictureSources;

// The geometry a recipe draws into: a still is one frame of the canvas size.
struct PictureShape {
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 1;
    bool strip = false;
    // The authored sources the run reads (sizes, button recipes), for recipes that draw from
    // them; they outlive every job.
    const PictureSources* sources = nullptr;
};

using Recipe = std::function<void(Canvas&, const PictureShape&)>;

struct ArtFamily {
    std::string name;
    bool finished = false;
    // The generator's files (below tools/contentgen) that hold the family's recipes: a change
    // to one redraws the family's pictures and no others.
    std::vector<std::string> sources;
    // Members by lower-case name as the game registers them (strips with their ".png").
    std::vector<std::string> names;
    std::vector<std::string> prefixes;
    // Members allowed to carry words (captions, signs); every other member carries none.
    std::vector<std::string> wordy;
    std::map<std::string, Recipe> recipes;  // lower-case name -> recipe
    // Checks a member's size where code reads it; returns the fault, or empty when it fits.
    std::function<std::string(const std::string& lowerName, int width, int height)> sizeRule;
};

// Adds a family to the registry; throws when its name is taken. Returns true, for the
// registrar's constant.
bool RegisterFamily(ArtFamily family);
const std::vector<ArtFamily>& Families();
// The family a picture belongs to, or null. Throws when two families claim it.
const ArtFamily* FamilyOf(std::string_view lowerName);
bool CarriesWords(const ArtFamily& family, std::string_view lowerName);

// The style and canvas files every family's drawing goes through.
const std::vector<std::string>& SharedArtSources();

// Hashes of the recipe texts under the generator's source folder and the extra inputs given
// (buttons.txt): a family's own files with the shared style and the extra inputs, or, for
// pictures of no family, every file no family claims with them. Without a folder every hash
// is 0 (always redraw).
class RecipeHashes {
public:
    RecipeHashes(const std::string& sourceDir, const std::vector<std::string>& extraFiles);
    // The hash for a family by name; the empty name is the pictures of no family.
    std::uint64_t Of(const std::string& family) const;

private:
    std::map<std::string, std::uint64_t> byFamily_;
    std::uint64_t unclaimed_ = 0;
};

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace gen
