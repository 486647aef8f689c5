// The farm map's own changes that do not go through the shop: digging a crop field with
// the shovel, sowing from the seed bag, taking an object off the farm (and every target
// of the heroine aimed at it), clearing or removing in delete mode with its price, and
// sending the working magic clouds back to rest.
#include <algorithm>
#include <array>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/objects.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "dize/player.h"

namespace {

// The hint raised when a sowing takes the bag's last seed.
constexpr int CHECK_CROPSBAG_EMPTY = 25;

bool PlayerActsOnFirstTarget(int state) {
    switch (state) {
        case TPlayer::playerStateWaitAtCaldron:
        case TPlayer::playerStateStealingEggs:
        case TPlayer::playerStatePeckeByChicken:
        case TPlayer::playerStateWaveWand:
        case TPlayer::playerStateWaveWandAtCrates:
        case TPlayer::playerStateStirringCaldron:
            return true;
        default:
            return false;
    }
}

// The heroine forgets the object that left the farm. The target she is acting on
// keeps its place without its object, so her action ends as it would; the target she
// walks to is given up and she stands still; every other target aimed at it goes.
// Dropping all of them would let her next DeleteFirst drop an unrelated target.
void ForgetTargetsAt(const TMapObjectRef& obj) {
    const auto farm = TPlayShell::Farm();
    const TPlayerRef player = farm ? farm->player : nullptr;
    if (player && player->queue) {
        QMQueue& queue = *player->queue;
        for (size_t i = queue.items.size(); i-- > 1;) {
            if (queue.items[i] && queue.items[i]->objectReference == obj)
                queue.DeleteItemNo(static_cast<int32_t>(i));
        }
        const QMQueueItemRef first = queue.GetFirstItem();
        if (first && first->objectReference == obj) {
            if (PlayerActsOnFirstTarget(player->playerState)) {
                queue.RemoveAllObjectReferences(first);
                first->objectReference.reset();
            } else if (player->playerState == TPlayer::playerStateRunning) {
                player->readyForNewAction = 1;
                player->SetAnimation(player->animIdle2, 0);
                queue.DeleteFirst();
                player->SetState(TPlayer::playerStateIdle);
                player->walkPath.reset();
                player->walkPathNext = -1;
                player->walkPathObj.reset();
            } else {
                queue.DeleteFirst();
            }
        }
    }
    obj->activeQueueItems.clear();
}

bool OnField(int x, int y, int top) {
    return x > TFarmplay::kFieldLeft && x < TFarmplay::kFieldRight && y > top &&
           y < TFarmplay::kFieldBottom;
}

}  // namespace

int TDizeMap::AddShovel(int x, int y) {
    // The field's upper half must lie below the top row, so digging starts lower down.
    if (!OnField(x, y, 45)) return 0;
    const auto farm = TPlayShell::Farm();
    if (!farm) return 0;
    const int c = std::min(farm->ScreenToAverageX(x), 33);
    int r = farm->ScreenToAverageY(y - 7);
    if (r == 0) r = 1;
    if (r > 24) r = 24;
    for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        if (GetObjectAtMapPosition(c + dc, r + dr, -1)) return 0;
    }
    const TMapObjectRef field =
        AddObject(TMapObject::objTypeSoil, static_cast<float>(c), static_cast<float>(r), 1);
    if (const auto soil = std::dynamic_pointer_cast<TSoil>(field)) soil->playedDiggingSound = 0;
    UpdateMapLayout(0);
    return 0;
}

int TDizeMap::SowPlant(int x, int y, int plant) {
    if (plant < TSoil::plantFlower || plant > TSoil::plantWatermelon) return 0;
    if (!OnField(x, y, TFarmplay::kFieldTop)) return 0;
    const auto soil = std::dynamic_pointer_cast<TSoil>(
        GetObjectAtScreenPos(x, y, TMapObject::objTypeSoil, -1, -1));
    if (!soil || soil->objType != TMapObject::objTypeSoil) return 0;
    // A field still sowing, or still being dug, takes the click and no seed: a seed
    // sown into a field being dug would be lost.
    if (soil->sowAnim && soil->sowAnim->admin && soil->sowAnim->admin->Active != 0) return 1;
    if (soil->DigActive()) return 1;
    if (soil->GetAppropriatePlayerAction(1) != 6) return 0;
    TGameProgress* progress = TGameProgress::Running();
    int* bag = progress ? &progress->numCrops[static_cast<size_t>(plant)] : nullptr;
    if (!bag || *bag <= 0) {
        PlayFarmSound(u"nomoreseed");
        return 0;
    }
    --*bag;
    soil->AddSpecial(plant);
    PlayFarmSound(u"sow");
    if (*bag == 0) {
        if (const auto shell = TPlayShell::Current) shell->StartEvent(CHECK_CROPSBAG_EMPTY);
    }
    return 1;
}

int TDizeMap::RemoveObject(const TMapObjectRef& obj) {
    if (!obj || !InStore(obj)) return 0;
    const int redraw =
        obj->objType == TMapObject::objTypeFeather || obj->objType == TMapObject::objTypeMagicCloud
            ? 0
            : 1;
    if (obj->objType == TMapObject::objTypeSoil) RemoveAssiciatedItems(obj);
    if (auto* cloud = dynamic_cast<TMagicCloud*>(obj.get())) cloud->associatedSoil.reset();
    mapObjects->Remove(obj->key);
    ForgetTargetsAt(obj);
    UpdateMapLayout(redraw);
    --mapCount;
    if (const auto farm = TPlayShell::Farm(); farm && farm->map.get() == this)
        farm->DropReferencesOutsideStore();
    return 0;
}

int TDizeMap::RemoveAssiciatedItems(const TMapObjectRef& obj) {
    auto* soil = dynamic_cast<TSoil*>(obj.get());
    if (!soil) return 0;
    if (const auto pest = soil->Rodent()) pest->KillSelf();
    soil->rodent.reset();
    soil->associatedCloud.reset();
    return 0;
}

int TDizeMap::DisableAllClouds() {
    for (const TMapObjectRef& obj : StoreSnapshot()) {
        auto* cloud = dynamic_cast<TMagicCloud*>(obj.get());
        if (!cloud || cloud->objType != TMapObject::objTypeMagicCloud) continue;
        if (cloud->objState == TMagicCloud::cloudStateNormal) continue;
        cloud->drawX = cloud->sx;
        cloud->drawY = cloud->sy;
        cloud->objState = TMagicCloud::cloudStateNormal;
        if (!cloud->wateringCounter) cloud->wateringCounter = std::make_shared<TAnimation>();
        cloud->wateringCounter->Init(1000, 0, 0, 0, 0);
        cloud->wateringCounter->Reset();
        cloud->SetAnimation(cloud->animIdle);
    }
    return 0;
}

int TDizeMap::DeleteObjectAtScreenPosition(float x, float y) {
    const TMapObjectRef obj = GetObjectToDelete(x, y);
    if (!obj) return 0;
    if (auto* soil = dynamic_cast<TSoil*>(obj.get()); soil && soil->plant != TSoil::plantNone) {
        soil->plant = TSoil::plantNone;
        soil->previousPlant = TSoil::plantNone;
        return 1;
    }
    const auto farm = TPlayShell::Farm();
    if (farm) farm->buyAnimationSum = GetObjectPrice(obj->objType);
    RemoveObject(obj);
    if (obj->objType == TMapObject::objTypeBarn && farm && farm->cat)
        farm->cat->UpdatedMapLocations();
    return 1;
}

int TDizeMap::GetObjectPrice(int type) {
    switch (type) {
        case TMapObject::objTypeBarn:
            return 5000;
        case TMapObject::objTypePeacock:
            return 2000;
        case TMapObject::objTypeCow:
            return 5000;
        case TMapObject::objTypeSheep:
            return 1500;
        case TMapObject::objTypeChicken:
            return 10000;
        case TMapObject::objTypeSweaterMaker:
            return 4000;
        case TMapObject::objTypeIceCreamMaker:
            return 12000;
        case TMapObject::objTypePieMaker:
            return 9000;
        case TMapObject::objTypeWell:
            return 1000;
        case TMapObject::objTypeCrates:
            return 2500;
        case TMapObject::objTypeBroom:
            return 500;
        case TMapObject::objTypeCaldron:
            return 20000;
        case TMapObject::objTypeMagicPowder:
            return 500;
        default:
            return 0;
    }
}
