// What a level start does to the play controller: renews it unless a saved game was
// loaded, and clears the level's flags (outside free mode also the pointer's object and
// the finished check).
#include "campaign/dize_shop.h"
#include "campaign/level_messages.h"
#include "campaign/level_start_window.h"
#include "campaign/message_window.h"
#include "campaign/spell_book.h"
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

// A level left for the title with a window open (the level start, the shop, the book,
// a hint) leaves nothing open over the next game's level. (A start window left open so
// once stood, stale, under the next free-mode game's start message.)
TEST_F(LevelStartFarmTest, WindowsLeftOpenByALevelLeftBehindAreClosed) {
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        gameType = mode;
        ASSERT_TRUE(gameplay->RoundStartWindow && gameplay->DizeShop && gameplay->spellbook);
        gameplay->RoundStartWindow->active = 1;
        gameplay->DizeShop->active = 1;
        gameplay->spellbook->active = 1;
        if (!LevelMessages) LevelMessages = std::make_shared<TLevelMessages>();
        LevelMessages->MessageWindow = std::make_shared<TMessageWindow>();
        LevelMessages->MessageWindow->Active = 1;
        LevelMessages->MessageWindow->MessageHeader = u"left behind";
        isLoadingOldGame = 1;
        if (mode == 3) {
            gameplay->beforeLevel->InitFreeMode();
        } else {
            gameplay->beforeLevel->Init(u"001");
        }
        EXPECT_EQ(gameplay->DizeShop->active, 0);
        EXPECT_EQ(gameplay->spellbook->active, 0);
        // The start window and a hint open again only as the new level's own.
        if (LevelMessages->MessageWindow->Active) {
            EXPECT_NE(LevelMessages->MessageWindow->MessageHeader, u"left behind");
        }
        if (gameplay->RoundStartWindow->active) {
            EXPECT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStateBeforeLevel);
        }
    }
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

namespace camptest {
namespace {

// The heroine at a level start: by the barn, and out of the smoke only while the
// level's start window has not been shown.
TEST_F(LevelStartFarmTest, HeroineStandsByTheBarnAndEntersOnlyBeforeTheStartWindow) {
    auto& farm = *gameplay->farmplay;
    for (int shown : {0, 1}) {
        progress->hasShownLevelStartWindow = shown;
        gameplay->beforeLevel->Init(u"001");
        ASSERT_TRUE(farm.player);
        const TMapObjectRef barn = farm.map->GetFirstBarnForCat();
        ASSERT_TRUE(barn);
        EXPECT_FLOAT_EQ(farm.player->sx, farm.MapToScreenX(static_cast<int>(barn->mx)));
        farm.player->playerState = TPlayer::playerStateIdle;
        farm.player->queue->AddNew(nullptr, 500, 500);
        isLoadingOldGame = 1;  // keeps this heroine
        gameplay->beforeLevel->Init(u"001");
        isLoadingOldGame = 0;
        EXPECT_EQ(farm.player->playerState,
                  shown ? TPlayer::playerStateIdle : TPlayer::playerStateEntrance);
        EXPECT_EQ(farm.player->queue->items.empty(), shown == 0);
    }
    // Free mode only places her.
    gameType = 3;
    farm.player->playerState = TPlayer::playerStateIdle;
    progress->hasShownLevelStartWindow = 0;
    isLoadingOldGame = 1;
    gameplay->beforeLevel->InitFreeMode();
    EXPECT_EQ(farm.player->playerState, TPlayer::playerStateIdle);
}

}  // namespace
}  // namespace camptest
