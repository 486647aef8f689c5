#include "campaign/level_windows.h"

#include "campaign/game_play.h"

int TLevelComplete::Logic() {
    if (gameplay) gameplay->gameState = TGamePlay::GameStatePlaying;
    return 0;
}
