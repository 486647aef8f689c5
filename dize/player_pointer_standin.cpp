// Stand-ins for the heroine's pointer modes (shovel, seed, spell and delete pointers)
// until the tool bar and its pointer modes land: each only arms or disarms its flag.
#include "dize/player.h"

int TPlayer::CanDigAtLocation(int, int) {
    return 0;
}
int TPlayer::TurnOnDeleteMode() {
    isShowingDeletePointer = 1;
    return 0;
}
int TPlayer::TurnOffDeleteMode() {
    isShowingDeletePointer = 0;
    return 0;
}
int TPlayer::ToggleDigMode() {
    isShowingDigPointer = isShowingDigPointer ? 0 : 1;
    return 0;
}
int TPlayer::TurnOnDigMode() {
    isShowingDigPointer = 1;
    return 0;
}
int TPlayer::TurnOffDigMode() {
    isShowingDigPointer = 0;
    return 0;
}
int TPlayer::TurnOffSowMode() {
    isShowingPlantPointer = 0;
    return 0;
}
int TPlayer::SpellModeTurnOn(int) {
    isShowingSpellPointer = 1;
    return 1;
}
int TPlayer::SpellModeTurnOff() {
    isShowingSpellPointer = 0;
    return 0;
}
int TPlayer::TurnOffSpellPointer() {
    isShowingSpellPointer = 0;
    return 0;
}
int TPlayer::ToggleSowing(int seed) {
    isShowingPlantPointer = seed == isShowingPlantPointer ? 0 : seed;
    return 0;
}
