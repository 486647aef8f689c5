// The title's roads into play: a new game, continuing the saved game of a mode (one
// file, several, none, a damaged one), the campaign jump typed into the F10 prompt, the
// overwrite question's no, and the trophy room's button and its way back.
#include <fstream>
#include <iterator>

#include "campaign/level_messages.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "framework/widgets/text_input_dialog.h"
#include "frontend/frontend_dialogs.h"
#include "frontend/game_screen.h"
#include "frontend/trophy_room.h"
#include "platform/io/bank.h"
#include "platform/system/recording_system.h"
#include "title_fixture.h"

namespace titletest {
namespace {

namespace fs = std::filesystem;
constexpr int KEY_F10 = 121;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TitlePlayTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        for (const char* n : {"OK", "Cancel", "skiptutorial"}) ButtonPictures(n, 80, 30);
        // Buttons in a row, where a pushed click can find them.
        int n = 0;
        for (TButtonRef* b :
             {&title->btnRelaxed, &title->btnNormal, &title->btnExpert, &title->btnFreemode,
              &title->btnExtra, &title->btnClose, &title->btnYes, &title->btnNo}) {
            *b = std::make_shared<TButton>();
            (*b)->w = 80;
            (*b)->h = 30;
            (*b)->SetPosition(static_cast<float>(100 * n++), 400);
        }
        GameScreen = std::make_shared<TGameScreen>();
        TrophyRoomScreen = std::make_shared<TTrophyRoomScreen>();
        // A campaign of 20 entries: the version, then comics (a game saved at a comic
        // reads no level file).
        std::string list = "V1\n";
        for (int i = 1; i < 20; ++i) list += "COMIC=" + std::to_string(i) + "\n";
        auto stream = plat::OpenBankStream(
            plat::New<plat::Bank>(std::vector<uint8_t>(list.begin(), list.end())));
        shell->ScreenList->ReadList(*stream);
        // The game file's sections hold the tutorial and the level messages.
        Tutorial = std::make_shared<TTutorial>();
        LevelMessages = std::make_shared<TLevelMessages>();
        LevelMessages->Init();
        CreateProfile(u"Ada");
        isLoadingOldGame = 0;
        plat::RecordedSystem()->ClearRecord();
    }
    void TearDown() override {
        Tutorial.reset();
        LevelMessages.reset();
        GameScreen.reset();
        TrophyRoomScreen.reset();
        isLoadingOldGame = 0;
        TitleTest::TearDown();
    }
    void Press(const TButtonRef& b) {
        const int x = static_cast<int>(b->x) + 2, y = static_cast<int>(b->y) + 2;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    TSaveData& Record() const { return *currentProfile->savedata; }
    TGameProgress& Progress() const { return *Record().savegame->GameProgress; }
    fs::path File(const std::string& name) const { return dir_ / "profiles" / name; }
    // The saved game of a mode as the game writes it, standing at a campaign entry.
    void SaveGame(int mode, int index, int money) {
        Record().gameType = mode;
        Progress().ScreenListIndex = index;
        Progress().Score = money;
        Progress().hasShownLevelStartWindow = 1;
        currentProfile->Save();
        Record().gameType = -1;
        Progress().ScreenListIndex = 0;
        Progress().Score = 10000;
    }
    std::vector<String> Messages() const {
        std::vector<String> out;
        for (const auto& m : plat::RecordedSystem()->Messages()) out.push_back(m.text);
        return out;
    }
    // The title has left for the level screen with the shell set to open the entry.
    void ExpectLeftForPlay() const {
        EXPECT_EQ(Game->DestinationTScreen, GameScreen);
        EXPECT_EQ(Game->GameFade->Out, 1);
        EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
        EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
        EXPECT_EQ(shell->forcePlayMusic, 1);
        EXPECT_EQ(Record().hasUnsavedGameplay, 1);
        EXPECT_FALSE(Game->Mouse->ParticleFunc);
    }
    void ExpectStayed() const {
        EXPECT_NE(Game->DestinationTScreen, GameScreen);
        EXPECT_NE(shell->gameState, TGamePlay::GameStateSetNextScreen);
    }
};

TEST_F(TitlePlayTest, ANewGameStartsAFreshCampaignAndKeepsTheOldFileUntilItsFirstSave) {
    SaveGame(1, 7, 2500);
    const std::string saved = Bytes(File("Ada_n.sav"));
    Record().unlockedExpertMode = 1;
    Record().UnlockedComicStrips[0] = 1;
    isLoadingOldGame = 1;
    shell->gameState = TGamePlay::GameStateNotInProgress;
    shell->HasBeenSetToNextScreen = 1;
    shell->ScreenList->SetNextScreen(5);
    ASSERT_TRUE(shell->ScreenList->CurrentScreen);
    const auto oldFarm = shell->farmplay;
    const auto oldGame = Record().savegame;
    Record().gameType = 1;

    title->StartNewGame(1, 0);
    ExpectLeftForPlay();
    EXPECT_EQ(isLoadingOldGame, 0);
    EXPECT_NE(shell->farmplay, oldFarm) << "a new play controller";
    EXPECT_NE(Record().savegame, oldGame) << "a new game";
    EXPECT_EQ(Progress().ScreenListIndex, 0);
    EXPECT_EQ(Progress().Score, 10000);
    EXPECT_FALSE(shell->ScreenList->CurrentScreen);
    EXPECT_FALSE(shell->ScreenList->PreviousScreen);
    EXPECT_EQ(shell->JustStartedNewGame, 1);
    // The controller was set up with no level current: the starting farm.
    ASSERT_TRUE(shell->farmplay->map);
    EXPECT_GT(shell->farmplay->map->mapCount, 0);
    EXPECT_EQ(Record().gameType, 1) << "the chosen mode";
    EXPECT_EQ(Record().unlockedExpertMode, 1) << "the player's unlocks stay";
    EXPECT_EQ(Record().UnlockedComicStrips[0], 1);
    EXPECT_EQ(Bytes(File("Ada_n.sav")), saved) << "the old file until the first save";
}

TEST_F(TitlePlayTest, NoOrEscapeAtTheOverwriteQuestionKeepsTheFile) {
    SaveGame(0, 3, 100);
    const std::string saved = Bytes(File("Ada_r.sav"));
    for (bool escape : {false, true}) {
        Record().gameType = 0;
        title->StartNewGame(0, 0);
        ASSERT_EQ(title->showAskNewGame, 1);
        if (escape) {
            KeyPress(KEY_ESCAPE);
        } else {
            Press(title->btnNo);
        }
        TitleTick([&] { title->LogicAskNewGame(); });
        EXPECT_EQ(title->showAskNewGame, 0) << escape;
        ExpectStayed();
    }
    EXPECT_EQ(Bytes(File("Ada_r.sav")), saved);
    // "Yes" starts the new game without asking again.
    title->StartNewGame(0, 0);
    Press(title->btnYes);
    TitleTick([&] { title->LogicAskNewGame(); });
    ExpectLeftForPlay();
    EXPECT_EQ(Progress().ScreenListIndex, 0);
}

TEST_F(TitlePlayTest, ContinueWithOneFileLoadsItsModeAtOnce) {
    SaveGame(2, 9, 4321);
    Record().gameType = -1;
    title->haveGameplaySaves = 1;
    title->ContinueOldGame(-1, -1);
    EXPECT_EQ(title->showAskGameType, 0) << "no chooser";
    EXPECT_EQ(Record().gameType, 2);
    ExpectLeftForPlay();
    EXPECT_EQ(isLoadingOldGame, 1);
    EXPECT_EQ(Progress().ScreenListIndex, 9);
    EXPECT_EQ(Progress().Score, 4321);
    EXPECT_EQ(Progress().hasShownLevelStartWindow, 1) << "no jump: the level goes on";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TitlePlayTest, ContinueWithTwoFilesEnablesOnlyThoseModes) {
    SaveGame(0, 4, 1);
    SaveGame(4, 5, 1);
    title->ContinueOldGame(-1, 12);
    EXPECT_EQ(title->showAskGameType, 1);
    EXPECT_EQ(title->loadingGame, 1);
    ExpectStayed();
    title->SetCorrectButtonDisabled();
    EXPECT_EQ(title->btnRelaxed->Disabled, 0);
    EXPECT_EQ(title->btnNormal->Disabled, 1);
    EXPECT_EQ(title->btnExpert->Disabled, 1);
    EXPECT_EQ(title->btnFreemode->Disabled, 1);
    EXPECT_EQ(title->btnExtra->Disabled, 0);
    // The extra game chosen: continued where it stood (the jump number was dropped).
    Press(title->btnExtra);
    title->refreshedButtons = 1;
    TitleTick([&] { title->LogicAskNewGameType(); });
    ExpectLeftForPlay();
    EXPECT_EQ(Record().gameType, 4);
    EXPECT_EQ(Progress().ScreenListIndex, 5);
}

// A game that cannot be continued keeps the player on the title, with the mode as it
// was, the continue button decided anew and the files untouched.
TEST_F(TitlePlayTest, ContinueThatCannotLoadStaysOnTheTitle) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char16_t* message;
        int mode = -1;  // as continued: -1 by the files found, else the chooser's
    };
    const Case cases[] = {
        {"no game file left", [] {}, u"Error loading save game"},
        {"the chosen mode's file gone", [] {}, u"Error loading save game", 2},
        {"the game file does not begin with 1",
         [this] { std::ofstream(File("Ada_e.sav"), std::ios::binary) << std::string(126, '\7'); },
         u"Corrupt Save Game"},
        {"a game file cut short",
         [this] {
             SaveGame(2, 9, 4321);
             const std::string whole = Bytes(File("Ada_e.sav"));
             std::ofstream(File("Ada_e.sav"), std::ios::binary)
                 << whole.substr(0, whole.size() - 9);
         },
         u"Corrupt Save Game"},
        {"a damaged player file",
         [this] {
             SaveGame(2, 9, 4321);
             std::ofstream(File("Ada.dat"), std::ios::binary) << "\3\0\0\0";
         },
         u"Error loading save game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_ / "profiles")) fs::remove(e.path());
        Record().gameType = -1;
        currentProfile->Save();
        c.damage();
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(dir_ / "profiles"))
            before[e.path().filename().string()] = Bytes(e.path());
        plat::RecordedSystem()->ClearRecord();
        Game->DestinationTScreen.reset();
        shell->gameState = TGamePlay::GameStateNotInProgress;
        Record().gameType = 3;
        Record().hasUnsavedGameplay = 0;
        title->haveGameplaySaves = 1;

        title->ContinueOldGame(c.mode, -1);
        ExpectStayed();
        EXPECT_EQ(Record().gameType, 3) << "the mode as it was";
        EXPECT_EQ(Record().hasUnsavedGameplay, 0);
        EXPECT_EQ(title->haveGameplaySaves, before.count("Ada_e.sav") ? 1 : 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.message), String::npos) << plat::ToUtf8(Messages()[0]);
        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(dir_ / "profiles"))
            after[e.path().filename().string()] = Bytes(e.path());
        EXPECT_EQ(after, before) << "the files untouched";
    }
}

// F10 held on continue opens the jump prompt; its number names the entry to continue
// at, with the level's start window shown again, or is ignored.
TEST_F(TitlePlayTest, TheJumpPromptContinuesAtTheEntryItNames) {
    const struct {
        const char16_t* typed;
        int index;
        int startWindowShown;
    } cases[] = {
        {u"12", 12, 0}, {u"abc", 0, 0}, {u"-1", 9, 1},
        {u"19", 19, 0}, {u"20", 9, 1},  {u"9999999999", 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::ToUtf8(c.typed));
        SaveGame(2, 9, 4321);
        Game->DestinationTScreen.reset();
        shell->gameState = TGamePlay::GameStateNotInProgress;
        KeyDownOnly(KEY_F10);
        TitleTick([&] { title->ContinueGame(-1); });
        KeyUpOnly(KEY_F10);
        ASSERT_TRUE(title->WarpZoneInput);
        ExpectStayed();
        // The prompt fades in, then takes the text a character a tick.
        for (int i = 0; i < 60; ++i) {
            clock->Advance(10);
            TitleTick([&] { title->LogicDialogs(); });
        }
        Type(c.typed);
        for (int i = 0; i < 12; ++i) TitleTick([&] { title->LogicDialogs(); });
        ASSERT_TRUE(title->WarpZoneInput);
        EXPECT_EQ(title->WarpZoneInput->TextInput->Text, c.typed);
        KeyPress(13);
        TitleTick([&] { title->LogicDialogs(); });
        EXPECT_FALSE(title->WarpZoneInput);
        ExpectLeftForPlay();
        EXPECT_EQ(Progress().ScreenListIndex, c.index);
        EXPECT_EQ(Progress().hasShownLevelStartWindow, c.startWindowShown);
        fs::remove(File("Ada_e.sav"));
        Game->GameFade->Active = 0;
        Game->Mouse->On();
    }
}

TEST_F(TitlePlayTest, TheTrophyRoomButtonLeadsThereAndItsWayBackToTheTitle) {
    auto menu = TMenu::Create(u"", u"", 0, 0, 5);
    ButtonPictures("trophyroom2", 80, 30);
    menu->AddQuick(u"trophyroom2", u"trophyroom2");
    title->Menu = menu;
    title->btnChangePlayer = std::make_shared<TButton>();
    TrophyRoomScreen->ReturnScreen = 3;
    TitleScreen = title;
    ClickButton(menu, u"trophyroom2");
    TitleTick([&] { title->LogicButtons(); });
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);
    TrophyRoomScreen->GoBack();
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    TitleScreen.reset();
}

}  // namespace
}  // namespace titletest
