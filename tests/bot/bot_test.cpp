// The scripted player in CI: chapter 1 of relaxed and of normal from a new game, and
// each kept game of tests/bot/games continued at its level, every level won and every
// timed level with at least 15 % of its limit left; the two levels that no fair player
// can win, each lost for its own reason, so the player is shown to be a check that can
// fail; kept games that cannot be continued, each stopped with the game's reason; and the
// game of peacock/, where a peacock walks to a wanted crop's only field.
//
// BWD_UPDATE_GOLDEN=1 plays, for each kept game, the full run from a new game up to its
// level and keeps its files anew before continuing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "farm_bot.h"
#include "game_files.h"
#include "tests/support/temp_home.h"

namespace bot {
// The case's name in GoogleTest's messages.
void PrintTo(const KeptGame& game, std::ostream* out) {
    *out << game.Name();
}
}  // namespace bot

namespace {

constexpr double kMargin = 0.15;

class ScriptedPlayer : public ::testing::TestWithParam<int> {};

TEST_P(ScriptedPlayer, WinsChapterOneFromANewGame) {
    bot::RunOptions options;
    options.lastLevel = 15;
    const int gameType = GetParam();
    const bot::RunReport report = bot::PlayCampaign(options, gameType);
    SCOPED_TRACE(report.Text());
    EXPECT_FALSE(report.lost) << report.failure;
    ASSERT_EQ(report.levels.size(), 5u);
    const char* const names[] = {"1.1", "1.2", "1.3", "1.4", "1.5"};
    for (size_t i = 0; i < report.levels.size(); ++i) {
        const bot::LevelResult& level = report.levels[i];
        EXPECT_EQ(level.level, names[i]);
        EXPECT_TRUE(level.won) << level.level;
        // Normal 1.1 is the tutorial's level without a clock; relaxed has none at all.
        EXPECT_EQ(level.timed, gameType == 1 && i > 0) << level.level;
        if (level.timed) {
            EXPECT_GE(level.timeLeftShare, kMargin) << level.level;
        }
    }
    // Every step of the tutorial, in order; relaxed mode has no clock to speak of.
    std::vector<int> steps;
    for (int step = 1; step <= 43; ++step)
        if (gameType == 1 || step < 39 || step > 41) steps.push_back(step);
    EXPECT_EQ(report.tutorialSteps, steps);
}

// A player who skips the tutorial at some step still wins both of its levels; the
// closing step follows the skip at once.
TEST_P(ScriptedPlayer, SkipsTheTutorialAtARandomStepAndWinsItsLevels) {
    const int gameType = GetParam();
    bot::RunOptions options;
    options.lastLevel = 12;
    // One of the steps the mode shows: relaxed passes over 39 to 41.
    options.skipTutorialAt = 1 + static_cast<int>(std::random_device{}() % (gameType ? 41 : 38));
    // BWD_BOT_SKIP_AT replays a chosen step.
    if (const char* at = std::getenv("BWD_BOT_SKIP_AT")) options.skipTutorialAt = std::atoi(at);
    SCOPED_TRACE("skipped at step " + std::to_string(options.skipTutorialAt));
    const bot::RunReport report = bot::PlayCampaign(options, gameType);
    SCOPED_TRACE(report.Text());
    EXPECT_FALSE(report.lost) << report.failure;
    ASSERT_EQ(report.levels.size(), 2u);
    for (const bot::LevelResult& level : report.levels) EXPECT_TRUE(level.won) << level.level;
    ASSERT_GE(report.tutorialSteps.size(), 2u);
    EXPECT_EQ(report.tutorialSteps.back(), 43);
    EXPECT_EQ(report.tutorialSteps.end()[-2], options.skipTutorialAt);
}

INSTANTIATE_TEST_SUITE_P(Variants, ScriptedPlayer, ::testing::Values(0, 1), [](const auto& info) {
    return std::string(bot::VariantName(info.param));
});

// Level 1.2 of normal replaced by one of the two impossible levels.
std::string ImpossibleLevel(int limit, const std::string& customers) {
    return "LEVELNUMBER=2\nCHAPTERNUMBER=1\nTIMELIMIT=" + std::to_string(limit) +
           "\nPAYMENTSCORE=1100\nDESCRIPTIONTEXT=No one could.\n" + customers;
}

TEST(ScriptedPlayerDefeats, TheTwoImpossibleLevelsAreLostWithTheirReasons) {
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"forty flowers in thirty seconds", ImpossibleLevel(30, "CUSTOMER1=1,40-FL\n"),
         "the time ran out"},
        {"milk at 1.2", ImpossibleLevel(180, "CUSTOMER1=1,2-FL\nCUSTOMER2=2,1-MI\n"),
         "nothing on the farm makes MI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bot::RunOptions options;
        options.lastLevel = 12;
        options.resourceFiles["002.ini"] = c.file;
        const bot::RunReport report = bot::PlayCampaign(options, 1);
        SCOPED_TRACE(report.Text());
        ASSERT_EQ(report.levels.size(), 2u);
        EXPECT_TRUE(report.levels[0].won);
        EXPECT_FALSE(report.levels[1].won);
        EXPECT_EQ(report.levels[1].level, "1.2");
        EXPECT_NE(report.levels[1].reason.find(c.reason), std::string::npos)
            << report.levels[1].reason;
        EXPECT_TRUE(report.lost);
    }
}

// Every kept game in the folder is a case: adding a game's two files adds its case.
class KeptGameContinued : public ::testing::TestWithParam<bot::KeptGame> {};

TEST_P(KeptGameContinued, WinsItsLevel) {
    const bot::KeptGame game = GetParam();
    const std::filesystem::path base = bot::KeptGamesFolder() / game.Name();
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        const bot::KeepRun run = bot::PlayAndKeep({game}, bot::KeptGamesFolder(), 1);
        std::string played;
        for (const auto& report : run.reports) played += report.Text();
        ASSERT_TRUE(run.missing.empty())
            << "the full run did not reach " << game.Name() << "'s start window:\n"
            << played;
    }
    bot::RunOptions options;
    options.continueFrom = base.string();
    const bot::RunReport report = bot::PlayCampaigns(options).front();
    SCOPED_TRACE(report.Text());
    ASSERT_FALSE(report.lost) << report.failure;
    ASSERT_EQ(report.levels.size(), 1u);
    const bot::LevelResult& level = report.levels.front();
    EXPECT_EQ(report.variant, bot::VariantName(game.gameType));
    EXPECT_EQ(level.level, game.LevelName());
    EXPECT_TRUE(level.won);
    EXPECT_EQ(level.timed, game.gameType != 0);
    if (level.timed) {
        EXPECT_GE(level.timeLeftShare, kMargin);
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptGameContinued,
                         ::testing::ValuesIn(bot::KeptGamesIn(bot::KeptGamesFolder())),
                         [](const auto& info) {
                             return std::string(bot::VariantName(info.param.gameType)) + "_" +
                                    std::to_string(info.param.level / 10) + "_" +
                                    std::to_string(info.param.level % 10);
                         });

// A game kept by hand in its own folder beside the kept games, continued with the seed: its
// one level played to its end and won, in `level`.
void ContinueKeptBeside(const char* folder, const char* game, int seed, bot::LevelResult& level) {
    bot::RunOptions options;
    options.seed = seed;
    options.continueFrom = (bot::KeptGamesFolder().parent_path() / folder / game).string();
    const bot::RunReport report = bot::PlayCampaigns(options).front();
    SCOPED_TRACE(report.Text());
    ASSERT_FALSE(report.lost) << report.failure;
    ASSERT_EQ(report.levels.size(), 1u);
    level = report.levels.front();
    ASSERT_TRUE(level.won);
}

// Normal 3.5 kept at its start window by `bwd_bot --keep=normal-3.5 --seed=1` (the farm the
// full run of seed 1 begins it with), where a peacock sets off for the level's only corn
// field at 9 s and eats it from 28 s, about 70 % grown: without a field beside it the
// order waited the corn's whole growth again (79 s played, 59 to 68 s on the other seeds).
// As the peacock walks there, the player sows the corn once more on an empty field.
TEST(KeptGameContinued, APeacockBoundForAWantedCropsOnlyFieldFindsASpareSown) {
    bot::LevelResult level;
    ASSERT_NO_FATAL_FAILURE(ContinueKeptBeside("peacock", "normal-3.5", 1, level));
    EXPECT_GE(level.wantedEaten, 1);
    EXPECT_EQ(level.wantedEatenUnspared, 0);
}

// Extra 6.1 kept at its start window from seed 2's full run from a new game (`bwd_bot
// relaxed normal expert extra --seed=2 --keep-all-in=DIR`), played with seed 2: the
// ice-cream maker bought at 17 s finds no place for its footprint on a farm of eleven
// fields, two cows, two sheep and every maker, and is given back. A purchase the level
// needs is then bought again once a field nothing needs is cleared for it: before, it never
// was, and the level was lost with an ice cream wanted.
TEST(KeptGameContinued, ANeededPurchaseWithNoRoomHasAFieldClearedForIt) {
    bot::LevelResult level;
    ASSERT_NO_FATAL_FAILURE(ContinueKeptBeside("room", "extra-6.1", 2, level));
    EXPECT_GE(level.timeLeftShare, kMargin);
    EXPECT_NE(std::find(level.bought.begin(), level.bought.end(), "ice-cream maker"),
              level.bought.end());
}

// A level's play hangs on its seed and the farm it begins with alone, not on the random
// draws of the levels before it: kept at its start window and continued with the same
// seed, normal 2.2 plays as the full run played it, to the second and the coin. A change
// of the player at an early level then leaves a later level's play as it was, unless it
// changes the farm that level begins with.
TEST(KeptGameContinued, PlaysItsLevelAsTheFullRunDid) {
    bwdtest::TempFolder folder("bwd-kept-");
    const bot::KeptGame game{1, 22};
    const bot::KeepRun run = bot::PlayAndKeep({game}, folder.path(), 2);
    ASSERT_TRUE(run.missing.empty());
    ASSERT_FALSE(run.reports.empty());
    const auto& full = run.reports.front().levels;
    const auto inFull = std::find_if(full.begin(), full.end(),
                                     [](const bot::LevelResult& l) { return l.level == "2.2"; });
    ASSERT_NE(inFull, full.end()) << run.reports.front().Text();
    bot::RunOptions options;
    options.continueFrom = (folder.path() / game.Name()).string();
    options.seed = 2;
    const bot::RunReport continued = bot::PlayCampaigns(options).front();
    ASSERT_EQ(continued.levels.size(), 1u) << continued.Text();
    const bot::LevelResult& level = continued.levels.front();
    EXPECT_TRUE(level.won);
    EXPECT_EQ(level.playSeconds, inFull->playSeconds);
    EXPECT_EQ(level.moneyBefore, inFull->moneyBefore);
    EXPECT_EQ(level.moneyAfter, inFull->moneyAfter);
    EXPECT_EQ(level.timeBonus, inFull->timeBonus);
    // Where it waited longest is told, inside the level's play.
    EXPECT_EQ(level.waitedFor, inFull->waitedFor);
    EXPECT_FALSE(level.waitedFor.empty());
    EXPECT_GT(level.longestWait, 0);
    EXPECT_LE(level.longestWaitFrom + level.longestWait, level.playSeconds + 0.01);
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A kept game the game cannot take: the title stays on the game's error path, and the
// run stops saying which file and what the game said.
TEST(KeptGameContinued, OneThatCannotBeContinuedIsReportedWithTheGamesReason) {
    const auto kept = bot::KeptGamesIn(bot::KeptGamesFolder());
    ASSERT_FALSE(kept.empty());
    const std::filesystem::path from = bot::KeptGamesFolder() / kept.front().Name();
    const std::string player = Bytes(from.string() + ".dat");
    const std::string game = Bytes(from.string() + ".sav");
    const struct {
        const char* what;
        std::string player, game;
        const char* reason;
    } cases[] = {
        {"a game file cut short", player, game.substr(0, game.size() / 2),
         "The saved game could not be read."},
        {"a game file of zeros", player, std::string(game.size(), '\0'),
         "The saved game could not be read."},
        {"a player file of zeros", std::string(player.size(), '\0'), game,
         "The saved game could not be loaded."},
    };
    bwdtest::TempFolder folder("bwd-kept-");
    const std::string name = folder.path() / kept.front().Name();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(name + ".dat", std::ios::binary) << c.player;
        std::ofstream(name + ".sav", std::ios::binary) << c.game;
        bot::RunOptions options;
        options.continueFrom = name;
        const bot::RunReport report = bot::PlayCampaigns(options).front();
        EXPECT_TRUE(report.lost);
        EXPECT_TRUE(report.levels.empty());
        EXPECT_NE(report.failure.find("the kept game " + name + " was not continued"),
                  std::string::npos)
            << report.failure;
        EXPECT_NE(report.failure.find(c.reason), std::string::npos) << report.failure;
    }
}

}  // namespace
