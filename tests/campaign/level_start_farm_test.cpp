// What a level start does to the play controller: renews it unless a saved game was
// loaded, and clears the level's flags (outside free mode also the pointer's object and
// the finished check).
#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "tests/campaign/campaign_fixture.h"

namespace camptest {
namespace {

class LevelStartFarmTest : public CampaignTest {
protected:
    void TearDown() override {
        isLoadingOldGame = 0;
        CampaignTest::TearDown();
    }
    void Dirty(TFarmplay& farm) {
        farm.failedLevel = 1;
        farm.alreadyCheckedIfFinished = 1;
        farm.highlightedObject = std::make_shared<TMapObject>();
    }
};

TEST_F(LevelStartFarmTest, CampaignLevelStart) {
    ASSERT_TRUE(TPlayShell::Current);
    EXPECT_EQ(TPlayShell::Farm(), gameplay->farmplay);
    auto& farm = *gameplay->farmplay;
    Dirty(farm);
    gameplay->beforeLevel->Init(u"001");
    EXPECT_TRUE(farm.player);
    EXPECT_EQ(farm.map->mapCount, 6);  // no current level entry: the starting farm
    EXPECT_EQ(farm.failedLevel, 0);
    EXPECT_EQ(farm.alreadyCheckedIfFinished, 0);
    EXPECT_FALSE(farm.highlightedObject);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
}

TEST_F(LevelStartFarmTest, SavedGameKeepsItsFarm) {
    auto& farm = *gameplay->farmplay;
    isLoadingOldGame = 1;
    gameplay->beforeLevel->Init(u"001");
    EXPECT_FALSE(farm.player);
    EXPECT_EQ(farm.map->mapCount, 0);
}

TEST_F(LevelStartFarmTest, FreeModeKeepsThePointersObjectAndTheFinishedCheck) {
    gameType = 3;
    auto& farm = *gameplay->farmplay;
    Dirty(farm);
    gameplay->beforeLevel->InitFreeMode();
    EXPECT_TRUE(farm.sideQuest);
    EXPECT_EQ(farm.map->mapCount, 1);
    EXPECT_EQ(farm.failedLevel, 0);
    EXPECT_EQ(farm.alreadyCheckedIfFinished, 1);
    EXPECT_TRUE(farm.highlightedObject);
}

}  // namespace
}  // namespace camptest
