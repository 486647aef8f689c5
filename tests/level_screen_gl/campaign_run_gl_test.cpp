// The campaign from the title in the real program's loop, with a short campaign of our
// own in loose files over the archive's: a new relaxed game through the comic and map
// screens onto the starting farm, 1.1 played with pushed clicks to its complete
// window, 1.2's start window saving, a little play under the skipped tutorial's closing
// step, the pause menu back to the title saving it, and Continue resuming 1.2 as it was
// left; then the F10 jump to 1.3, which has no tutorial, a little play, the title, and
// Continue resuming it mid-level.
#include <gtest/gtest.h>

#include "campaign/level_progress.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/objects/crop_field.h"
#include "dize/player.h"
#include "dize/state.h"
#include "framework/widgets/text_input_dialog.h"
#include "frontend/title_screen.h"
#include "level_on_screen.h"
#include "platform/io/bank.h"

namespace starttest {
namespace {

// V1, a comic, a map, levels 1.1 to 1.3 of a few flowers, the end: entries 0 to 6.
const char* const kCampaign = "V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nLEVEL=003\nEND\n";

std::string LevelFile(int level, int flowers) {
    return "LEVELNUMBER=" + std::to_string(level) +
           "\nCHAPTERNUMBER=1\nTIMELIMIT=600\nPAYMENTSCORE=500\n"
           "DESCRIPTIONTEXT=A few flowers.\nCUSTOMER1=1," +
           std::to_string(flowers) + "-FL\n";
}

// A record as its owner writes it.
template <typename Owner>
std::string Record(Owner& owner) {
    auto bank = plat::New<plat::Bank>(std::vector<uint8_t>{});
    auto out = plat::OpenBankStream(bank);
    owner.Save(out);
    const auto bytes = bank->Bytes();
    return {bytes.begin(), bytes.end()};
}

class CampaignRun : public LevelOnScreen {
protected:
    void SetUp() override {
        LevelOnScreen::SetUp();
        const fs::path prefix = folders.PrefixWithout({});
        const fs::path resources = prefix / "data" / "resources";
        std::ofstream(resources / "main.ini", std::ios::binary) << kCampaign;
        for (int level = 1; level <= 3; ++level) {
            std::ofstream(resources / ("r00" + std::to_string(level) + ".ini"), std::ios::binary)
                << LevelFile(level, 1);
        }
        plat::Platform().dataPrefix = prefix.string() + "/";
    }
    // Logic only, ten ticks a call (the loop's 50 ms clamp).
    void Ticks(int n) {
        for (int i = 0; i < n; i += 10) {
            clock->Advance(50);
            Game->MainLogicLoop();
        }
    }
    // A map object's first tile.
    void ClickObject(const TMapObjectRef& object) {
        ClickAt(static_cast<int>(29 * object->mx + 5) + 20,
                static_cast<int>(27 * object->my + 18) + 20);
    }
    TSaveData& Player() const { return *currentProfile->savedata; }
    TGameProgress& Progress() const { return *Player().savegame->GameProgress; }
    fs::path GameFile(const char* ext = ".sav") const {
        return fs::path(plat::ToUtf8(Game->ProfilePath)) / (std::string("Ada_r") + ext);
    }
    // The title's menu at rest, then one of its buttons.
    void OnTheTitle() {
        ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 400));
        ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
        ASSERT_TRUE(FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
        Frames(20);
    }
    // The level screen playing, the fade in over.
    void OnTheFarm() {
        ASSERT_TRUE(FramesUntil(
            [] {
                return Game->CurrentTScreen == GameScreen && Game->GameFade->Active == 0 &&
                       gameplay->gameState == TGamePlay::GameStatePlaying;
            },
            400));
    }
    // Escape, the pause menu's way back to the title.
    void PauseToTitle() {
        Key(27);
        Frames(45);
        ASSERT_EQ(gameGUI->gameMenu->Active, 1);
        ClickOn(gameGUI->gameMenu->Buttons(), u"backtomenu");
        Frame();
        OnTheTitle();
    }
    // What the running game is made of, record by record.
    std::vector<std::string> State() const {
        auto& farm = *gameplay->farmplay;
        return {Record(Progress()), Record(*farm.map), Record(*farm.player), Record(farm),
                std::to_string(farm.dizeState)};
    }
};

TEST_F(CampaignRun, ANewGameThroughTheComicAndMapPlayedSavedAndContinued) {
    ToTitle();
    OnTheTitle();
    // New game, relaxed.
    ClickOn(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"play");
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; }, 400));
    ClickButton(TitleScreen->btnRelaxed);
    ASSERT_EQ(Player().gameType, 0);
    ASSERT_EQ(Game->DestinationTScreen, GameScreen);
    ThroughComic();
    EXPECT_EQ(ComicStripScreen->ComicNumber, 1);
    ThroughMap();
    EXPECT_EQ(MapScreen->Chapter, 1);
    OnTheFarm();
    SkipTutorial();

    // 1.1 on the starting farm: the start window opened and closed at once.
    ASSERT_EQ(Progress().ScreenListIndex, 3);
    ASSERT_EQ(gameplay->ScreenList->GetCurrentLevelNo(), u"001");
    auto farm = gameplay->farmplay;
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    ASSERT_TRUE(fs::exists(GameFile())) << "the start window saved";
    const auto field =
        std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtMapPosition(7, 11, -1));
    ASSERT_TRUE(field);
    TMapObjectRef barn, crates;
    for (const auto& object : farm->map->StoreSnapshot()) {
        if (object->objType == TMapObject::objTypeBarn) barn = object;
        if (object->objType == TMapObject::objTypeCrates) crates = object;
    }
    ASSERT_TRUE(barn && crates);
    // Empty crates into the carry bar first.
    ClickObject(crates);
    Ticks(3000);
    ASSERT_NE(farm->container->GetEmptyBox(), -1);
    // The flower ripens, is harvested and delivered: the level is complete.
    for (int i = 0; i < 400 && field->growth->GetRatio() < 1.0f; ++i) Ticks(10);
    ASSERT_GE(field->growth->GetRatio(), 1.0f);
    ClickObject(field);
    Ticks(3000);
    ClickObject(barn);
    Ticks(3000);
    ASSERT_TRUE(
        FramesUntil([&] { return farm->dizeState == TFarmplay::dizeStateAfterLevel; }, 2000));
    Ticks(3000);
    Key(13);
    Frames(3);
    EXPECT_EQ(Progress().ScreenListIndex, 4);

    // 1.2's start window saves the game.
    ASSERT_TRUE(FramesUntil(
        [&] {
            return gameplay->ScreenList->GetCurrentLevelNo() == u"002" &&
                   gameplay->farmplay->dizeState == TFarmplay::dizeStateBeforeLevel;
        },
        600));
    const std::string savedAtStart = starttest::ReadFile(GameFile());
    // The skipped tutorial's closing step runs as 1.2 starts; closing the start window
    // under it must not throw the level's play away.
    EXPECT_EQ(Tutorial->CurrentMessageIndex, 43);
    EXPECT_EQ(Tutorial->Active, 1);
    Ticks(400);
    Key(13);
    Ticks(100);
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying) << "a little play";
    Ticks(500);
    PauseToTitle();
    EXPECT_NE(starttest::ReadFile(GameFile()), savedAtStart)
        << "the play after a skipped tutorial is saved on the way to the title";
    const std::vector<std::string> leftAt12 = State();

    // Continue: 1.2 as it was left, playing, no start window.
    ASSERT_EQ(TitleScreen->haveGameplaySaves, 1);
    ClickButton(TitleScreen->btnContinue);
    ASSERT_EQ(Game->DestinationTScreen, GameScreen);
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Game->CurrentTScreen == GameScreen &&
                   gameplay->gameState == TGamePlay::GameStatePlaying;
        },
        600));
    const std::vector<std::string> resumedAt12 = State();
    EXPECT_EQ(resumedAt12[0], leftAt12[0]) << "the campaign state";
    EXPECT_EQ(resumedAt12[1], leftAt12[1]) << "the farm map";
    EXPECT_EQ(resumedAt12[3], leftAt12[3]) << "the play state";
    EXPECT_EQ(resumedAt12[4], leftAt12[4]) << "playing, no window";
    EXPECT_EQ(gameplay->ScreenList->GetCurrentLevelNo(), u"002");
    EXPECT_EQ(isLoadingOldGame, 1);

    // F10 held on Continue: the jump to 1.3, which has no tutorial.
    OnTheFarm();
    Ticks(100);
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
    PauseToTitle();
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyDown, 121, 0, 0});
    Frame();
    ClickButton(TitleScreen->btnContinue);
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyUp, 121, 0, 0});
    ASSERT_TRUE(TitleScreen->WarpZoneInput);
    Frames(100);
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyChar, u'5', 0, 0});
    Frames(5);
    Key(13);
    Frames(3);
    ASSERT_EQ(Game->DestinationTScreen, GameScreen);
    ASSERT_EQ(Progress().ScreenListIndex, 5);
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Game->CurrentTScreen == GameScreen &&
                   gameplay->farmplay->dizeState == TFarmplay::dizeStateBeforeLevel;
        },
        600));
    EXPECT_EQ(gameplay->ScreenList->GetCurrentLevelNo(), u"003");
    // The skipped tutorial's closing step shows once more as the level starts; it is
    // over before the start window closes, so the level's play counts as unsaved.
    EXPECT_EQ(Tutorial->CurrentMessageIndex, 43);
    Ticks(700);
    EXPECT_EQ(Tutorial->Active, 0);
    Key(13);
    Ticks(100);
    // 1.3 opens with its start message, which holds the farm until it is closed.
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStateShowingMessage);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "start_message_13"), "");
    Key(13);
    Ticks(10);
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(Tutorial->Active, 0);
    ClickObject(field);
    Ticks(2000);
    PauseToTitle();
    const std::vector<std::string> left = State();

    // Continue resumes 1.3 mid-level, as it was left: the campaign state, the farm and
    // the play state record for record, taken before the farm's first tick (the
    // heroine's record keeps only her waits at the cauldron and the coop, so she comes
    // back fresh).
    ClickButton(TitleScreen->btnContinue);
    ASSERT_TRUE(FramesUntil(
        [] {
            return Game->CurrentTScreen == GameScreen &&
                   gameplay->gameState == TGamePlay::GameStatePlaying;
        },
        400));
    std::vector<std::string> resumed = State();
    EXPECT_EQ(resumed[0], left[0]) << "the campaign state";
    EXPECT_EQ(resumed[1], left[1]) << "the farm map";
    EXPECT_EQ(resumed[3], left[3]) << "the play state";
    EXPECT_EQ(resumed[4], left[4]) << "playing, no window";
    EXPECT_EQ(gameplay->ScreenList->GetCurrentLevelNo(), u"003");
    OnTheFarm();
    EXPECT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
}

}  // namespace
}  // namespace starttest
