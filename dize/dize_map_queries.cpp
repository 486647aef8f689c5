// What stands where on the farm. Every query answers the first match in key order; the
// ones by tile ask the map's tile index for the few objects there.
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"

namespace {

// Whole-number division drops the rest: kFieldLeft is column 0, and kFieldLeft + kTileWidth is
// where column 1 begins.
int TileOfX(int x) {
    return (x - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
}
int TileOfY(int y) {
    return (y - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
}

}  // namespace

// A wanted type of -1 accepts any type. Neither wanted nor the two skipped types apply to a barn,
// so a caller asking for soil can get a barn and has to check the type.
TMapObjectRef TDizeMap::GetObjectAtScreenPos(int x, int y, int wanted, int skip1, int skip2) {
    const int c = TileOfX(x), r = TileOfY(y);
    if (!mapObjects) return nullptr;
    tileIndex_.Refresh(mapObjects);
    // These point at references held by the index rather than copying them, so the index must not
    // be refreshed between the walk and the return.
    const TMapObjectRef* found = nullptr;
    const TMapObjectRef* fallback = nullptr;
    tileIndex_.ForEachCovering(c, r, [&](const TMapObjectRef& obj) {
        // A barn answers only when nothing else on the tile does.
        if (obj->objType == TMapObject::objTypeBarn) {
            fallback = &obj;
            return false;
        }
        if (obj->objType == skip1 || obj->objType == skip2) return false;
        if (wanted != -1 && obj->objType != wanted) return false;
        found = &obj;
        return true;
    });
    if (found) return *found;
    return fallback ? *fallback : nullptr;
}

// Here a barn has no special role: it is matched like any other type, and the first match ends the
// walk.
TMapObjectRef TDizeMap::GetObjectAtMapPosition(int c, int r, int wanted) {
    if (!mapObjects) return nullptr;
    tileIndex_.Refresh(mapObjects);
    const TMapObjectRef* found = nullptr;
    tileIndex_.ForEachCovering(c, r, [&](const TMapObjectRef& obj) {
        if (wanted != -1 && obj->objType != wanted) return false;
        found = &obj;
        return true;
    });
    return found ? *found : nullptr;
}

// Lists the fields a rodent may pick: those that can be infected and that no rodent has targeted
// yet. Without a running farm the second question is skipped.
std::vector<std::shared_ptr<TSoil>> TDizeMap::GetSoilObjectsForRodent() {
    std::vector<std::shared_ptr<TSoil>> out;
    if (!mapObjects) return out;
    const auto farm = TPlayShell::Farm();
    tileIndex_.Refresh(mapObjects);
    std::vector<std::shared_ptr<TSoil>> fields;
    tileIndex_.ForEachSoil([&](const TMapObjectRef& obj) {
        // The static cast does not check the class itself, so the type is tested first.
        if (obj->objType == TMapObject::objTypeSoil)
            fields.push_back(std::static_pointer_cast<TSoil>(obj));
    });
    // Asked after the walk: the rodents' questions may reach the store.
    for (auto& soil : fields) {
        if (soil->CanBeInfectedByRodent() != 1) continue;
        if (farm && farm->HasAnyRodentsTargetedSoil(soil) != 0) continue;
        out.push_back(std::move(soil));
    }
    return out;
}

int TDizeMap::GetObjectCount(int type) {
    int count = 0;
    if (!mapObjects) return 0;
    for (const auto& [key, obj] : *mapObjects) count += obj->objType == type ? 1 : 0;
    return count;
}

// The result is a new map sharing the same objects, so changing an object changes the farm, while
// inserting or removing entries does not. With no match it is empty, not null.
std::shared_ptr<TDizeMap::ObjectMap> TDizeMap::GetObjectList(int type) {
    auto out = std::make_shared<ObjectMap>();
    if (!mapObjects) return out;
    for (const auto& [key, obj] : *mapObjects) {
        if (obj->objType == type) out->Insert(obj->key, obj);
    }
    return out;
}

TMapObjectRef TDizeMap::GetFirstBarnForCat() {
    if (!mapObjects) return nullptr;
    for (const auto& [key, obj] : *mapObjects) {
        if (obj->objType == TMapObject::objTypeBarn) return obj;
    }
    return nullptr;
}

std::shared_ptr<TCatObject> TDizeMap::GetCatObject() {
    if (!mapObjects) return nullptr;
    for (const auto& [key, obj] : *mapObjects) {
        if (obj->objType == TMapObject::objTypeCatObject) {
            return std::dynamic_pointer_cast<TCatObject>(obj);
        }
    }
    return nullptr;
}

// count is reset before the store is looked at, so it is 0 even without one, and it ends equal to
// the size of the returned list.
std::vector<std::shared_ptr<TSoil>> TDizeMap::GetSoilsNotEmptyList(float& count) {
    count = 0.0f;
    std::vector<std::shared_ptr<TSoil>> out;
    if (!mapObjects) return out;
    tileIndex_.Refresh(mapObjects);
    tileIndex_.ForEachSoil([&](const TMapObjectRef& obj) {
        if (obj->objType != TMapObject::objTypeSoil) return;
        auto soil = std::static_pointer_cast<TSoil>(obj);
        if (soil->plant == 0) return;
        out.push_back(std::move(soil));
        count += 1.0f;
    });
    return out;
}

// Answers a cloud only if a field has the same map position. The two can come in either order, so
// the walk runs to the end before deciding. Positions are compared exactly, so a larger field
// matches by its own mx and my and not by the other tiles it covers.
TMapObjectRef TDizeMap::TileContainsMagicCloud(float c, float r) {
    if (!mapObjects) return nullptr;
    TMapObjectRef cloud;
    bool field = false;
    for (const auto& [key, obj] : *mapObjects) {
        if (obj->mx != c || obj->my != r) continue;
        if (obj->objType == TMapObject::objTypeMagicCloud) cloud = obj;
        if (obj->objType == TMapObject::objTypeSoil) field = true;
    }
    return cloud && field ? cloud : nullptr;
}

int TDizeMap::TileHasTwoClouds(float c, float r) {
    if (!mapObjects) return 0;
    int clouds = 0;
    for (const auto& [key, obj] : *mapObjects) {
        // The increment stands last in the condition, so it runs only for a cloud on this tile.
        if (obj->mx == c && obj->my == r && obj->objType == TMapObject::objTypeMagicCloud &&
            ++clouds == 2) {
            return 1;
        }
    }
    return 0;
}

// Peacocks and clouds are asked for first because they can share a tile with other things, and the
// general query would answer whichever comes first by key.
TMapObjectRef TDizeMap::GetObjectToDelete(float x, float y) {
    const int c = TileOfX(static_cast<int>(x)), r = TileOfY(static_cast<int>(y));
    if (auto peacock = GetObjectAtMapPosition(c, r, TMapObject::objTypePeacock)) return peacock;
    if (auto cloud = GetObjectAtMapPosition(c, r, TMapObject::objTypeMagicCloud)) return cloud;
    TMapObjectRef found =
        GetObjectAtScreenPos(static_cast<int>(x), static_cast<int>(y), -1, -1, -1);
    const auto farm = TPlayShell::Farm();
    // A highlighted feather takes precedence over whatever the tile holds, but not over a peacock
    // or cloud found above.
    if (farm && farm->highlightedObject &&
        farm->highlightedObject->objType == TMapObject::objTypeFeather) {
        found = farm->highlightedObject;
    }
    if (!found || found->objType == TMapObject::objTypeCatObject) return nullptr;
    // The last barn cannot be deleted; with two, either may go.
    if (found->objType == TMapObject::objTypeBarn && GetObjectCount(TMapObject::objTypeBarn) == 1) {
        return nullptr;
    }
    return found;
}

// Compares the two tile rectangles with strict signs, so neighbours that touch do not crash: a at
// mx 2 with width 2 and b at mx 4 gives 4 < 4, which is false.
int TDizeMap::DoesObjectsCrash(const TMapObjectRef& a, const TMapObjectRef& b) {
    if (!a || !b) return 0;
    const float aw = static_cast<float>(a->tileWidth), ah = static_cast<float>(a->tileHeight);
    const float bw = static_cast<float>(b->tileWidth), bh = static_cast<float>(b->tileHeight);
    return a->mx < b->mx + bw && b->mx < a->mx + aw && a->my < b->my + bh && b->my < a->my + ah ? 1
                                                                                                : 0;
}

// Goes on after the first hit so that each overlapping object is marked. Marks are set here but
// not cleared, so old ones have to be reset elsewhere.
int TDizeMap::CheckAndMarkObjectCrash(const TMapObjectRef& obj) {
    int result = 0;
    if (!mapObjects) return 0;
    for (const auto& [key, other] : *mapObjects) {
        if (other == obj || other->objType == TMapObject::objTypeMagicCloud ||
            other->objType == TMapObject::objTypeCatObject) {
            continue;
        }
        if (DoesObjectsCrash(obj, other)) {
            other->markAsCrashObject = 1;
            result = 1;
        }
    }
    return result;
}
