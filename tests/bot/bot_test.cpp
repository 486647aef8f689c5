// The scripted player in CI: chapter 1 of relaxed and of normal from a new game, every
// level won and every timed level with at least 15 % of its limit left; and the two
// levels that no fair player can win, each lost for its own reason, so the player is
// shown to be a check that can fail.
#include <gtest/gtest.h>

#include <string>

#include "farm_bot.h"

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

}  // namespace
