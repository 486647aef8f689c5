// The peacock's cycle: rest, walk to a field, eat, walk to a shedding spot, ask for water,
// shed a feather, and again; its drawing and its record.
#include "dize/objects/peacock.h"

#include <cmath>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/peacock_map.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "platform/graphics/graphics.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

using peacock_map::HasQueuedClicks;

// A one-phase state timer of that length, run from its start.
std::shared_ptr<TAnimation> StateTimer(int ms) {
    auto timer = std::make_shared<TAnimation>();
    timer->Init(ms, 0, 0, 0, 0);
    timer->Counter = 0;
    timer->Start();
    return timer;
}

// Load rejects a record whose state fails here. State 0 passes because Logic's default branch puts
// such a peacock to rest. The range test needs the states 101 to 106 to stay contiguous.
bool KnownState(int state) {
    return state == 0 || state == TAnimal::animalStateNeedWater ||
           state == TAnimal::animalStateWaitingForWater ||
           (state >= TPeacock::animalStateRest && state <= TPeacock::animalStateWalkToRestingPlace);
}

}  // namespace

// The state timer is managed before the switch, so the handlers need only ask StateTimerOver. A
// state set by a handler gets its own handler on the next tick. The thirsty state does nothing
// here; CheckIfReceivingWater or HasBeenMoved ends it.
int TPeacock::Logic() {
    CommonLogicCalls();
    if (currentAnim) currentAnim->Logic();
    LogicHeartAnimation();
    if (stateCounter) stateCounter->Manage();
    switch (animalState) {
        case animalStateRest:
            return LogicResting();
        case animalStateWalkToPlant:
            return LogicWalkToPlant();
        case animalStateEat:
            return LogicEating();
        case animalStateWalkToSheddingPlace:
            return LogicWalkToShedding();
        case animalStateShedFeather:
            return LogicShedding();
        case animalStateWalkToRestingPlace:
            return LogicWalkToRest();
        case animalStateWaitingForWater:
            return LogicWaitingForWater();
        case animalStateNeedWater:
            return LogicAimalStateNeedWater();
        default:
            return StartResting();
    }
}

// Probes the foot point: sx 300 and sy 200 look at (290, 235) while collisionModifyY is 35.
// Callers must expect null.
std::shared_ptr<TSoil> TPeacock::FieldUnderFoot() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return nullptr;
    return std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtScreenPos(
        static_cast<int>(sx - 10), static_cast<int>(sy + static_cast<float>(collisionModifyY)),
        objTypeSoil, -1, -1));
}

int TPeacock::FeatherHalfHeight() const {
    const QMImageRef feather = imdb ? imdb->FindImage(u"objFeather.png") : nullptr;
    if (!feather) return 0;
    if (!feather->image && imdb) imdb->Load(feather);
    return feather->image ? feather->image->h / 2 : 0;
}

int TPeacock::StartResting() {
    stateCounter = StateTimer(plat::Rand(timeRestMin, timeRestMax));
    SetAnimation(animIdle);
    animalState = animalStateRest;
    return 0;
}

int TPeacock::LogicResting() {
    // StateTimerOver counts a missing timer as over, so without this line the rest would be
    // skipped.
    if (!stateCounter) return StartResting();
    if (StateTimerOver()) StartWalkToEat();
    return 0;
}

int TPeacock::StartWalkToEat() {
    stateCounter.reset();
    const auto field = GetPlant(0, 0, 0);
    // With no field to eat from, the peacock rests and comes back here when that rest ends.
    if (!field) return StartResting();
    // The goal is a foot point. A field at (400, 300) gives (415, 325); ReachedGoal then sets sx
    // 425 and sy 290, and FieldUnderFoot probes (415, 325) again.
    goalx = field->sx + 15;
    goaly = field->sy + 25;
    animalState = animalStateWalkToPlant;
    return StartWalking();
}

int TPeacock::LogicWalkToPlant() {
    if (Walk() == 0) return StartWalkToEat();
    if (hasReachedGoal == 0) return 0;
    const auto field = FieldUnderFoot();
    // The field was chosen before the walk and may have lost its plant, gained a rodent or drawn
    // clicks since.
    if (!field || field->plant == TSoil::plantNone || field->Rodent() || HasQueuedClicks(*field)) {
        return StartWalkToEat();
    }
    animalState = animalStateEat;
    SetAnimation(animEating);
    stateCounter = StateTimer(timeEat);
    return 0;
}

int TPeacock::LogicEating() {
    if (!StateTimerOver()) return 0;
    // The field loses a harvest and starts its growth again; nothing reaches the player.
    if (const auto field = FieldUnderFoot()) field->SetPlant(field->plant, 2);
    return StartWalkToShed();
}

int TPeacock::StartWalkToShed() {
    stateCounter.reset();
    // GetWalk writes straight into goalx and goaly. On 0 the search has already switched the
    // peacock to a rest walk or to resting, so going on would overwrite that state and shift its
    // goal.
    if (GetWalk(0, 0, 0, goalx, goaly, 1) == 0) return 0;
    // Shifts the goal so that the feather, not the foot, meets the chosen tile. For a tile corner
    // at (400, 300) the search gives (390, 335) and this makes it (418, 300); ReachedGoal sets sx
    // 428 and sy 265, and LogicShedding drops the feather at (400, 300).
    goalx += PeacockPositionRelativeToFeatherX;
    goaly += PeacockPositionRelativeToFeatherY;
    animalState = animalStateWalkToSheddingPlace;
    StartWalking();
    // Arms one request for water per shedding walk; ProcessWater uses it up on the first shedding
    // tick.
    askForWater = 1;
    return 0;
}

int TPeacock::LogicWalkToShedding() {
    if (Walk() == 0) return StartWalkToShed();
    if (hasReachedGoal == 0) return 0;
    const auto farm = TPlayShell::Farm();
    TDizeMap* map = farm ? farm->map.get() : nullptr;
    if (!map) return 0;
    // Marked for a moment so that the search for peacocks finds only the others.
    objType = -1;
    const int alone = AvoidPeacockCrash(sx, sy);
    // Must be restored before any return below, or later searches for peacocks would miss this
    // one.
    objType = objTypePeacock;
    if (alone == 0) return StartWalkToShed();
    const auto under =
        map->GetObjectAtScreenPos(static_cast<int>(sx), static_cast<int>(sy), -1, -1, -1);
    // The spot was chosen before the walk, so its points are tested again. With sx 428 and sy 265
    // they are (408, 290), and x 429 with y 327 less half the feather's height: the same ones
    // GetRandomWalk tested for the tile corner (400, 300).
    const bool unusable =
        (under && under->objType == objTypeSoil) || map->IsCrash(harvestX, harvestY) != 0 ||
        map->IsCrash(sx - 28 + 29, sy + 35 + 27 - static_cast<float>(FeatherHalfHeight())) != 0;
    if (unusable) {
        // GetRandomWalk reuses a remembered spot only when its x is above 0, so -1 keeps it from
        // offering this one again.
        previousSheddingPosX = -1;
        previousSheddingPosY = -1;
        return StartWalkToShed();
    }
    return StartShedding();
}

// Repeats the mask tests made on arrival, but not those for soil or another peacock. When it
// answers 0, the new search has already been started.
int TPeacock::CheckUpdatedPosition() {
    const auto farm = TPlayShell::Farm();
    TDizeMap* map = farm ? farm->map.get() : nullptr;
    if (!map) return 1;
    if (map->IsCrash(harvestX, harvestY) != 0 ||
        map->IsCrash(sx - 28 + 29, sy + 35 + 27 - static_cast<float>(FeatherHalfHeight())) != 0) {
        StartWalkToShed();
        return 0;
    }
    return 1;
}

// Runs twice in a cycle: on arrival, where ProcessWater cuts it short on the next tick, and after
// the water has come, when the timer runs its full 2000 ms.
int TPeacock::StartShedding() {
    animalState = animalStateShedFeather;
    SetAnimation(animLayingFeather);
    stateCounter = StateTimer(timeShed);
    RestartAnimation(animFeatherFlying);
    return 0;
}

int TPeacock::LogicShedding() {
    if (ProcessWater() == 1) return 0;
    if (animFeatherFlying) animFeatherFlying->Logic();
    if (!StateTimerOver()) return 0;
    const auto farm = TPlayShell::Farm();
    if (farm && farm->map) {
        const int column = farm->ScreenToMapX(static_cast<int>(sx - 28));
        const int row = farm->ScreenToMapY(static_cast<int>(sy + 35));
        const TMapObjectRef feather = farm->map->AddObject(
            objTypeFeather, static_cast<float>(column), static_cast<float>(row), 0);
        if (feather && feather->image) {
            if (!feather->image->image && imdb) imdb->Load(feather->image);
            if (feather->image->image && feather->image->image->image) {
                // Later spot searches keep feathers apart through this layer.
                static const auto kLayerId = std::make_shared<String>(u"1");
                plat::CollideImage(
                    feather->image->image->image, static_cast<float>(static_cast<int>(feather->sx)),
                    static_cast<float>(static_cast<int>(feather->sy)), 0, 1, 1, kLayerId);
            }
        }
        farm->map->UpdateMapLayout(0);
    }
    return StartWalkToEat();
}

int TPeacock::LogicWaitingForWater() {
    const auto item = associatedWaterItem.lock();
    if (!item) return 0;
    const auto& flight = item->effect;
    // An item without a flight effect counts as arrived.
    if (flight && flight->done == 0) return 0;
    StartShedding();
    // The member starts at 1, so a peacock loaded while thirsty may still carry it; left set,
    // LogicShedding would ask for water again instead of shedding.
    askForWater = 0;
    associatedWaterItem.reset();
    // Lets the next request be heard, since ProcessWater plays its sound only while this is 0.
    playedWaterSound = 0;
    PlayFarmSound(u"bucket");
    PlayFarmSound(u"objPeacockProduced");
    if (!heartAnimation) StartHeartAnimation(static_cast<int>(sx), static_cast<int>(sy));
    return 0;
}

int TPeacock::StartWalkToRest() {
    stateCounter.reset();
    // A search that gave up has left the peacock resting where it stands.
    if (GetWalk(0, 0, 0, goalx, goaly, 0) == 0) return 0;
    animalState = animalStateWalkToRestingPlace;
    return StartWalking();
}

int TPeacock::LogicWalkToRest() {
    if (Walk() == 0) return StartWalkToRest();
    if (hasReachedGoal != 0) StartResting();
    return 0;
}

// Callers set the goal and the state. An old walkPath would lead round the wrong obstacle, and a
// hasReachedGoal left at 1 would end the new walk on its first tick.
int TPeacock::StartWalking() {
    hasChangedAnimation = 0;
    // Zero opens the 400 ms gate in SetWalkingAnimation, so the peacock can turn to its new
    // direction at once.
    timeOfLastAnimationChange = 0;
    walkPath.reset();
    hasReachedGoal = 0;
    avoidCrashDetectionWithinObject.reset();
    wasJustMoved = 0;
    return 0;
}

int TPeacock::SetAnimation(const QMAnimationRef& anim) {
    currentAnim = anim;
    RestartAnimation(anim);
    timeOfLastAnimationChange = plat::MilliSecs();
    return 0;
}

// FindShortestPath calls this when it finds no way round an obstacle. A goal of the same kind is
// drawn anew; states without a walk are left alone.
int TPeacock::RestartWalk() {
    switch (animalState) {
        case animalStateWalkToSheddingPlace:
            return StartWalkToShed();
        case animalStateWalkToRestingPlace:
            return StartWalkToRest();
        case animalStateWalkToPlant:
            return StartWalkToEat();
        default:
            return 0;
    }
}

int TPeacock::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    // The place in this table plus 1 is the id that Save writes and Draw picks its offsets by. A
    // new order would make existing records load the wrong picture, and SetAnimFromID must keep
    // the same one.
    const QMAnimationRef table[] = {animWalkUp,       animWalkDown,      animWalkLeft,
                                    animWalkRight,    animWalkUpRight,   animWalkUpLeft,
                                    animWalkDownLeft, animWalkDownRight, animIdle,
                                    animEating,       animLayingFeather};
    for (int i = 0; i < 11; ++i) {
        if (currentAnim == table[i]) return i + 1;
    }
    return 0;
}

int TPeacock::SetAnimFromID(int id) {
    const QMAnimationRef table[] = {animWalkUp,       animWalkDown,      animWalkLeft,
                                    animWalkRight,    animWalkUpRight,   animWalkUpLeft,
                                    animWalkDownLeft, animWalkDownRight, animIdle,
                                    animEating,       animLayingFeather};
    currentAnim = id >= 1 && id <= 11 ? table[id - 1] : nullptr;
    return 0;
}

int TPeacock::GetAppropriatePlayerAction(int) {
    // The heroine's send-water action.
    return CheckForWater() != 0 ? 10 : 0;
}

int TPeacock::StartAction(int) {
    return CheckIfReceivingWater();
}

int TPeacock::Draw() {
    CommonDrawCalls();
    const auto farm = TPlayShell::Farm();
    const bool dragged = farm && farm->movedObject &&
                         farm->movedObject->objectReference.get() == static_cast<TMapObject*>(this);
    // The shift is taken back at the end of the method. A return in between would let a dragged
    // peacock creep by 40 and 10 with each drawing.
    if (dragged) {
        sx += 40;
        sy += 10;
    }
    if (currentAnim) {
        float dx = 0, dy = 0;
        const int id = GetCurrentAnimID();
        if (id >= 1 && id <= 8) {
            dx = -8;
            dy = 14;
        } else if (id == 9) {
            dx = 5;
            dy = 10;
        } else if (id == 10) {
            dy = -5;
        }
        currentAnim->Draw(sx + dx, sy + dy);
        if (id == 11 && animFeatherFlying) animFeatherFlying->Draw(sx + 15, sy - 20);
    }
    DrawHeartAnimation();
    if (animalState == animalStateNeedWater && imgs && imgs->iconAnimalNeedWater) {
        imgs->iconAnimalNeedWater->Draw(sx - 5, sy - 20);
    }
    if (dragged) {
        sx -= 40;
        sy -= 10;
    }
    return 0;
}

int TPeacock::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveAnimal(stream);
    const int id = GetCurrentAnimID();
    stream->WriteInt(id);
    // Only the id and the animation's running state are stored, not its pictures. Load must read
    // the fields in this same order.
    if (id > 0) zqSaveTAnimation(stream.get(), currentAnim->admin.get());
    stream->WriteInt(hasChangedAnimation);
    stream->WriteFloat(goalx);
    stream->WriteFloat(goaly);
    zqSaveTAnimation(stream.get(), stateCounter.get());
    return 0;
}

// The record holds no detour. A newly built peacock has no walkPath, so Walk heads straight for
// the loaded goal and plans again at the first blocked step.
int TPeacock::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    if (objState != 0 || finishedSupply != 0) throw DamagedRecordError();
    LoadAnimal(stream);
    if (!KnownState(animalState)) throw DamagedRecordError();
    const int id = ReadIntInRange(*stream, 1, 11);
    SetAnimFromID(id);
    if (auto timer = zqLoadTAnimation(stream.get()); timer && currentAnim) {
        currentAnim->admin = std::move(timer);
    }
    hasChangedAnimation = ReadIntInRange(*stream, 0, 1);
    // Her walk's goal: a place on the farm.
    goalx = ReadPlace(*stream);
    goaly = ReadPlace(*stream);
    stateCounter = zqLoadTAnimation(stream.get());
    // The bucket that was on its way is back in its slot after loading, and nothing
    // would end the wait for it: the peacock is thirsty again and is sent a bucket anew.
    if (animalState == animalStateWaitingForWater) animalState = animalStateNeedWater;
    return 0;
}
