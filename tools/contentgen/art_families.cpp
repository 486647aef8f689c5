/*
 * Keeps the one list of art families, finds the family that owns a picture name, and boils the
 * recipe sources down to one hash per family. Art files call RegisterFamily from constants of
 * their own, so the list fills during static initialisation; RecipeHashes reads it as it stands
 * when constructed, so a family added later is missing from hashes already made. Hashes are
 * chained: the result for the shared files and extra inputs seeds that of each family, which lets
 * a style change reach them all.
 */
#include "tools/contentgen/art_families.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// A function-local static is built on the first call, so a registrar in another source file can
// run before this file's own globals are set up.
std::vector<ArtFamily>& Registry() {
    static std::vector<ArtFamily> families;
    return families;
}

bool Claims(const ArtFamily& f, std::string_view name) {
    if (std::find(f.names.begin(), f.names.end(), name) != f.names.end()) return true;
    return std::any_of(f.prefixes.begin(), f.prefixes.end(),
                       [&](const std::string& p) { return StartsWith(name, p); });
}

}  // namespace

bool RegisterFamily(ArtFamily family) {
    for (const ArtFamily& f : Registry()) {
        if (f.name == family.name) throw std::runtime_error("two art families named " + f.name);
    }
    // Growing the vector can move its elements, so a pointer obtained from FamilyOf may dangle
    // after another registration.
    Registry().push_back(std::move(family));
    return true;
}

const std::vector<ArtFamily>& Families() {
    return Registry();
}

const ArtFamily* FamilyOf(std::string_view lowerName) {
    const ArtFamily* found = nullptr;
    for (const ArtFamily& f : Registry()) {
        if (!Claims(f, lowerName)) continue;
        // The scan goes on after a match because a second claim must be found and reported, not
        // settled by registration order.
        if (found) {
            throw std::runtime_error("picture " + std::string(lowerName) +
                                     " is claimed by the families " + found->name + " and " +
                                     f.name);
        }
        found = &f;
    }
    return found;
}

bool CarriesWords(const ArtFamily& family, std::string_view lowerName) {
    return std::find(family.wordy.begin(), family.wordy.end(), lowerName) != family.wordy.end();
}

const std::vector<std::string>& SharedArtSources() {
    static const std::vector<std::string> shared = {"art_style.cpp", "art_style.h", "canvas.cpp",
                                                    "canvas.h"};
    return shared;
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

RecipeHashes::RecipeHashes(const std::string& dir, const std::vector<std::string>& extraFiles) {
    if (dir.empty()) return;
    auto hashFiles = [&](std::uint64_t h, const std::vector<std::string>& files) {
        for (const std::string& f : files) h = HashBytes(f + "\n" + ReadFile(dir + "/" + f), h);
        return h;
    };
    std::uint64_t shared = hashFiles(HashBytes("shared"), SharedArtSources());
    // The extra inputs (buttons.txt) hold what finished families draw too, such as the
    // buttons' captions and colours, so a change there redraws every family.
    for (const std::string& f : extraFiles) shared = HashBytes(ReadFile(f), shared);
    std::set<std::string> claimed(SharedArtSources().begin(), SharedArtSources().end());
    // Sources of the other stages draw no picture.
    for (const char* other :
         {"audio.cpp", "audio.h", "fonts.cpp", "fonts.h", "pages.cpp", "pages.h", "data_files.cpp",
          "data_files.h", "effects.cpp", "effects.h", "main.cpp", "contact_sheet.cpp"}) {
        claimed.insert(other);
    }
    for (const ArtFamily& f : Families()) {
        byFamily_[f.name] = hashFiles(HashBytes(f.name, shared), f.sources);
        claimed.insert(f.sources.begin(), f.sources.end());
    }
    std::vector<std::string> rest;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !claimed.count(name)) rest.push_back(name);
    }
    // directory_iterator gives entries in no fixed order, and the chained hash depends on order,
    // so without the sort an unchanged folder could hash differently.
    std::sort(rest.begin(), rest.end());
    unclaimed_ = hashFiles(shared, rest);
}

std::uint64_t RecipeHashes::Of(const std::string& family) const {
    if (family.empty()) return unclaimed_;
    const auto it = byFamily_.find(family);
    return it == byFamily_.end() ? 0 : it->second;
}

}  // namespace gen
