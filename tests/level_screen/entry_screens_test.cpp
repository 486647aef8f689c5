// The campaign's comic, chapter-map and bonus-game screens (the first two stand-ins
// still): reached from the campaign list through the front end's screen hook, each told
// what it shows, and each handing the campaign on to its next entry exactly as its
// contract says.
#include <gtest/gtest.h>

#include "campaign/save_data.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/entry_screens_standin.h"
#include "frontend/startup.h"
#include "frontend/title_screen.h"
#include "level_fixture.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"

namespace leveltest {
namespace {

class EntryScreensTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ButtonPictures("continue", 150, 54);
        ComicStripScreen = std::make_shared<TComicStripStandIn>();
        MapScreen = std::make_shared<TMapStandIn>();
        BonusGameScreen = std::make_shared<TBonusGameScreen>();
        TitleScreen = std::make_shared<TTitleScreen>();
        InstallCampaignScreens();
        TGameProgress::Current = [this] { return progress.get(); };
        const std::string list = "V1\nCOMIC=9\nMAP=2\nBONUS=4\nLEVEL=001\nCOMIC=3\nEND\n";
        auto stream = plat::OpenBankStream(
            plat::New<plat::Bank>(std::vector<uint8_t>(list.begin(), list.end())));
        shell->ScreenList->ReadList(*stream);
    }
    void TearDown() override {
        TScreenList::Screens = CampaignScreens{};
        ComicStripScreen.reset();
        MapScreen.reset();
        BonusGameScreen.reset();
        TitleScreen.reset();
        LevelTest::TearDown();
    }
    // The entry at the index switched to, then the screen's one button pressed.
    std::shared_ptr<TScreen> Enter(int index) {
        progress->ScreenListIndex = index;
        shell->ScreenList->SetNextScreen(index);
        return Game->DestinationTScreen;
    }
    void Continue(const std::shared_ptr<TScreen>& screen) {
        screen->Load();
        screen->Start();
        // Its fade-in over.
        Game->GameFade->Active = 0;
        Game->MusicFadeOutCounter = 0;
        shell->gameState = TGamePlay::GameStateNotInProgress;
        shell->HasBeenSetToNextScreen = 1;
        ClickButton(std::dynamic_pointer_cast<TMenu>(screen->Menu), u"continue");
        Tick([&] {
            kmouse->UpdateMouseClicks();
            screen->Logic();
        });
    }
    void ExpectOnToTheNextEntry(int index) const {
        EXPECT_EQ(progress->ScreenListIndex, index + 1);
        EXPECT_EQ(Game->DestinationTScreen, GameScreen);
        EXPECT_EQ(Game->GameFade->Out, 1);
        EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
        EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
    }
};

TEST_F(EntryScreensTest, TheStoryEndingComicUnlocksAndMovesTheCampaignOn) {
    currentProfile = QMProfile::Create(u"Ada");
    ASSERT_TRUE(currentProfile->savedata);
    TSaveData& record = *currentProfile->savedata;
    ASSERT_EQ(Enter(1), ComicStripScreen);
    EXPECT_EQ(ComicStripScreen->ComicNumber, 9);
    EXPECT_EQ(ComicStripScreen->ReturnScreen, 2) << "from the campaign";
    EXPECT_EQ(ComicStripScreen->Caption, u"Comic 9");
    EXPECT_EQ(record.UnlockedComicStrips[8], 1);
    EXPECT_EQ(record.UnlockedComicStrips[9], 1);
    EXPECT_EQ(record.UnlockedComicStrips[7], 0);
    EXPECT_EQ(record.unlockedExtraMode, 1);
    EXPECT_EQ(ComicStripScreen->HighScoreEntryDue, 1);
    Continue(ComicStripScreen);
    ExpectOnToTheNextEntry(1);
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);

    // Another comic unlocks nothing; from the gallery it goes back to the trophy room.
    record.unlockedExtraMode = 0;
    ASSERT_EQ(Enter(5), ComicStripScreen);
    EXPECT_EQ(ComicStripScreen->HighScoreEntryDue, 0);
    EXPECT_EQ(record.unlockedExtraMode, 0);
    ComicStripScreen->ReturnScreen = 1;
    Continue(ComicStripScreen);
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    EXPECT_EQ(progress->ScreenListIndex, 5);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateNotInProgress);
}

TEST_F(EntryScreensTest, TheMapShowsItsChapterAndMoneyAndContinues) {
    progress->Score = 2750;
    ASSERT_EQ(Enter(2), MapScreen);
    EXPECT_EQ(MapScreen->Chapter, 2);
    EXPECT_EQ(MapScreen->Money, 2750);
    EXPECT_EQ(MapScreen->Zoom, 1.0f);
    EXPECT_EQ(MapScreen->Caption, u"Chapter 2 - $2,750");
    shell->JustStartedNewGame = 1;
    Continue(MapScreen);
    EXPECT_EQ(shell->JustStartedNewGame, 0) << "the farm of a new game shows from the map on";
    EXPECT_EQ(progress->ScreenListIndex, 3);
    // The level screen, started before the map, is current again at once.
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
    EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
    EXPECT_EQ(progress->Score, 2750);
}

TEST_F(EntryScreensTest, AnEmptyBonusSaleShowsSoldOutPaysNothingAndContinues) {
    currentProfile = QMProfile::Create(u"Ada");
    for (const char16_t* s : {u"bonuscrowd", u"bonusover"}) {
        Sound("sound/" + plat::ToUtf8(s));
        sounds->Load(s, 1.0f, 1.0f, u"", 0);
    }
    progress->Score = 900;
    progress->BonusGameStock = {};
    ASSERT_EQ(Enter(3), BonusGameScreen);
    EXPECT_EQ(BonusGameScreen->GameNumber, 4);
    // Entering releases no picture: the farm's stay for the level that follows.
    imgs = plat::New<TImages>();
    imdb = std::make_shared<QMImageDB>();
    Picture("graphics/character01.png", 17, 21);
    imgs->character1 = imdb->AddAndLoad(u"character01", -1, 1);
    ASSERT_TRUE(imgs->character1 && imgs->character1->image);
    BonusGameScreen->Load();
    BonusGameScreen->Start();
    EXPECT_TRUE(imgs->character1->image);
    Game->GameFade->Finish();
    Game->GameFade->GetDone();
    TBonusGame& sale = *BonusGameScreen->BonusGame;
    EXPECT_EQ(sale.state, TBonusGame::StateRoundOver);
    EXPECT_EQ(sale.SoldOut, 1);
    shell->gameState = TGamePlay::GameStateNotInProgress;
    shell->HasBeenSetToNextScreen = 1;
    for (int i = 0; i < 200 * 3 && sale.state != TBonusGame::StateClosed; ++i) {
        clock->Advance(5);
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
    }
    ExpectOnToTheNextEntry(3);
    EXPECT_EQ(progress->Score, 900) << "takings of 0";
    EXPECT_EQ(progress->BonusGameStock, (std::array<int, 8>{}));
    EXPECT_EQ(currentProfile->savedata->trophies->totalPointsEarned, 0) << "no round was played";
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 0);
    imgs.reset();
    imdb.reset();
}

TEST_F(EntryScreensTest, TheFarmShowsUnderTheFadeToTheComicAndTheBonusGame) {
    ASSERT_TRUE(TGamePlay::FarmShowsUnderFadeTo);
    EXPECT_TRUE(TGamePlay::FarmShowsUnderFadeTo(ComicStripScreen));
    EXPECT_TRUE(TGamePlay::FarmShowsUnderFadeTo(BonusGameScreen));
    EXPECT_FALSE(TGamePlay::FarmShowsUnderFadeTo(MapScreen));
    EXPECT_FALSE(TGamePlay::FarmShowsUnderFadeTo(TitleScreen));
}

}  // namespace
}  // namespace leveltest
