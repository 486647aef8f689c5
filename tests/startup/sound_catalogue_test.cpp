// The sound catalogue's order, sections and looping sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/string_util.h"
#include "studio/sound_catalogue.h"

namespace {

// Runs LoadSounds with callbacks that record or look up names instead of decoding sounds, so no
// platform is installed. The load callback gets a file name and its flags, and sectionDone is
// called as a section ends; one test pins the order and the other checks the names against the
// folder.
TEST(SoundCatalogueTest, LoadsSixtySoundsInThreeSectionsWithFourLooping) {
    std::vector<std::pair<String, int>> loaded;
    std::vector<size_t> stepsAfter;
    SoundCatalogueSteps steps;
    steps.load = [&](const String& file, int flags) { loaded.emplace_back(file, flags); };
    steps.sectionDone = [&] { stepsAfter.push_back(loaded.size()); };
    LoadSounds(steps);
    ASSERT_EQ(loaded.size(), 60u);
    // These are running totals, so the sections hold 13, 25 and 22 sounds.
    EXPECT_EQ(stepsAfter, (std::vector<size_t>{13, 38, 60}));
    EXPECT_EQ(loaded.front().first, u"buttonclick");
    EXPECT_EQ(loaded[29].first, u"PeckedByChicken.ogg");
    std::vector<String> loops;
    for (const auto& [file, flags] : loaded) {
        if (flags) loops.push_back(file);
    }
    EXPECT_EQ(loops, (std::vector<String>{u"statsscreen", u"bonuscrowd.ogg", u"comicfight1.ogg",
                                          u"comicnature1.ogg"}));
}

TEST(SoundCatalogueTest, EveryCataloguedSoundIsInTheSoundFolder) {
    const std::filesystem::path folder = BWD_BINARY_DIR "/share/bramblewick-deza/data/sound";
    SoundCatalogueSteps steps;
    int missing = 0;
    steps.load = [&](const String& file, int) {
        // File names are matched in lower case, with .wav added where there is no dot: buttonclick
        // becomes buttonclick.wav, and PeckedByChicken.ogg becomes peckedbychicken.ogg.
        String name = plat::Lower(file);
        if (name.find(u'.') == String::npos) name += u".wav";
        if (!std::filesystem::is_regular_file(folder / plat::ToUtf8(name))) {
            ++missing;
            // This failure does not stop the test, so one run names every missing sound.
            ADD_FAILURE() << plat::ToUtf8(name);
        }
    };
    LoadSounds(steps);
    EXPECT_EQ(missing, 0);
}

}  // namespace
