// Hand-made effects libraries for the particle tests: zip archives written with
// minizip into a per-test temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/string.h"

namespace particles_test {

// A 16 x 4 white RGBA PNG: four 4 x 4 frames side by side.
extern const std::vector<std::uint8_t> kStripPng;

struct ZipMember {
    std::string name;
    std::string data;
    bool deflate = true;
};

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }
    // A file path inside the folder as the platform's string.
    String File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);

std::string Png();

// An effects file: DATA.XML with the given body inside <EFFECTS>, one shape
// "strip.png" (index 1, 4 frames of 4 x 4) and the picture.
std::string Library(const std::string& effectsBody);
// Writes a library to name in the folder and returns its path.
String WriteLibrary(const TempDir& dir, const std::string& name, const std::string& effectsBody);

// One effect element with an emitter, for the simulation tests. `effectAttrs`,
// `effectKeys`, `emitterAttrs`, `emitterKeys` are pasted in.
std::string EffectXml(const std::string& name, const std::string& effectAttrs,
                      const std::string& effectKeys, const std::string& emitterAttrs,
                      const std::string& emitterKeys);
// A graph key element.
std::string Key(const std::string& graph, float frame, float value);

}  // namespace particles_test
