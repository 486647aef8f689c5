// Operations of the game object that belong with the keys and the display. Until
// those arrive they do the least the settings and sound code relies on; each is
// replaced whole by its real version.
#include "framework/game.h"

int TGame::SetFlipSync() {
    return 0;
}
