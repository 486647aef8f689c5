/*
 * Owns the windows of the play shell and steps and draws the one that gameState selects. Init
 * prepares the player windows and the effects' particle manager. Each tick Logic runs the music,
 * stops there if the interface holds play, and otherwise dispatches on the state; Draw makes its
 * own choice from the same state. Moving to the next screen is a state too, which acts once and
 * then either prepares free mode or hands the saved index to the screen list.
 */
#include "campaign/game_play.h"

#include "campaign/play_shell_hook.h"
#include "dize/game_progress.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"

std::shared_ptr<TGamePlay> gameplay;

// These three may stay empty. Calling an empty std::function throws, so Logic and Draw test a hook
// before using it.
std::function<bool()> TGamePlay::InterfaceHoldsPlay;
std::function<bool(const std::shared_ptr<TScreen>&)> TGamePlay::FarmShowsUnderFadeTo;
std::function<std::pair<int, int>()> TGamePlay::CurrentLevelFileNumbers;

TGamePlay::TGamePlay()
    : ScreenList(std::make_shared<TScreenList>()),
      beforeLevel(std::make_shared<TBeforeLevel>()),
      levelComplete(std::make_shared<TLevelComplete>()),
      farmplay(std::make_shared<TFarmplay>()),
      DizeShop(std::make_shared<TDizeShop>()),
      spellbook(std::make_shared<TSpellbook>()),
      RoundStartWindow(std::make_shared<TRoundStartWindow>()),
      RoundEndWindow(std::make_shared<TRoundEndWindow>()),
      RoundFailedWindow(std::make_shared<TRoundFailedWindow>()),
      CustomerListWindow(std::make_shared<TCustomerListWindow>()),
      effectHandler(std::make_shared<TEffectHandler>()) {
    InstallPlayShellHook();
}

TGamePlay::~TGamePlay() {
    // Owned objects go in the reverse order of their making.
    effectHandler.reset();
    CustomerListWindow.reset();
    RoundFailedWindow.reset();
    RoundEndWindow.reset();
    RoundStartWindow.reset();
    spellbook.reset();
    DizeShop.reset();
    farmplay.reset();
    levelComplete.reset();
    beforeLevel.reset();
    ScreenList.reset();
}

int TGamePlay::Init() {
    // The casts give the braced list a single element type, which the loop needs. A null pointer
    // stays null through the cast and is skipped.
    for (TPlayerWindow* window :
         {static_cast<TPlayerWindow*>(DizeShop.get()), static_cast<TPlayerWindow*>(spellbook.get()),
          static_cast<TPlayerWindow*>(RoundStartWindow.get()),
          static_cast<TPlayerWindow*>(RoundEndWindow.get()),
          static_cast<TPlayerWindow*>(RoundFailedWindow.get()),
          static_cast<TPlayerWindow*>(CustomerListWindow.get())}) {
        if (window) window->Init();
    }
    if (effectHandler && effectHandler->particleManager) {
        effectHandler->particleManager->SetScreenSize(ScreenWidth, ScreenHeight);
        effectHandler->particleManager->SetOrigin(static_cast<float>(ScreenWidth2),
                                                  static_cast<float>(ScreenHeight2), 1.0f);
    }
    // The time spent loading the player is not caught up afterwards.
    if (Game && Game->FixedRateLogic) Game->FixedRateLogic->Init();
    return 0;
}

int TGamePlay::Logic() {
    // Runs ahead of the hold test, so the music is still stepped while the interface holds play;
    // the farm and the effects are not.
    LogicMusic();
    if (InterfaceHoldsPlay && InterfaceHoldsPlay()) return 0;
    switch (gameState) {
        case GameStatePlaying:
            LogicPlaying();
            break;
        case GameStateSetNextScreen:
            LogicSetNextScreen();
            break;
        case GameStateLevelComplete:
            LogicLevelComplete();
            break;
        default:
            break;
    }
    // The state is read again because the step above may have changed it: effects advance only if
    // the game is still playing after that step and the farm is in its own playing state.
    if (gameState == GameStatePlaying && farmplay &&
        farmplay->dizeState == TFarmplay::dizeStatePlaying && effectHandler) {
        effectHandler->Logic(0, nullptr);
    }
    return 0;
}

int TGamePlay::LogicSetNextScreen() {
    // A latch: the state can last for many ticks, but only the first one picks the next screen.
    if (HasBeenSetToNextScreen == 1) return 0;
    HasBeenSetToNextScreen = 1;
    const int gameType = TGameProgress::RunningGameType();
    if (gameType == 3) {
        // Assigned before the call, so a state chosen inside InitFreeMode would not be
        // overwritten.
        gameState = GameStateBeforeLevel;
        if (beforeLevel) beforeLevel->InitFreeMode();
        return 0;
    }
    TGameProgress* progress = TGameProgress::Running();
    // The index comes from the running progress, so the list continues from where that progress
    // stands.
    if (progress && ScreenList) ScreenList->SetNextScreen(progress->ScreenListIndex);
    return 0;
}

int TGamePlay::LogicPlaying() {
    if (farmplay) farmplay->Logic();
    return 0;
}

int TGamePlay::LogicLevelComplete() {
    if (levelComplete) levelComplete->Logic();
    return 0;
}

int TGamePlay::Draw() {
    switch (gameState) {
        case GameStatePlaying:
            DrawPlaying();
            break;
        case GameStateLevelComplete:
            DrawLevelComplete();
            break;
        case GameStateSetNextScreen:
            // Nothing is drawn in this state unless a fade is running and the hook accepts its
            // destination; the farm then stays visible beneath the fade. The hook comes last
            // because the destination is read through Game, which must be tested first.
            if (Game && Game->GameFade && Game->GameFade->Active && FarmShowsUnderFadeTo &&
                FarmShowsUnderFadeTo(Game->DestinationTScreen)) {
                DrawPlaying();
            }
            break;
        default:
            break;
    }
    return 0;
}

int TGamePlay::DrawPlaying() {
    // The flag suppresses only the picture: LogicPlaying steps the farm without looking at it. The
    // test sits here so that it also covers the farm drawn under a fade.
    if (!JustStartedNewGame && farmplay) farmplay->Draw();
    return 0;
}

int TGamePlay::DrawLevelComplete() {
    if (levelComplete) levelComplete->Draw();
    return 0;
}
