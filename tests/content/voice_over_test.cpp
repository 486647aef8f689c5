// The tutorial's voice-overs in the generated data folder: each step of the shipped script
// names its own file, lower-case as the game looks it up, and every named file exists and
// decodes as the game's speech playback reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/sound_decode.h"

namespace {

// The script's entries as the game reads them: OBJECT lines cut at "," (the voice-over is
// the eleventh field).
std::vector<std::vector<std::string>> ScriptEntries() {
    std::ifstream in(std::string(BWD_CONTENT_DIR) + "/tutorial.dat");
    std::vector<std::vector<std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("OBJECT=", 0) != 0) continue;
        std::vector<std::string> fields;
        std::istringstream parts(line.substr(7));
        for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
        entries.push_back(fields);
    }
    return entries;
}

TEST(VoiceOvers, EveryStepNamesItsOwnFileAndEachDecodesAsSpeech) {
    const auto entries = ScriptEntries();
    ASSERT_EQ(entries.size(), 43u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const auto& f = entries[i];
        ASSERT_GE(f.size(), 11u);
        const std::string& name = f[10];
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " is spoken by another step too";
        for (const char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;

        const std::string path = std::string(BWD_DATA_DIR) + "/speech/" + name;
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path << " is missing";
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const auto pcm = plat::audio::DecodeSound(bytes);
        ASSERT_TRUE(pcm) << path << " does not decode";
        ASSERT_GT(pcm->rate, 0);
        ASSERT_GT(pcm->channels, 0);
        const double seconds =
            double(pcm->samples.size()) / double(pcm->channels) / double(pcm->rate);
        // A spoken line: at least a word, and not longer than a step stays up.
        EXPECT_GT(seconds, 0.4) << path;
        EXPECT_LT(seconds, 20.0) << path;
    }
}

}  // namespace
