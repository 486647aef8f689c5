// The monkey soak in CI: every entry, headless, for a few minutes of game time each;
// nothing of what must hold after a tick breaks, nothing hangs, every start after the
// game's end loads the saved profile without a word.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/soak/soak.h"

namespace {

struct Case {
    const char* entry;
    int seed;
    int ticks;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.entry << " seed " << c.seed;
}

class Soak : public testing::TestWithParam<Case> {};

TEST_P(Soak, HoldsUnderRandomInput) {
    const Case c = GetParam();
    const soak::Entry* entry = soak::FindEntry(c.entry);
    ASSERT_TRUE(entry);
    soak::Options opts;
    opts.seed = c.seed;
    opts.ticks = c.ticks;
    const soak::Result r = soak::Run(*entry, opts);
    EXPECT_EQ(r.failure, "");
    EXPECT_GE(r.ticks, c.ticks);
    std::string screens;
    for (const auto& s : r.screens) screens += " " + s;
    RecordProperty("screens", screens);
    std::cerr << c.entry << ": " << r.starts << " start(s), screens:" << screens << "\n";
}

// Three seeds an entry, 24000 ticks (two minutes of game time) each, and the seeds that
// found a fault (each fault also has its own test in its module): level-expert 109
// dropped a level-start window into play through a seed button under the pause menu;
// level-expert 201 carried a level-start window left open into a new free-mode game.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& e : soak::Entries())
        for (int seed : {1, 2, 3}) cases.push_back({e.name, seed, 24000});
    cases.push_back({"level-expert", 109, 24000});
    cases.push_back({"level-expert", 201, 24000});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, Soak, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.entry;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::to_string(info.param.seed);
});

// A game killed with SIGKILL, a few seconds into its play or inside the save its level's
// start makes, comes back in a fresh process: the title with no word of a damaged save,
// and Continue into the level as its start window saved it, with that money (play since
// then is not saved; a cut save leaves its old files, or the new player file beside the
// old game file: both load). The
// killed run had chosen its player, a change of the settings, so the start rebuilds the
// settings file from the seed and says so, keeping the player's name.
struct KillCase {
    soak::Kill kill;
    const char* name;
    // What the cut save leaves in the profile folder: a piece of this file's temporary
    // copy (empty: no save was cut).
    const char* leftover;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class KilledGame : public testing::TestWithParam<KillCase> {};

TEST_P(KilledGame, ContinuesWhereItWasCutOff) {
    const KillCase c = GetParam();
    soak::Options opts;
    opts.seed = 5;
    const soak::Resumed r = soak::KillAndContinue(*soak::FindEntry("level-normal"), c.kill, opts);
    ASSERT_EQ(r.failure, "");
    if (*c.leftover)
        EXPECT_NE(r.leftover.find(c.leftover), std::string::npos) << r.leftover;
    else
        EXPECT_EQ(r.leftover, "");
    EXPECT_EQ(r.leftoverAfter, "");
    EXPECT_EQ(r.levelSaved, "6.4");
    EXPECT_EQ(r.levelAfter, r.levelSaved);
    EXPECT_GT(r.moneySaved, 0);
    EXPECT_EQ(r.moneyAfter, r.moneySaved);
    EXPECT_EQ(r.said, std::vector<std::string>{"Default ini file restored!"});
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledGame,
    testing::Values(KillCase{soak::Kill::MidPlay, "mid_play", ""},
                    KillCase{soak::Kill::InPlayerFile, "in_player_file", "Bot.dat.tmp-"},
                    KillCase{soak::Kill::InGameFile, "in_game_file", ".sav.tmp-"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
