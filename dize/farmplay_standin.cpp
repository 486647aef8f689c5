// Stand-ins for the play controller's operations whose behaviour comes with later parts
// of the farm (moving, removing, the records, the rodents, the
// cheats and the spell refill). Each does nothing and answers 0, except where the
// controller's own tick relies on more (noted at the operation). Each goes when its
// part lands.
#include "dize/farmplay.h"

int TFarmplay::LogicAskDeleteItem() {
    return 0;
}
int TFarmplay::LogicAskWhatToMove() {
    return 0;
}
int TFarmplay::LogicDeleteItem() {
    return 0;
}
// The field's light tick, so hover tests keep running in move mode.
int TFarmplay::LogicMovingObjects() {
    map->LogicMove();
    return 0;
}
int TFarmplay::ProcessMovingPeacock() {
    return 0;
}
int TFarmplay::DrawAskDeleteItem() {
    return 0;
}
int TFarmplay::DrawAskWhatToMove() {
    return 0;
}
// The object leaves the hand where it stands (its way back comes with move mode), so the
// tick does not ask again; move mode ends and the walk mask takes the object in.
int TFarmplay::AbortMovedObject() {
    if (movedObject) movedObject->objectReference.reset();
    TurnOffMoveMode();
    map->UpdateMapLayout(1);
    return 1;
}
