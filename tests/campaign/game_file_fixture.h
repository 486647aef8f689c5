// The campaign tests with a real player: the player-file hooks installed, a player
// "Ada" whose files go to a profile folder of the test's own, the short test campaign
// in the archive and its list read, the tutorial and the level messages, and helpers
// to start levels, save and load as the game does.
#pragma once

#include <filesystem>
#include <string>

#include "campaign/before_level.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "dize/farmplay.h"
#include "platform/system/recording_system.h"
#include "studio/profile.h"
#include "tests/campaign/campaign_fixture.h"
#include "tests/campaign/player_files.h"
#include "tests/support/test_campaign.h"

namespace camptest {

namespace fs = std::filesystem;
namespace tc = bwdtest::test_campaign;

class GameFileTest : public CampaignTest, public PlayerFiles {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        Game->ProfilePath = dir.P("profiles/");
        fs::create_directories(Profiles());
        GameText = TextTable(
            "[TEXT]\nError loading save game\nThe player file is damaged.\n"
            "[TEXT]\nCorrupt Save Game\nThe saved game is damaged.\n"
            "[TEXT]\nCould Not Create File\nCannot write '\n"
            "[TEXT]\nDamaged Player File Kept\nThe damaged file is kept as:\n");
        OpenArchive(bwdtest::TestCampaignFiles());
        ASSERT_EQ(gameplay->ScreenList->LoadList(), 1);
        ASSERT_EQ(gameplay->ScreenList->List->Count(), size_t(tc::kEntries));
        InstallPlayerFileHooks();
        Tutorial = std::make_shared<TTutorial>();
        LevelMessages = std::make_shared<TLevelMessages>();
        LevelMessages->Init();
        MakeCurrent(u"Ada");
    }
    void TearDown() override {
        currentProfile.reset();
        QMProfile::PlayerFileSave = nullptr;
        QMProfile::PlayerFileLoad = nullptr;
        QMProfile::NewSaveData = nullptr;
        Tutorial.reset();
        LevelMessages.reset();
        isLoadingOldGame = 0;
        CampaignTest::TearDown();
    }

    std::filesystem::path Profiles() const override { return dir.path() / "profiles"; }
    static TSaveData& Record() { return *currentProfile->savedata; }
    static TSaveGame& Save() { return *Record().savegame; }
    static TGameProgress& Progress() { return *Save().GameProgress; }
    static TFarmplay& Farm() { return *gameplay->farmplay; }
    static std::vector<String> Console() {
        auto& system = dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
        return system.Lines();
    }

    // A new game of the mode, as the title's New game starts one, the player file
    // written first as the title has it.
    void NewGame(int mode) {
        Record().gameType = -1;
        SaveProfile();
        Record().gameType = mode;
        ClearForNewGame();
        gameplay->gameState = TGamePlay::GameStateSetNextScreen;
        gameplay->HasBeenSetToNextScreen = 0;
        gameplay->forcePlayMusic = 1;
    }
    // The shell's next-screen step at campaign entry `index`.
    void StartEntry(int index) {
        Progress().ScreenListIndex = index;
        gameplay->gameState = TGamePlay::GameStateSetNextScreen;
        gameplay->HasBeenSetToNextScreen = 0;
        gameplay->LogicSetNextScreen();
    }
    // The player loaded anew in the mode, as Continue does.
    TGameFileLoad Continue(int mode) {
        const TGameFileLoad outcome = LoadGameOfMode(mode);
        gameplay->forcePlayMusic = 1;
        gameplay->gameState = TGamePlay::GameStateSetNextScreen;
        gameplay->HasBeenSetToNextScreen = 0;
        return outcome;
    }
    static std::string ModeFile(int mode) {
        static const char* const suffixes[] = {"_r", "_n", "_e", "_f", "_x"};
        return std::string("Ada") + suffixes[mode] + ".sav";
    }
};

}  // namespace camptest
