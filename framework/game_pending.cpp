// An operation of the game object that belongs with the debug overlay. Until that
// arrives it keeps the loop running with the least its callers rely on; it is replaced
// whole by its real version.
#include "framework/game.h"

int TGame::DebugPrint() {
    return 0;
}
