// The level screen on the widget tests' fixture: the studio's game object on a fake
// clock, pushed input and recorded drawing and sounds, the button pictures of the tool
// bar and the pause menu, a play shell whose controller counts its calls, and stand-in
// screens for the places the pause menu leaves for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../widgets/widget_fixture.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/sound_bank.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/competition_screen.h"
#include "frontend/game_screen.h"
#include "frontend/tips_window.h"
#include "frontend/trophy_room.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/profile.h"

namespace leveltest {

// The least play controller, counting what the shell and the interface ask of it.
class CountingFarmplay : public TFarmplay {
public:
    int logics = 0, draws = 0, windowDraws = 0;
    int Logic() override { return ++logics; }
    int Draw() override { return ++draws; }
    int DrawWindowsAfterGUI() override { return ++windowDraws; }
};

// The studio's game object that counts its every-channel stops.
class LevelGame : public TCorvantisGame {
public:
    int soundStops = 0;
    int SoundStop() override {
        ++soundStops;
        return TCorvantisGame::SoundStop();
    }
};

// A play shell that counts the songs it is asked to start.
class CountingShell : public TGamePlay {
public:
    int ingameSongs = 0;
    int PlayIngameMusic() override {
        ++ingameSongs;
        return TGamePlay::PlayIngameMusic();
    }
};

// Somewhere to go: a screen that does nothing.
class PlainScreen : public TScreen {
public:
    int Logic() override { return 0; }
    int Draw() override { return 0; }
};

inline constexpr const char* kToolButtons[] = {
    "menu",     "move",    "moveOn",        "remove",   "removeOn",  "shovel",
    "shovelOn", "shop",    "spellbook",     "btnCrops", "btnFlower", "btnOrange",
    "btnWheat", "btnCorn", "btnStrawberry", "btnMelon"};
inline constexpr const char* kPauseButtons[] = {
    "competition", "resume", "smalloptions", "trophyroom", "screenshot", "tips", "backtomenu"};

class LevelTest : public wtest::WidgetTest {
protected:
    std::shared_ptr<TGame> MakeGame() override {
        auto g = std::make_shared<LevelGame>();
        game = g.get();
        return g;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* b : kToolButtons) ButtonPictures(b, 40, 40);
        for (const char* b : kPauseButtons) ButtonPictures(b, 220, 36);
        for (const char* b : {"back", "backtiny", "tutprev", "tutclose", "tutnext", "ok"})
            ButtonPictures(b, 150, 50);
        // The trophy room's row.
        for (const char* b : {"backtiny", "highscore", "comicstrips"}) ButtonPictures(b, 85, 36);
        Picture("graphics/backgroundpopup.png", 600, 480);
        Picture("graphics/pointer.png", 40, 44);
        for (const char* s : {"applause", "screenshot", "openwindow", "tutprev", "tutnext"})
            Sound(std::string("sound/") + s);
        sounds = std::make_shared<TSoundBank>();
        sounds->SetPath(Game->SoundPath);
        // As the start-up catalogue, without the tips pages' turning sounds.
        for (const char16_t* s :
             {u"applause", u"screenshot", u"openwindow", u"buttonmo", u"buttonclick"})
            sounds->Load(s, 1.0f, 1.0f, u"", 0);
        Game->ChannelsCreate(4);
        GameText = std::make_shared<QMGameText>();
        GameText->ReadText(
            u"[TEXT]\nPaused Header\nPaused\n[TEXT]\nSaved Screenshot Mac\nSaved\n"
            u"[TEXT]\nScreenshot Failed\nFailed\n[TEXT]\nExit Message 2\nLeave?\n"
            u"[TEXT]\nTips Header\nTips\n");
        BitMapFont20 = FixtureFont(20);
        BitMapFont25b = FixtureFont(25);
        kmouse = std::make_shared<QMMouse>();
        states = std::make_shared<TState>();
        states->ClearAll();
        shell = std::make_shared<CountingShell>();
        farm = std::make_shared<CountingFarmplay>();
        shell->farmplay = farm;
        gameplay = shell;
        TGameProgress::CurrentGameType = [this] { return gameType; };
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return progress.get(); };
        title = std::make_shared<PlainScreen>();
        GameScreen = std::make_shared<TGameScreen>();
        TrophyRoomScreen = std::make_shared<TTrophyRoomScreen>();
        CompetitionScreen = std::make_shared<TCompetitionScreen>();
        InstallLevelScreenHooks();
        TGameGUI::FrontEnd.titleScreen = [this]() -> std::shared_ptr<TScreen> { return title; };
        TipsWindow = std::make_shared<TTipsWindow>();
    }
    void TearDown() override {
        TGameGUI::FrontEnd = TInterfaceFrontEnd{};
        TGamePlay::InterfaceHoldsPlay = nullptr;
        TGamePlay::FarmShowsUnderFadeTo = nullptr;
        TGameProgress::CurrentGameType = nullptr;
        TGameProgress::Current = nullptr;
        TGameInterface::Current.reset();
        gameGUI.reset();
        GameScreen.reset();
        TrophyRoomScreen.reset();
        CompetitionScreen.reset();
        TipsWindow.reset();
        gameplay.reset();
        states.reset();
        kmouse.reset();
        sounds.reset();
        GameText.reset();
        BitMapFont20.reset();
        BitMapFont25b.reset();
        currentProfile.reset();
        WidgetTest::TearDown();
    }

    // Loads and starts the level screen, the fade-in left running unless asked.
    void EnterLevel(bool finishFadeIn = true) {
        GameScreen->Load();
        GameScreen->Start();
        if (finishFadeIn) {
            Game->GameFade->Finish();
            Game->GameFade->GetDone();
        }
    }
    // One logic tick of the game loop on the current screen.
    void LevelTick() {
        clock->Advance(5);
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) LevelTick();
    }
    TGameMenu& Menu() { return *gameGUI->gameMenu; }
    // Opens the pause menu with Escape and lets its fade-in end.
    void OpenPauseMenu() {
        KeyPress(KEY_ESCAPE);
        LevelTick();
        ASSERT_EQ(Menu().Active, 1);
        Ticks(41);
    }
    void ClickPauseButton(const char16_t* name) { ClickButton(Menu().Buttons(), name); }
    // The level screen back with the pause menu open: the farm and its clock stand until
    // the player resumes.
    void ExpectPausedUntilResumed() {
        ASSERT_EQ(Menu().Active, 1) << "back to the paused game";
        for (int n = 0; n < 200 && Game->GameFade->Active; ++n) LevelTick();
        ASSERT_EQ(Game->GameFade->Active, 0) << "the fade-in is over";
        const int farmSteps = farm->logics;
        Ticks(100);
        EXPECT_EQ(farm->logics, farmSteps) << "the farm stands under the menu";
        ClickPauseButton(u"resume");
        Ticks(45);
        EXPECT_EQ(Menu().Active, 0);
        EXPECT_GT(farm->logics, farmSteps) << "resumed";
    }

    LevelGame* game = nullptr;
    std::shared_ptr<CountingShell> shell;
    std::shared_ptr<CountingFarmplay> farm;
    TGameProgressRef progress;
    int gameType = 1;
    std::shared_ptr<PlainScreen> title;
};

}  // namespace leveltest
