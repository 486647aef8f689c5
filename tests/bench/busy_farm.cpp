#include "tests/bench/busy_farm.h"

#include <map>
#include <memory>
#include <utility>

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/map_object.h"
#include "dize/objects/rodent.h"
#include "dize/player.h"

namespace bench {
namespace {

constexpr int kCols = 35;
// The rows under the customers' planks and above the tool bar's, where a player can place.
constexpr int kTopRow = 3, kBottomRow = 24;

int Count(TDizeMap& map, int type) {
    return map.GetObjectCount(type);
}

void ClearCrashMarks(TDizeMap& map) {
    for (const auto& [key, object] : *map.mapObjects) object->markAsCrashObject = 0;
}

// The first free place on the grid for one object of the type, scanned row by row as a
// player would try them; the object stays there. None when the farm has no room.
TMapObjectRef Place(TDizeMap& map, int type) {
    for (int r = kTopRow; r < kBottomRow; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const TMapObjectRef object = map.AddObject(type, float(c), float(r), 0);
            if (!object) return nullptr;
            const bool inside =
                c + object->tileWidth <= kCols && r + object->tileHeight <= kBottomRow;
            const bool free = inside && map.CheckAndMarkObjectCrash(object) == 0;
            ClearCrashMarks(map);
            if (free) return object;
            map.RemoveObject(object);
        }
    }
    return nullptr;
}

}  // namespace

std::string FillBusyFarm(TFarmplay& farm) {
    if (!farm.map || !farm.map->mapObjects) return "no farm map";
    TDizeMap& map = *farm.map;
    std::string missing;
    const std::pair<int, int> wanted[] = {
        {TMapObject::objTypePieMaker, 1},     {TMapObject::objTypeIceCreamMaker, 1},
        {TMapObject::objTypeSweaterMaker, 1}, {TMapObject::objTypeCaldron, 1},
        {TMapObject::objTypeCow, 3},          {TMapObject::objTypeSheep, 3},
        {TMapObject::objTypeChicken, 3},      {TMapObject::objTypePeacock, 2},
        {TMapObject::objTypeSoil, 14},        {TMapObject::objTypeFeather, 3},
    };
    for (const auto& [type, least] : wanted) {
        while (Count(map, type) < least) {
            if (!Place(map, type)) {
                missing +=
                    (missing.empty() ? "" : ", ") + std::string("type ") + std::to_string(type);
                break;
            }
        }
    }
    // Every field sown, the plants in turn; the first one under a magic cloud.
    int plant = 1;
    std::shared_ptr<TSoil> first;
    for (const auto& [key, object] : *map.mapObjects) {
        const auto soil = std::dynamic_pointer_cast<TSoil>(object);
        if (!soil) continue;
        if (!first) first = soil;
        soil->AddSpecial(plant);
        plant = plant % 6 + 1;
    }
    if (first && Count(map, TMapObject::objTypeMagicCloud) == 0)
        map.AddObject(TMapObject::objTypeMagicCloud, first->mx, first->my, 0);
    map.UpdateMapLayout(1);
    // Two rodents about to run in (each waits a moment, as a level's do).
    for (int n = 0; n < 2 && farm.rodents; ++n) {
        auto rodent = std::make_shared<TRodent>();
        rodent->Init(200 + 300 * n, 400 + 300 * n);
        farm.rodents->AddLast(rodent);
    }
    // Five places clicked into the heroine's queue across the farm, round its objects.
    if (farm.player && farm.player->queue) {
        const int points[][2] = {{120, 200}, {880, 560}, {160, 540}, {860, 220}, {512, 400}};
        for (const auto& p : points) farm.player->queue->AddNew(nullptr, p[0], p[1]);
    }
    return missing;
}

void StartBusyMoment(TFarmplay& farm) {
    if (!farm.container || !farm.map || !farm.map->mapObjects) return;
    const int goods[TContainer::kSlots] = {TItem::contents2Wheat, TItem::contents2Corn,
                                           TItem::contents2Strawberry};
    int slot = 0;
    for (const auto& [key, object] : *farm.map->mapObjects) {
        if (slot == TContainer::kSlots) break;
        if (object->objType != TMapObject::objTypeSoil) continue;
        farm.container->SetNewObject(slot, object->sx, object->sy, 0, TItem::contentsBox,
                                     goods[slot]);
        ++slot;
    }
}

std::string DescribeFarm(const TFarmplay& farm) {
    if (!farm.map || !farm.map->mapObjects) return "no farm";
    std::map<int, int> byType;
    for (const auto& [key, object] : *farm.map->mapObjects) ++byType[object->objType];
    std::string out;
    for (const auto& [type, n] : byType)
        out += (out.empty() ? "" : " ") + std::to_string(type) + ":" + std::to_string(n);
    out += " rodents:" + std::to_string(farm.rodents ? farm.rodents->Count() : 0);
    return out;
}

}  // namespace bench
