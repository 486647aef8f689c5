// The derived state of the farm: depth order, the ground and peacock lists, the walk
// mask and the feather masks.
#include <algorithm>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "framework/image_utils.h"
#include "platform/graphics/graphics.h"
#include "platform/system/system_services.h"
#include "studio/picture_slots.h"

namespace {

// Loads the picture on first use. Null comes back for a missing record or a failed load, so
// callers have to test the result.
plat::ImagePtr PictureOf(const QMImageRef& record) {
    if (!record) return nullptr;
    if (!record->image && imdb) imdb->Load(record);
    return record->image ? record->image->image : nullptr;
}

bool LeftOutOfWalkMask(int type) {
    return type == TMapObject::objTypeCatObject || type == TMapObject::objTypeSoil ||
           type == TMapObject::objTypeMagicCloud || type == TMapObject::objTypePeacock ||
           type == TMapObject::objTypeFeather;
}

void AddToLayer(const plat::ImagePtr& picture, int x, int y) {
    if (picture) plat::CollideImage(picture, static_cast<float>(x), static_cast<float>(y), 0, 1, 1);
}

}  // namespace

// Rebuilds the three lists from the store on each call; a nonzero redrawMasks also repaints the
// walk mask and the feather masks. The new lists replace the old ones, so a list fetched earlier
// no longer follows the map.
int TDizeMap::UpdateMapLayout(int redrawMasks) {
    const auto farm = TPlayShell::Farm();
    const TMapObjectRef held =
        farm && farm->movedObject ? farm->movedObject->objectReference : nullptr;
    if (redrawMasks) {
        if (!collisionMask) {
            collisionMask = plat::GrabPixmap(0, 0, kMaskWidth, kMaskHeight);
            if (!collisionMask) collisionMask = plat::CreatePixmap(kMaskWidth, kMaskHeight);
        }
        // The pixmap is kept between calls, so it has to be wiped or objects that have moved would
        // still block their old places.
        collisionMask->ClearPixels(kMaskClear);
    }
    mapDrawOrder = std::make_shared<ObjectList>();
    soilAndGroundList = std::make_shared<ObjectList>();
    peacocks = std::make_shared<std::vector<std::shared_ptr<TPeacock>>>();
    for (const auto& obj : StoreSnapshot()) {
        // The object in the hand is left out, so it does not block the ground while it is being
        // carried.
        if (redrawMasks && !LeftOutOfWalkMask(obj->objType) && obj != held) {
            if (const plat::ImagePtr mask = PictureOf(obj->imageMask)) {
                const int wHalf = plat::ImageWidth(mask) / 2;
                const int hHalf = plat::ImageHeight(mask) / 2;
                // The mask is kept at half the map's scale and each picture is centred on its
                // point. With sx 400, maskx 20 and a picture 60 wide, left is 200 + 10 - 30 = 180.
                // IsCrash halves its coordinates to match, so both must change together.
                const int left =
                    static_cast<int>(obj->sx / 2 + obj->maskx / 2 - static_cast<float>(wHalf));
                const int top = static_cast<int>(
                    std::max(0.0f, obj->sy / 2 + obj->masky / 2 - static_cast<float>(hHalf)));
                ccDrawOnPixmap(mask, 0, collisionMask, left, top, 1.0f, 1.0f);
            }
        }
        // The extra 54 moves such a cloud forward in the sort: at ppy 300 it gets 354 and comes
        // after an object at 340. ppy itself stays unchanged, and that is what Draw compares with
        // the cat, the heroine and the peacocks.
        obj->drawIndex = obj->objType == TMapObject::objTypeMagicCloud && obj->my < 24
                             ? static_cast<int>(obj->ppy + 54)
                             : static_cast<int>(obj->ppy);
        mapDrawOrder->push_back(obj);
        // These stay in mapDrawOrder as well: Draw calls DrawSpecial on them in the ground pass
        // and Draw in the depth pass.
        if (obj->objType == TMapObject::objTypeSoil || obj->objType == TMapObject::objTypeBarn) {
            soilAndGroundList->push_back(obj);
        }
        if (obj->objType == TMapObject::objTypePeacock) {
            if (auto peacock = std::dynamic_pointer_cast<TPeacock>(obj)) {
                // A detour stays good while the walk mask it was planned on stands; the
                // regular re-sorts of the depth order come every 20 steps, and dropping it
                // at each turned a peacock that met an obstacle head on back and forth
                // on one spot for good.
                if (redrawMasks) peacock->walkPath.reset();
                if (redrawMasks && peacock->animalState == TPeacock::animalStateNeedWater) {
                    peacock->CheckUpdatedPosition();
                }
                peacocks->push_back(peacock);
            }
        }
    }
    // The swapped arguments give ascending drawIndex, so the furthest back comes first. Being
    // stable, the sort keeps objects of equal depth in store order, and they do not swap places
    // from one rebuild to the next.
    std::stable_sort(mapDrawOrder->begin(), mapDrawOrder->end(),
                     [](const TMapObjectRef& a, const TMapObjectRef& b) {
                         return CompareMapObjectDrawOrder(*b, *a) == 1;
                     });
    if (farm) {
        // Told after the sort, so that the new order is in place. Unlike a peacock's detour, the
        // heroine's path is dropped on every rebuild, with or without new masks.
        if (farm->cat) farm->cat->UpdatedMapLocations();
        farm->RodentMapPositionsUpdated();
        if (farm->player) farm->player->walkPath.reset();
    }
    if (redrawMasks) RedrawFeatherMasks();
    return 0;
}

// Empties collision layer 1 and fills it again, so a moved object leaves no trace at its old
// place.
int TDizeMap::RedrawFeatherMasks() {
    plat::ResetCollisions(1);
    for (const auto& obj : StoreSnapshot()) {
        if (obj->objType == TMapObject::objTypeMagicCloud ||
            obj->objType == TMapObject::objTypePeacock) {
            continue;
        }
        DrawCollisionMask(static_cast<int>(obj->sx), static_cast<int>(std::max(0.0f, obj->sy)),
                          obj);
    }
    return 0;
}

// Adds one object's picture to layer 1, shifted by an offset that belongs to its type. Types
// without a case add nothing, and a picture that could not be loaded is skipped by AddToLayer.
int TDizeMap::DrawCollisionMask(int x, int y, const TMapObjectRef& obj) {
    if (!obj) return 0;
    const plat::ImagePtr own = PictureOf(obj->image);
    const plat::ImagePtr sign = imgs ? PictureOf(imgs->supplySign) : nullptr;
    switch (obj->objType) {
        case TMapObject::objTypeSoil:
        case TMapObject::objTypeChicken:
            AddToLayer(own, x, y + 12);
            break;
        case TMapObject::objTypeWell:
            AddToLayer(own, x - 11, y);
            break;
        case TMapObject::objTypePieMaker:
            AddToLayer(own, x - 7, y - 18);
            break;
        case TMapObject::objTypeSweaterMaker:
            AddToLayer(sign, x - 31, y - 8);
            break;
        case TMapObject::objTypeCrates:
            AddToLayer(own, x, y - 6);
            break;
        case TMapObject::objTypeBarn:
        case TMapObject::objTypeFeather:
            AddToLayer(own, x, y);
            break;
        case TMapObject::objTypeIceCreamMaker:
            AddToLayer(sign, x + 48, y - 12);
            AddToLayer(sign, x - 28, y - 27);
            break;
        case TMapObject::objTypeCaldron:
            AddToLayer(own, x + 2, y - 20);
            break;
        case TMapObject::objTypeMagicPowder:
            AddToLayer(own, x + 8, y - 25);
            break;
        default:
            break;
    }
    return 0;
}

// Equal depths must answer 0: the sort needs a strict order, and a 1 both ways round would break
// it.
int TDizeMap::CompareMapObjectDrawOrder(const TMapObject& a, const TMapObject& b) {
    return a.drawIndex > b.drawIndex ? 1 : 0;
}

// Takes map coordinates and halves them for the mask, so x 301 reads column 150. Without a mask
// every point counts as free.
int TDizeMap::IsCrash(float x, float y) {
    if (!collisionMask) {
        plat::PrintLine(u"Exception is crash");
        return 0;
    }
    const int px = static_cast<int>(x / 2);
    const int py = static_cast<int>(y / 2);
    return collisionMask->ReadPixel(px, py) == kMaskBlocked ? 1 : 0;
}
