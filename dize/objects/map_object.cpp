#include "dize/objects/map_object.h"

#include "dize/action_queue.h"

#include "dize/farmplay.h"
#include "dize/play_shell.h"

int TMapObject::Logic() {
    IsMouseAboveThisObject();
    return 0;
}

int TMapObject::LogicMove() {
    IsMouseAboveThisObject();
    LogicSpecialMove();
    return 0;
}

int TMapObject::Draw() {
    if (image) image->Draw(sx, sy);
    return 0;
}

int TMapObject::UpdateMovement() {
    harvestX = sx;
    harvestY = sy;
    ppy = sy;
    UpdateHarvestPosition();
    // Walk points of clicks already queued for the object follow it.
    for (const auto& weak : activeQueueItems) {
        if (const auto item = weak.lock()) {
            item->sx = static_cast<int32_t>(harvestX);
            item->sy = static_cast<int32_t>(harvestY);
        }
    }
    return 0;
}

bool TMapObject::CoversTile(int c, int r) const {
    return static_cast<float>(c) >= mx &&
           static_cast<float>(c) < mx + static_cast<float>(tileWidth) &&
           static_cast<float>(r) >= my &&
           static_cast<float>(r) < my + static_cast<float>(tileHeight);
}

int TMapObject::IsMouseAboveThisObject() {
    const auto farm = TPlayShell::Farm();
    if (!farm) return 0;
    const TMapObjectRef self = shared_from_this();
    if (farm->movedObject && farm->movedObject->objectReference == self) return 0;
    if (objType == objTypeCatObject && farm->IsMovingObjects()) return 0;
    if (!CoversTile(farm->mouseMapX, farm->mouseMapY)) return 0;
    farm->highlightedObject = self;
    return 1;
}
