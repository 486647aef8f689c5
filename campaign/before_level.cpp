#include "campaign/before_level.h"

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"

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

// Until the levels land a level start renews the farm, clears the level's flags and
// chooses its music.
int TBeforeLevel::Init(const String&) {
    if (!gameplay) return 0;
    const auto& farm = gameplay->farmplay;
    if (farm) farm->StartNextLevel();
    if (farm && farm->player) {
        farm->player->SetPositionAsBarn();
        const TGameProgress* progress = TGameProgress::Running();
        if (!progress || progress->hasShownLevelStartWindow == 0)
            farm->player->StartEntranceState();
    }
    if (farm) {
        farm->failedLevel = 0;
        if (TGameProgress::RunningGameType() != 3) {
            farm->highlightedObject.reset();
            farm->alreadyCheckedIfFinished = 0;
        }
    }
    if (gameGUI) gameGUI->UpdateHudDropPosition();
    FinishLevelStart(*gameplay);
    return 0;
}

int TBeforeLevel::InitFreeMode() {
    if (!gameplay) return 0;
    if (gameplay->farmplay) gameplay->farmplay->StartNextLevel();
    if (gameplay->farmplay && gameplay->farmplay->player)
        gameplay->farmplay->player->SetPositionAsBarn();
    gameplay->JustStartedNewGame = 0;
    if (gameplay->farmplay) gameplay->farmplay->failedLevel = 0;
    if (gameGUI) gameGUI->UpdateFreeModeHudDropPosition();
    FinishLevelStart(*gameplay);
    return 0;
}

int TBeforeLevel::LevelStartupChecks() {
    return 0;
}
