#include "campaign/level_windows.h"

#include "campaign/game_play.h"

namespace {

// The end of every level start: a new song unless the level follows a level (or the
// shell asks for one), and the shell in play.
void FinishLevelStart(TGamePlay& shell) {
    shell.gameState = TGamePlay::GameStatePlaying;
    const auto& previous = shell.ScreenList ? shell.ScreenList->PreviousScreen : nullptr;
    if (shell.forcePlayMusic || !previous ||
        previous->ScreenType != TCurrentScreen::SCREENTYPE_LEVEL) {
        shell.CurrentMusicSong = shell.GetNewSong();
        shell.PlayIngameMusic();
    }
    shell.forcePlayMusic = 0;
}

}  // namespace

// Until the levels land a level start has nothing more to set up than its music.
int TBeforeLevel::Init(const String&) {
    if (gameplay) FinishLevelStart(*gameplay);
    return 0;
}

int TBeforeLevel::InitFreeMode() {
    if (gameplay) {
        FinishLevelStart(*gameplay);
        gameplay->JustStartedNewGame = 0;
    }
    return 0;
}

int TLevelComplete::Logic() {
    if (gameplay) gameplay->gameState = TGamePlay::GameStatePlaying;
    return 0;
}
