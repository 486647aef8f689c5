// The player's command-line values: what the report writes is read as it stands, and
// anything that is not wholly a value of its option is refused, never read in part.
#include <gtest/gtest.h>

#include "bot_options.h"

namespace {

TEST(BotOptions, TheLastLevelIsReadWholeOrRefused) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2.5", 25},
        {"8.5", 85},
        {"1.1", 11},
        {"25", 25},
        {"85", 85},
        // Read in part before: "2.5" stopped after 1.1 as level 2.
        {"2", std::nullopt},
        {"2.", std::nullopt},
        {".5", std::nullopt},
        {"2.5x", std::nullopt},
        {"2.5.1", std::nullopt},
        {"9.1", std::nullopt},
        {"2.6", std::nullopt},
        {"0.1", std::nullopt},
        {"20", std::nullopt},
        {"-25", std::nullopt},
        {"", std::nullopt},
        {" 2.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(bot::LevelOption(text), want) << text;
}

TEST(BotOptions, SeedsAndMarginsAreReadWholeOrRefused) {
    EXPECT_EQ(bot::WholeNumber("3"), 3);
    EXPECT_EQ(bot::WholeNumber("12"), 12);
    for (const char* bad : {"", "1x", "1.0", "x1", "99999999999"})
        EXPECT_FALSE(bot::WholeNumber(bad)) << bad;
    EXPECT_EQ(bot::ShareOption("0.25"), 0.25);
    EXPECT_EQ(bot::ShareOption("0"), 0.0);
    EXPECT_EQ(bot::ShareOption("1"), 1.0);
    for (const char* bad : {"", "abc", "0.2x", "1.5", "-0.1", "nan", "25%"})
        EXPECT_FALSE(bot::ShareOption(bad)) << bad;
}

}  // namespace
