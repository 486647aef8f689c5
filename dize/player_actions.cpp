// What she does between targets: setting off, arriving, choosing with the object which
// action applies, and the start of each action state. An item whose object has left
// the farm meanwhile has no object any more; every step here then leaves the object
// out and lets her action end as usual.
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/animation.h"

namespace {

// Null both for an empty queue and for an item whose object is gone.
TMapObjectRef FirstObject(QMQueue& queue) {
    const QMQueueItemRef item = queue.GetFirstItem();
    return item ? item->objectReference : nullptr;
}

}  // namespace

// Clears what the last walk left behind. A detour kept from it would lead her along the anchors of
// an obstacle that has nothing to do with the new target.
int TPlayer::StartRunning() {
    SetState(playerStateRunning);
    hasChangedAnimation = 0;
    timeOfLastAnimationChange = 0;
    forceAngleMod = 0;
    walkPath.reset();
    walkPathNext = -1;
    walkPathObj.reset();
    return 0;
}

int TPlayer::StartRunningToObject() {
    return StartRunning();
}

int TPlayer::ReachedGoal() {
    const QMQueueItemRef item = queue->GetFirstItem();
    if (!item || !item->objectReference) {
        WalkDoneContinueToNextTask();
    } else {
        // Snaps her to the exact target. The item holds the point for her feet, so an item sy of
        // 450 puts her at 400.
        sx = static_cast<float>(item->sx);
        sy = static_cast<float>(item->sy - collisionModifyY);
        ReachedObject(item);
    }
    hasChangedAnimation = 0;
    return 0;
}

int TPlayer::WalkDoneContinueToNextTask() {
    if (const QMQueueItemRef item = queue->GetFirstItem()) {
        sx = static_cast<float>(item->sx);
        sy = static_cast<float>(item->sy - collisionModifyY);
        queue->DeleteFirst();
        // With more targets waiting she keeps her walking animation, so she does not drop into the
        // idle pose between two walks.
        if (queue->items.empty()) SetAnimation(animIdle2, 0);
    }
    SetState(playerStateIdle);
    readyForNewAction = 1;
    return 0;
}

// Picks the action on arrival, as the object may have changed since the click. A click not made on
// a finished supply lets the object choose. One made on a supply that has since gone gives 0,
// except at a barn, which is asked again. With supply left, a chicken gives 3 (stealing eggs) and
// anything else 7 (harvesting).
int TPlayer::ReachedObject(const QMQueueItemRef& item) {
    const TMapObjectRef obj = item ? item->objectReference : nullptr;
    int code = 0;
    if (obj) {
        if (item->wasMouseAboveFinishedSupply == 0) {
            code = obj->GetAppropriatePlayerAction(0);
        } else if (obj->finishedSupply < 1) {
            code = obj->objType == TMapObject::objTypeBarn ? obj->GetAppropriatePlayerAction(0) : 0;
        } else {
            const auto farm = TPlayShell::Farm();
            // A missing farm or container counts as full, so the code stays 0 and nothing is
            // gathered.
            const bool full = !farm || !farm->container || farm->container->GetFreeItem() == -1;
            if (!full) code = obj->objType == TMapObject::objTypeChicken ? 3 : 7;
        }
    }
    switch (code) {
        case playerStateWaitAtCaldron:
            return StartWaitingAtCaldron();
        case playerStateStealingEggs:
            return StartStealingEggs();
        case playerStateStartHarvesting:
            return StartReachedObjectState();
        case playerStateStirringCaldron:
            return StartStirringCaldron();
        case playerStateSendWaterBucket:
            return StartSendingWaterBucket();
        case playerStateShaveSheep:
            SetState(playerStateWaveWand);
            return SetAnimation(GetPlayerWandAnimation(), 0);
        case playerStateSendBroom:
            return StartSendingBroom();
        case playerStateSendPowder:
            return StartSendingPowder();
        default:
            // Code 0 and codes without a case drop the target at once. The state still reads as
            // running until the next Logic, which idles her or sets off for the next item.
            readyForNewAction = 1;
            SetAnimation(animIdle2, 0);
            queue->DeleteFirst();
            return 0;
    }
}

int TPlayer::StartReachedObjectState() {
    const QMQueueItemRef item = queue->GetFirstItem();
    if (item && item->objectReference &&
        item->objectReference->objType == TMapObject::objTypeCrates) {
        return StartGettingCrates(item);
    }
    return StartWaveWandState(0, item);
}

int TPlayer::StartWaveWandState(int atCrates, const QMQueueItemRef& item) {
    SetState(playerStateWaveWand);
    // For crates only the wave starts here; StartGettingCrates makes the calls on the object
    // itself.
    if (atCrates != 0) return SetAnimation(GetPlayerWandAnimation(), 0);
    SetAnimation(GetPlayerWandAnimation(), 1);
    if (!item || !item->objectReference) return 0;
    // Held here: the feather's removal below drops the map's own reference.
    const TMapObjectRef obj = item->objectReference;
    obj->StartAction(item->wasMouseAboveFinishedSupply);
    // Read after StartAction, so that an effect the action sets on the object is the one
    // LogicWavingWand waits for. At a barn she waits for the wave alone.
    waitForEffect = obj->effect;
    if (obj->objType == TMapObject::objTypeBarn) waitForEffect.reset();
    if (obj->objType == TMapObject::objTypeFeather) {
        if (const auto farm = TPlayShell::Farm(); farm && farm->map) farm->map->RemoveObject(obj);
    }
    return 0;
}

int TPlayer::StartGettingCrates(const QMQueueItemRef& item) {
    StartWaveWandState(1, nullptr);
    // Must follow StartWaveWandState, which has just set the plain wand state.
    SetState(playerStateWaveWandAtCrates);
    const TMapObjectRef crates = item ? item->objectReference : nullptr;
    if (!crates) return 0;
    if (crates->StartAction(0) != 0) numCratesToGet = 1;
    // Up to two directly following clicks on the same crates are served by this one wave. With
    // three such clicks StartAction runs three times, numCratesToGet reaches 3 if the last call
    // succeeds, and items 2 and 1 are deleted. That goes from the back, so that index 1 still
    // means the second click. The first item stays for LogicWavingWandAtCrates to remove.
    const QMQueueItemRef second = queue->GetItemNo(1);
    if (second && second->objectReference == crates) {
        const QMQueueItemRef third = queue->GetItemNo(2);
        if (crates->StartAction(0) != 0) numCratesToGet = 2;
        if (third && third->objectReference == crates) {
            queue->DeleteItemNo(2);
            if (crates->StartAction(0) != 0) numCratesToGet = 3;
        }
        queue->DeleteItemNo(1);
    }
    return 0;
}

int TPlayer::StartStealingEggs() {
    SetState(playerStateStealingEggs);
    SetAnimation(animStealEggs, 0);
    PlayFarmSound(u"geteggs");
    return 0;
}

// Works only while she is stealing, so a second peck, or one after the eggs are taken, changes
// nothing and is not reported. The item stays queued until the pecked animation ends.
int TPlayer::StartPeckedByChicken() {
    if (playerState != playerStateStealingEggs) return 0;
    SetState(playerStatePeckeByChicken);
    SetAnimation(animPeckedByChicken, 0);
    if (TPlayShell::Current) TPlayShell::Current->WasPecked();
    return 0;
}

int TPlayer::StartWaitingAtCaldron() {
    SetState(playerStateWaitAtCaldron);
    SetAnimation(GetPlayerWandAnimation(), 0);
    // The object is given caldronObjects, the slot choice that is also kept in her record.
    if (const TMapObjectRef obj = FirstObject(*queue)) obj->StartAction(caldronObjects);
    return 0;
}

int TPlayer::StartStirringCaldron() {
    SetState(playerStateStirringCaldron);
    SetAnimation(animStirringCaldron, 0);
    return 0;
}

// Moves her 5 left and 15 down and frees her for the next target. The state is not checked, so
// call it once per stirring: a further call would move her again and delete a target still
// waiting.
int TPlayer::StopStirring() {
    sy += 15;
    sx -= 5;
    readyForNewAction = 1;
    queue->DeleteFirst();
    return 0;
}

int TPlayer::StartSendingWaterBucket() {
    SetAnimation(GetPlayerWandAnimation(), 0);
    SetState(playerStateWaveWand);
    if (const TMapObjectRef obj = FirstObject(*queue)) obj->StartAction(1);
    return 0;
}

int TPlayer::StartSendingBroom() {
    const TMapObjectRef obj = FirstObject(*queue);
    const auto soil = std::dynamic_pointer_cast<TSoil>(obj);
    // Noted before StartAction sends the broom. An object that is not soil, or none at all, clears
    // the rodent remembered from an earlier broom.
    isScaringRodent = soil ? soil->Rodent() : nullptr;
    SetState(playerStateWaveWand);
    SetAnimation(GetPlayerWandAnimation(), 0);
    if (obj) obj->StartAction(2);
    return 0;
}

int TPlayer::StartSendingPowder() {
    SetState(playerStateWaveWand);
    SetAnimation(GetPlayerWandAnimation(), 0);
    if (const TMapObjectRef obj = FirstObject(*queue)) obj->StartAction(2);
    return 0;
}

int TPlayer::StartEntranceState() {
    if (animSmoke && animSmoke->admin) {
        // The smoke is set to a single pass and rewound, so a repeated entrance shows it from the
        // start and LogicEntrance can see it end.
        animSmoke->admin->Cycle = 0;
        animSmoke->admin->LeaveActive = 0;
        animSmoke->admin->Reset();
    }
    SetAnimation(animIdle2, 0);
    SetState(playerStateEntrance);
    PlayedRevealSound = 0;
    // Since she is marked ready below, a click left in the queue would send her walking on the
    // first tick and skip the entrance.
    queue->items.clear();
    readyForNewAction = 1;
    return 0;
}
