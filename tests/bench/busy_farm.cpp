#include "tests/bench/busy_farm.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "campaign/level_messages.h"
#include "campaign/level_progress.h"
#include "campaign/message_window.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/magic_admin.h"
#include "dize/objects/barn.h"
#include "dize/objects/cat.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/machine.h"
#include "dize/objects/map_object.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/animation.h"
#include "framework/logic_clock.h"
#include "studio/profile.h"

namespace bench {
namespace {

constexpr int kCols = 35;
// The rows under the customers' planks and above the tool bar's, where a player can place.
constexpr int kTopRow = 3, kBottomRow = 24;
// Fields the busy farm holds at least, and the two of them left for a late sowing.
constexpr int kFields = 16, kSownLast = 2;
// Ticks one field is run alone at most to reach a state (a field's water lasts minutes).
constexpr int kFieldTicks = 400000;
// Ticks the busy moment is waited for at most.
constexpr int kMomentTicks = 12000;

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

template <typename T>
std::vector<std::shared_ptr<T>> ObjectsOf(const TDizeMap& map, int type) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [key, object] : *map.mapObjects) {
        if (object->objType != type) continue;
        if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
    }
    return out;
}

bool Withered(const TSoil& field) {
    return field.objState == TSoil::objStateWithered;
}
bool Ripe(const TSoil& field) {
    return field.plant != TSoil::plantNone && field.growth && field.growth->GetRatio() >= 1.0f;
}
bool Thirsty(const TSoil& field) {
    return field.plant != TSoil::plantNone && !Withered(field) && field.waterLevel &&
           field.waterLevel->GetRatio() < TSoil::CHECK_WATER_LEVEL_WARNING;
}

// Runs one field alone, as its own tick does, until `done`; a ripe crop regrows as a
// harvest leaves it (one life less). Sows an empty field first. False when the field
// never got there.
template <typename Done>
bool RunField(TSoil& field, int plant, Done done) {
    Delta = 1.0f;
    if (field.plant == TSoil::plantNone && !Withered(field)) field.AddSpecial(plant);
    for (int i = 0; i < kFieldTicks; ++i) {
        if (done(field)) return true;
        if (Withered(field)) return false;
        field.Logic();
        if (Ripe(field) && !done(field)) field.SetPlant(field.plant, 2);
    }
    return done(field);
}

void Note(std::string& problems, const std::string& what) {
    problems += (problems.empty() ? "" : ", ") + what;
}

// The farm's rectangle where a walk target may lie, in screen pixels.
constexpr float kLeft = 40, kRight = 990, kTop = 110, kBottom = 660;

// The n-th free ground point of the farm (scanned on a 37-pixel grid from a corner
// that moves with n) that she cannot walk to straight from (x, y): something stands on
// the line. False when the grid has none left.
bool BlockedTarget(TDizeMap& map, int n, float x, float y, float& tx, float& ty) {
    int found = 0;
    for (float gy = kTop; gy <= kBottom; gy += 37) {
        for (float gx = kLeft; gx <= kRight; gx += 37) {
            if (map.IsCrash(gx, gy) != 0 || std::hypot(gx - x, gy - y) < 200) continue;
            const int steps = int(std::hypot(gx - x, gy - y) / 4);
            bool blocked = false;
            for (int i = 1; i < steps && !blocked; ++i) {
                const float t = float(i) / float(steps);
                blocked = map.IsCrash(x + (gx - x) * t, y + (gy - y) * t) != 0;
            }
            if (!blocked || found++ < n) continue;
            tx = gx;
            ty = gy;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FillBusyFarm(TFarmplay& farm) {
    if (!farm.map || !farm.map->mapObjects) return "no farm map";
    TDizeMap& map = *farm.map;
    std::string missing;
    // The well, the crates, the broom stand and the powder jar: what a late campaign farm
    // has from its levels, a free-mode farm from its shop.
    const std::pair<int, int> wanted[] = {
        {TMapObject::objTypePieMaker, 1},     {TMapObject::objTypeIceCreamMaker, 1},
        {TMapObject::objTypeSweaterMaker, 1}, {TMapObject::objTypeCaldron, 1},
        {TMapObject::objTypeCow, 3},          {TMapObject::objTypeSheep, 3},
        {TMapObject::objTypeChicken, 3},      {TMapObject::objTypePeacock, 2},
        {TMapObject::objTypeSoil, kFields},   {TMapObject::objTypeFeather, 3},
        {TMapObject::objTypeWell, 1},         {TMapObject::objTypeCrates, 1},
        {TMapObject::objTypeBroom, 1},        {TMapObject::objTypeMagicPowder, 1},
    };
    for (const auto& [type, least] : wanted) {
        while (Count(map, type) < least) {
            if (!Place(map, type)) {
                Note(missing, "room for type " + std::to_string(type));
                break;
            }
        }
    }
    // The fields: the first under a magic cloud, then one run dry until it withers, one
    // thirsty, one ripe; the rest growing but the last two, left for a late sowing.
    const auto fields = ObjectsOf<TSoil>(map, TMapObject::objTypeSoil);
    int plant = 1;
    const auto next = [&] { return plant = plant % 6 + 1; };
    size_t at = 0;
    if (!fields.empty()) {
        fields[0]->AddSpecial(next());
        // The cloud spell cast on it, as the pointer on the field casts it (the cloud
        // takes its place from the field under the pointer).
        if (Count(map, TMapObject::objTypeMagicCloud) == 0 && farm.magic) {
            farm.mouseMapX = int(fields[0]->mx);
            farm.mouseMapY = int(fields[0]->my);
            if (farm.magic->StartNewCloudSpell() == 0) Note(missing, "the magic cloud");
        }
        ++at;
    }
    bool withered = std::any_of(fields.begin(), fields.end(), [](auto& f) { return Withered(*f); });
    bool thirsty = false, ripe = false;
    for (; at + kSownLast < fields.size() && !(withered && thirsty && ripe); ++at) {
        TSoil& field = *fields[at];
        if (!withered) {
            withered = RunField(field, next(), [](const TSoil& f) { return Withered(f); }) ||
                       Withered(field);
        } else if (!thirsty) {
            thirsty = RunField(field, next(), Thirsty);
            withered = withered || Withered(field);
        } else {
            ripe = RunField(field, next(), Ripe);
        }
    }
    if (!withered) Note(missing, "a withered field");
    if (!thirsty) Note(missing, "a thirsty field");
    if (!ripe) Note(missing, "a ripe field");
    for (; at + kSownLast < fields.size(); ++at) fields[at]->AddSpecial(next());
    map.UpdateMapLayout(1);
    // The makers' stock put in as the stock spell does; each starts on its own tick.
    for (const int type : {TMapObject::objTypePieMaker, TMapObject::objTypeIceCreamMaker,
                           TMapObject::objTypeSweaterMaker}) {
        for (const auto& maker : ObjectsOf<TMaker>(map, type)) maker->FillUpStock(0);
    }
    // Rodents running in one after another, so that two eat at once while the cat is
    // after one of them.
    if (farm.rodents) {
        const int waits[][2] = {{300, 500}, {1200, 1500}, {9000, 10000}, {16000, 18000}};
        for (const auto& w : waits) {
            auto rodent = std::make_shared<TRodent>();
            rodent->Init(w[0], w[1]);
            farm.rodents->AddLast(rodent);
        }
    }
    return missing;
}

std::string BringAboutBusyMoment(TFarmplay& farm, const std::function<void()>& tick) {
    if (!farm.map) return "no farm";
    TDizeMap& map = *farm.map;
    const auto eating = [&] {
        int n = 0;
        if (farm.rodents)
            for (const auto& r : *farm.rodents)
                n += r->rodentState == TRodent::rodentStateIdle && r->targetSoil.lock() ? 1 : 0;
        return n;
    };
    // The farm cat after a rodent, or the cat waiting for milk: one creature, the one
    // or the other.
    const auto catBusy = [&] {
        return farm.cat && (farm.cat->catState == TCat::catStateRunning ||
                            farm.cat->catState == TCat::catStateNoticedRodent ||
                            (farm.cat->catState == TCat::catStateWantsMilk && map.GetCatObject()));
    };
    for (int i = 0; i < kMomentTicks && !(eating() >= 2 && catBusy()); ++i) {
        // A hint the farm raised waits for its button, as a player closes it.
        if (farm.dizeState == TFarmplay::dizeStateShowingMessage && LevelMessages &&
            LevelMessages->MessageWindow)
            LevelMessages->MessageWindow->Hide();
        tick();
    }
    std::string missing;
    if (eating() < 2) Note(missing, "two rodents eating");
    if (!catBusy()) Note(missing, "the cat after a rodent or waiting for milk");
    // The late sowing: every empty field that has not withered.
    for (const auto& field : ObjectsOf<TSoil>(map, TMapObject::objTypeSoil)) {
        if (field->plant == TSoil::plantNone && !Withered(*field)) field->AddSpecial(1);
    }
    return missing;
}

void StartBusyMoment(TFarmplay& farm) {
    if (!farm.container || !farm.map || !farm.map->mapObjects) return;
    TContainer& bar = *farm.container;
    const auto fields = ObjectsOf<TSoil>(*farm.map, TMapObject::objTypeSoil);
    const auto barns = ObjectsOf<TBarn>(*farm.map, TMapObject::objTypeBarn);
    if (fields.size() < 3 || barns.empty()) return;
    // Two goods in the bar sent on into the barn, then a third harvested into the bar.
    bar.SetNewObject(0, fields[1]->sx, fields[1]->sy, 1, TItem::contentsBox, TItem::contents2Wheat);
    bar.SetNewObject(1, fields[2]->sx, fields[2]->sy, 1, TItem::contentsBox, TItem::contents2Corn);
    barns[0]->StartAction(0);
    bar.SetNewObject(2, fields[0]->sx, fields[0]->sy, 0, TItem::contentsBox,
                     TItem::contents2Strawberry);
    // Five places clicked into the heroine's queue: the first behind an obstacle, which
    // she walks round, the others across the farm.
    if (farm.player && farm.player->queue) {
        TPlayer& heroine = *farm.player;
        while (!heroine.queue->items.empty()) heroine.queue->DeleteLast();
        float tx = 0, ty = 0;
        if (BlockedTarget(*farm.map, 0, heroine.sx, heroine.sy + TPlayer::collisionModifyY, tx, ty))
            heroine.queue->AddNew(nullptr, int32_t(tx), int32_t(ty));
        const int points[][2] = {{140, 560}, {860, 220}, {880, 560}, {512, 400}};
        for (const auto& p : points) heroine.queue->AddNew(nullptr, p[0], p[1]);
    }
    // Three equal animal or machine goods landing in the barn: the one the customers want
    // most, delivered to the HUD, and a combo.
    const auto shell = TPlayShell::Current;
    int product = TItem::contents2MilkCan, most = -1;
    for (int p = TItem::contents2Feather; p <= TItem::contents2IceCream; ++p) {
        const int left = shell ? shell->LevelGoalLeft(p) : 0;
        if (left > most) most = left, product = p;
    }
    for (int n = 0; n < 3; ++n) barns[0]->ReceivedObject(product);
    // The food spell: its pictures spiral in for 2.5 s into the cat waiting for milk,
    // which then goes back to the farm and after the rodents; without her, into a cow.
    auto target = ObjectsOf<TMapObject>(*farm.map, TMapObject::objTypeCatObject);
    if (target.empty()) target = ObjectsOf<TMapObject>(*farm.map, TMapObject::objTypeCow);
    if (farm.magic && !target.empty()) {
        farm.magic->activeSpell = 1;
        farm.magic->readyForNewSpell = 1;
        farm.highlightedObject = target.front();
        farm.magic->StartNewSpell();
    }
}

FarmCensus CountFarm(const TFarmplay& farm) {
    FarmCensus c;
    if (!farm.map || !farm.map->mapObjects) return c;
    for (const auto& [key, object] : *farm.map->mapObjects) {
        ++c.objects[object->objType];
        if (const auto* field = dynamic_cast<const TSoil*>(object.get())) {
            ++c.fields;
            c.withered += Withered(*field);
            c.thirsty += Thirsty(*field);
            c.ripe += Ripe(*field);
            c.sowing += field->sowAnim && field->sowAnim->admin && field->sowAnim->admin->Active;
            c.withRodent += field->rodent.lock() != nullptr;
        }
        if (const auto* maker = dynamic_cast<const TMaker*>(object.get()))
            c.producing[object->objType] += maker->makerState == TMaker::makerStateProducing;
    }
    c.rodents = farm.rodents ? int(farm.rodents->Count()) : 0;
    c.catState = farm.cat ? farm.cat->catState : -1;
    c.farmMode = farm.dizeState;
    if (farm.player) {
        c.heroineState = farm.player->playerState;
        c.queued = farm.player->queue ? int(farm.player->queue->items.size()) : 0;
        c.detour = farm.player->walkPath != nullptr;
    }
    const TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr;
    if (record && record->savegame && record->savegame->LevelProgress)
        c.customers = int(record->savegame->LevelProgress->CustomerLeft->Count());
    return c;
}

std::string DescribeFarm(const TFarmplay& farm) {
    const FarmCensus c = CountFarm(farm);
    std::string out = "objects";
    for (const auto& [type, n] : c.objects)
        out += " " + std::to_string(type) + ":" + std::to_string(n);
    out += "; producing";
    for (const auto& [type, n] : c.producing)
        out += " " + std::to_string(type) + ":" + std::to_string(n);
    out += "; fields " + std::to_string(c.fields) + ", withered " + std::to_string(c.withered) +
           ", thirsty " + std::to_string(c.thirsty) + ", ripe " + std::to_string(c.ripe) +
           ", sowing " + std::to_string(c.sowing) + ", with a rodent " +
           std::to_string(c.withRodent) + "; rodents " + std::to_string(c.rodents) + ", cat " +
           std::to_string(c.catState) + ", farm mode " + std::to_string(c.farmMode) + "; heroine " +
           std::to_string(c.heroineState) + " with " + std::to_string(c.queued) + " queued" +
           (c.detour ? " on a detour" : "") + "; customers " + std::to_string(c.customers);
    return out;
}

}  // namespace bench
