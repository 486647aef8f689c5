// Operations of the game object that belong with the screenshot and the debug
// overlay. Until those arrive they keep the loop running with the least each caller
// relies on; each is replaced whole by its real version.
#include "framework/game.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"

int TGame::RestoreMouseCoords() {
    plat::MoveMouse(Mouse->x, Mouse->y);
    return 0;
}

int TGame::TakeScreenshot() {
    return 0;
}

int TGame::DebugPrint() {
    return 0;
}
