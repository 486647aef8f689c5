// The soak's pass drawn on a private Xvfb: shorter runs of the entries, a level entry
// first taken round its windows and the pause menu's screens, each screen and level
// window reached kept as a picture in BWD_SOAK_SHOTS (build/release/soak when unset), to
// be looked at for a screen in a broken state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform_gl/xvfb.h"
#include "tests/soak/soak.h"

namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

class DrawnSoak : public testing::TestWithParam<const char*> {};

TEST_P(DrawnSoak, HoldsAndKeepsAPictureOfEachScreen) {
    const soak::Entry* entry = soak::FindEntry(GetParam());
    ASSERT_TRUE(entry);
    const char* dir = std::getenv("BWD_SOAK_SHOTS");
    soak::Options opts;
    opts.seed = 2;
    opts.ticks = 5000;
    opts.tour = true;
    opts.shots = std::filesystem::path(dir && *dir ? dir : BWD_BINARY_DIR "/soak") / GetParam();
    std::filesystem::remove_all(opts.shots);
    const soak::Result r = soak::Run(*entry, opts);
    EXPECT_EQ(r.failure, "");
    EXPECT_FALSE(r.screens.empty());
    for (const auto& s : r.screens)
        EXPECT_TRUE(std::filesystem::exists(opts.shots / (s + ".png"))) << s;
}

INSTANTIATE_TEST_SUITE_P(Entries, DrawnSoak,
                         testing::Values("first-start", "title", "level-normal", "level-free",
                                         "warp-middle", "warp-bonus"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A game killed inside its level start's save, drawn: the fresh start comes back on the
// screen, into the level, and keeps its pictures in killed-in-save/.
TEST(KilledGameDrawn, ContinuesOnTheScreen) {
    const char* dir = std::getenv("BWD_SOAK_SHOTS");
    soak::Options opts;
    opts.seed = 5;
    opts.shots =
        std::filesystem::path(dir && *dir ? dir : BWD_BINARY_DIR "/soak") / "killed-in-save";
    std::filesystem::remove_all(opts.shots);
    const soak::Resumed r =
        soak::KillAndContinue(*soak::FindEntry("level-normal"), soak::Kill::InGameFile, opts);
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.levelAfter, "6.4");
    EXPECT_NE(std::find(r.screens.begin(), r.screens.end(), "level-normal-start"), r.screens.end());
    for (const auto& s : r.screens)
        EXPECT_TRUE(std::filesystem::exists(opts.shots / (s + ".png"))) << s;
}

}  // namespace
