// The profile's starting values.
#include <gtest/gtest.h>

#include "framework/widgets/profile.h"

namespace {

TEST(Profile, InitGivesTheStartingValues) {
    TProfile p;
    p.HintsShown[7] = 1;
    p.Score = 99;
    p.Init(u"Bob");
    EXPECT_EQ(p.Name, u"Bob");
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.LockedLevel, 2);
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(p.Lives, 3);
    EXPECT_EQ(p.Kills, 0);
    EXPECT_EQ(p.TimeTaken, 0.0);
    EXPECT_EQ(p.Difficulty, 0);
    EXPECT_EQ(p.TipsFlag, 1);
    EXPECT_EQ(p.InstructionsFlag, 1);
    for (int f : p.HintsShown) EXPECT_EQ(f, 0);
}

}  // namespace
