/*
 * Puts the play shell back into its playing state and switches item buttons, skipping whichever
 * object is missing.
 */
#include "campaign/level_windows.h"

#include "campaign/game_play.h"

int TLevelComplete::Logic() {
    if (gameplay) gameplay->gameState = TGamePlay::GameStatePlaying;
    return 0;
}

int SetItemButtonDisabled(const TButtonRef& button, int disabled) {
    if (!button) return 0;
    button->Disabled = disabled;
    button->ClickDisabled = disabled == 0 ? 1 : 0;
    return 0;
}
