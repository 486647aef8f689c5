// What is left of the stand-in objects: an object whose harvest point and depth line are
// fixed offsets from its screen place. It goes when nothing uses it any more.
#include "dize/objects/objects_standin.h"

int TOffsetObject::UpdateHarvestPosition() {
    harvestX = sx + harvestDX;
    harvestY = sy + harvestDY;
    ppy = sy + ppyDY;
    return 0;
}

int TOffsetObject::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    return 0;
}
