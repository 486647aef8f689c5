/*
 * Turns clicks on the field into a queue of places to go to and draws marks for the waiting ones.
 * MouseClicked works out what was meant, and AddNew appends an item with a walk point (sx, sy) and
 * a mark position (drawX, drawY), so the front item is the oldest. An item and its object refer to
 * each other, which is why the deletes call RemoveAllObjectReferences before the item leaves the
 * list.
 */
#include "dize/action_queue.h"

#include <algorithm>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/system/random.h"

namespace {

int R(int lo, int hi) {
    return plat::Rand(lo, hi);
}

}  // namespace

int QMQueue::Init() {
    markImage = imdb ? imdb->FindImage(u"queuemark") : nullptr;
    return 0;
}

int QMQueue::MouseClicked() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map || !kmouse) return 0;
    TDizeMap& map = *farm->map;
    const int x = kmouse->x, y = kmouse->y;
    const auto& highlighted = farm->highlightedObject;
    const bool feather = highlighted && highlighted->objType == TMapObject::objTypeFeather;
    // While a feather is highlighted the search asks for feathers alone, so something else under
    // the mouse does not win the click.
    const int wanted = feather ? TMapObject::objTypeFeather : -1;
    TMapObjectRef obj = map.GetObjectAtScreenPos(x + 1, y + 1, wanted, -1, -1);
    if (!obj) return AddNew(nullptr, x, y);
    if (obj->objType == TMapObject::objTypePeacock) {
        const auto peacock = std::dynamic_pointer_cast<TPeacock>(obj);
        // A peacock that does not need water is looked through: the search runs again without
        // peacocks, and if nothing else is there the click is dropped, not turned into a walk.
        if (!peacock || peacock->animalState != TPeacock::animalStateNeedWater) {
            obj = map.GetObjectAtScreenPos(x + 1, y + 1, -1, TMapObject::objTypePeacock, -1);
            if (!obj) return 0;
        }
    }
    if (obj->objType == TMapObject::objTypeMagicCloud) {
        obj = map.GetObjectAtMapPosition(farm->mouseMapX, farm->mouseMapY, TMapObject::objTypeSoil);
        if (!obj) return 0;
    }
    // Comes after the replacements above, so a highlighted peacock overrides whatever they chose.
    if (highlighted && highlighted->objType == TMapObject::objTypePeacock && highlighted != obj) {
        obj = highlighted;
    }
    return AddNew(obj, static_cast<int32_t>(obj->harvestX), static_cast<int32_t>(obj->harvestY));
}

// Without an object, x and y are the clicked point and drawX, drawY a screen position. With one, x
// and y are its harvest point and drawX, drawY an offset that Draw adds to it. Soil with harvest
// point (300, 400) starts out with walk point (274, 380) and its mark at (285, 390).
int QMQueue::AddNew(const TMapObjectRef& obj, int32_t x, int32_t y) {
    auto item = std::make_shared<QMQueueItem>();
    if (!obj) {
        if (x < TFarmplay::kFieldLeft || x > TFarmplay::kFieldRight || y < TFarmplay::kFieldTop ||
            y > TFarmplay::kFieldBottom) {
            return 0;
        }
        item->sx = item->drawX = x;
        item->sy = item->drawY = y;
        // She walks where she stays clear of the bars drawn over the field; the mark stays
        // on the click.
        item->sy = TFarmplay::WalkPointClearOfBars(item->sy);
        items.push_back(item);
        return 0;
    }
    item->sx = x;
    item->sy = y;
    switch (obj->objType) {
        case TMapObject::objTypeSoil:
            item->sx = x - 26;
            item->sy = y - 20;
            item->drawX = -15;
            item->drawY = -10;
            break;
        case TMapObject::objTypeBarn:
            item->drawX = 65 + R(0, 25);
            item->drawY = -105 + R(0, 25);
            break;
        case TMapObject::objTypePeacock:
            item->drawX = R(0, 25);
            item->drawY = -35 + R(0, 25);
            break;
        case TMapObject::objTypeFeather:
            item->drawX = -25 + R(0, 10);
            item->drawY = -10 + R(0, 10);
            break;
        default:
            item->drawX = R(0, 25);
            item->drawY = R(0, 25);
            break;
    }
    item->objectReference = obj;
    // Tells an item whose objectReference has since been emptied from a click on the ground; Draw
    // would otherwise take its offset for a screen position.
    item->aimedAtObject = true;
    item->wasMouseAboveFinishedSupply = obj->mouseAboveFinishedSupply;
    if (obj->objType == TMapObject::objTypeFeather) item->wasMouseAboveFinishedSupply = 1;
    // A chicken or a caldron takes its own branch, so SetSupplyMarkerPosition is not called for it
    // even with the flag at 1.
    if (obj->objType == TMapObject::objTypeChicken) {
        const auto chicken = std::dynamic_pointer_cast<TChicken>(obj);
        if (chicken && chicken->mouseIsAboveFeedingArea) item->drawX = 220 + R(0, 25);
    } else if (obj->objType == TMapObject::objTypeCaldron) {
        item->drawX -= 40;
    } else if (item->wasMouseAboveFinishedSupply == 1) {
        obj->SetSupplyMarkerPosition(item);
    }
    // The object gets the item before the walk point is cleared of the bars, so a sy changed here
    // still goes through ObjectWalkPointY.
    obj->PerformSpecialOperationOnQueueItem(item);
    // An object by the planks or the tool bar is walked to from clear of them, as the
    // ground is; its mark stays on the object.
    item->sy = int32_t(TFarmplay::ObjectWalkPointY(float(item->sx), float(item->sy)));
    items.push_back(item);
    obj->AddNewQueueReference(items.back());
    return 0;
}

QMQueueItemRef QMQueue::GetFirstItem() {
    return items.empty() ? nullptr : items.front();
}

QMQueueItemRef QMQueue::GetItemNo(int32_t n) {
    if (n < 0 || static_cast<size_t>(n) >= items.size()) return nullptr;
    return items[static_cast<size_t>(n)];
}

int QMQueue::DeleteItemNo(int32_t n) {
    const auto item = GetItemNo(n);
    if (!item) return 0;
    RemoveAllObjectReferences(item);
    items.erase(items.begin() + n);
    return 0;
}

int QMQueue::DeleteFirst() {
    if (items.empty()) return 0;
    RemoveAllObjectReferences(items.front());
    items.erase(items.begin());
    return 0;
}

int QMQueue::DeleteLast() {
    if (items.empty()) return 0;
    RemoveAllObjectReferences(items.back());
    items.pop_back();
    return 0;
}

int QMQueue::RemoveAllObjectReferences(const QMQueueItemRef& item) {
    if (!item) return 0;
    if (const auto farm = TPlayShell::Farm(); farm && farm->map) {
        farm->map->RemoveQueueReferences(item);
    }
    // An object no longer on the farm is not reached through the map.
    if (item->objectReference) item->objectReference->RemoveQueueReference(item);
    return 0;
}

int QMQueue::Draw() {
    if (const auto gui = TGameInterface::Current; gui && gui->TakeTheScreenshot()) return 0;
    if (!markImage) return 0;
    for (const auto& item : items) {
        if (!item) continue;
        const auto& obj = item->objectReference;
        // The harvest point is read at each draw, so the mark follows an object that moves.
        if (obj) {
            markImage->Draw(static_cast<float>(item->drawX) + obj->harvestX,
                            static_cast<float>(item->drawY) + obj->harvestY);
        } else if (!item->aimedAtObject) {
            markImage->Draw(static_cast<float>(item->drawX), static_cast<float>(item->drawY));
        }
    }
    return 0;
}
