/*
 * Runs a cow as a two-state machine, idle and eating, stepped once per Logic call. Wheat delivered
 * through ReceivedObject raises supplyWheat, LogicIdle sees it and starts a meal, and LogicEating
 * turns eaten portions into finishedSupply. A waiting can blocks the next meal, so collecting it
 * through StartAction is what lets the cycle go on. Drawing reads the same counters, and Save and
 * Load must handle them in one order.
 */
#include "dize/objects/cow.h"

#include <algorithm>

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

using animal::DrawPicture;

int TCow::GetEatTime() {
    return plat::Rand(kEatTimeMin, kEatTimeMax);
}

int TCow::SetAnimation(const QMAnimationRef& anim) {
    animal::SetAnimation(currentAnim, anim);
    return 0;
}

// Stops at 3, so a delivery to a full trough adds nothing, while a larger amount set by FillUpFood
// is left as it is.
int TCow::FillOneSupply() {
    if (supplyWheat < 3) ++supplyWheat;
    return 0;
}

int TCow::FillUpFood(int amount) {
    supplyWheat = amount;
    return 0;
}

int TCow::Logic() {
    CommonLogicCalls();
    if (currentAnim) currentAnim->Logic();
    switch (animalState) {
        case animalStateIdle:
            LogicIdle();
            break;
        case animalStateEating:
            LogicEating();
            break;
        default:
            break;
    }
    LogicHeartAnimation();
    return 0;
}

// The counter is not cleared when a shake or moo starts. It stays above kIdleTicks until that
// animation has run out, and only the return to animIdle zeroes it, so each pause is counted from
// standing still. A hungry cow alternates: showMooAnimation 1 gives a moo and becomes 0, the next
// turn gives a shake and sets it back to 1.
int TCow::LogicIdle() {
    if (supplyWheat > 0 && finishedSupply < 1) StartEatingState();
    idleCounter += Delta;
    if (idleCounter <= kIdleTicks) return 0;
    if (currentAnim == animIdle) {
        if (supplyWheat == 0 && showMooAnimation == 1 && finishedSupply < 1) {
            SetAnimation(animMooing);
            showMooAnimation = 0;
            PlayFarmSound(u"objCowFood");
        } else {
            SetAnimation(animShaking);
            showMooAnimation = 1;
        }
    } else if (!AnimationRunning(currentAnim)) {
        SetAnimation(animIdle);
        idleCounter = 0;
    }
    return 0;
}

int TCow::StartEatingState() {
    animalState = animalStateEating;
    SetAnimation(animEating);
    StartEatCounter([this] { return GetEatTime(); });
    PlayFarmSound(u"objAnimalChew");
    return 0;
}

// After the spell fills the trough with 6, the cow stops once a can is ready and goes idle with
// the rest uneaten; LogicIdle resumes the meal when the can is gone. With food left and no can,
// the same eatCounter is restarted for the next portion.
int TCow::LogicEating() {
    if (!eatCounter) return StartIdleState();
    if (!PortionEaten(supplyWheat)) return 0;
    if (currentlyEaten >= cowEatReq) {
        currentlyEaten = 0;
        if (finishedSupply < 1) {
            ++finishedSupply;
            StartPlankAnimation();
        }
        PlayFarmSound(u"objCowFood");
    }
    if (supplyWheat < 1) {
        supplyWheat = 0;
        StartIdleState();
    } else if (finishedSupply < 1) {
        eatCounter->Start();
    } else {
        StartIdleState();
    }
    return 0;
}

int TCow::StartIdleState() {
    animalState = animalStateIdle;
    SetAnimation(animIdle);
    idleCounter = 0;
    return 0;
}

// Offers feeding only below 3 portions, so a trough holding 6 takes no wheat until it is down to
// 2.
int TCow::GetAppropriatePlayerAction(int) {
    const auto farm = TPlayShell::Farm();
    const bool wheat = farm && farm->container && farm->container->HasBoxWithContents(4) != 0;
    return wheat && supplyWheat < 3 ? 7 : 0;
}

// A click on the sign collects the can and returns 1 only if the bar took it; any other click
// sends wheat.
int TCow::StartAction(int onSign) {
    if (onSign != 1) return SendFeedFromBar(TItem::contents2Wheat, supplyWheat);
    const QMImageRef picture = imgs ? imgs->containerMilk : nullptr;
    return HandProductToBar(TItem::contents2MilkCan, sx + 55, sy + 22, picture) >= 0 ? 1 : 0;
}

int TCow::ReceivedObject(int product) {
    if (product != TItem::contents2Wheat) return 0;
    FillOneSupply();
    FeedLanded(TruncateToInt32(sx - 40), TruncateToInt32(sy - 30));
    return 0;
}

int TCow::UpdateHarvestPosition() {
    PlacePen({-80, -50, 55, 45, 9, 28, -21, 120, 73});
    return 0;
}

int TCow::IsMouseAboveFinishedSupply() {
    return PointerOnSign();
}

int TCow::SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    item->drawX = 123 + plat::Rand(0, 15);
    item->drawY = 71 + plat::Rand(0, 15);
    return 0;
}

// sx and sy are moved for the whole picture, so the plank, sign and heart helpers draw from the
// shifted origin. They must be put back before returning, since feeding and collecting use the
// real position. The clamp keeps 4 to 6 portions within the four trough pictures.
int TCow::Draw() {
    CommonDrawCalls();
    const float ox = sx;
    const float oy = sy;
    sx += 8;
    sy -= 12;
    const int k = std::clamp(supplyWheat, 0, 3);
    DrawPicture(imgDirt, sx - 5, sy);
    DrawPicture(imgTrough[static_cast<size_t>(k)], sx - 33, sy + 44);
    if (currentAnim) currentAnim->Draw(sx, sy);
    DrawPicture(imgFence2, sx + 23, sy + 23);
    DrawPlank();
    DrawSupplySign();
    DrawHeartAnimation();
    sx = ox;
    sy = oy;
    return 0;
}

int TCow::DrawPlankCode() {
    // A loaded record holds at most one can.
    if (finishedSupply >= 0 && finishedSupply < 4)
        DrawPicture(imgPlank[static_cast<size_t>(finishedSupply)], sx + 70, sy + 20);
    return 0;
}

int TCow::DrawPlank() {
    DrawPlankCode();
    DrawPlankOverlay(-9, -4, 15);
    return 0;
}

// The number passed is the portions still missing for a can: with 1 eaten and 1 in the trough it
// is 1. It can drop below zero, as with 6 in the trough.
int TCow::DrawSupplySign() {
    DrawFeedSign(sx + 10, sy + 40, 3 - (currentlyEaten + supplyWheat),
                 imgs ? imgs->iconWheat : nullptr);
    return 0;
}

int TCow::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    if (currentAnim == animIdle) return animIdIdle;
    if (currentAnim == animMooing) return animIdMooing;
    if (currentAnim == animShaking) return animIdShaking;
    if (currentAnim == animEating) return animIdEating;
    return 0;
}

int TCow::SetAnimFromID(int id) {
    switch (id) {
        case animIdIdle:
            currentAnim = animIdle;
            break;
        case animIdMooing:
            currentAnim = animMooing;
            break;
        case animIdShaking:
            currentAnim = animShaking;
            break;
        case animIdEating:
            currentAnim = animEating;
            break;
        default:
            currentAnim = nullptr;
            break;
    }
    return 0;
}

int TCow::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveAnimal(stream);
    stream->WriteInt(showMooAnimation);
    stream->WriteInt(supplyWheat);
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    return 0;
}

// The animation must be chosen from its id before its timer is read, because the timer is loaded
// into currentAnim.
int TCow::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    if (objState != 0 || finishedSupply < 0 || finishedSupply > 1) throw DamagedRecordError();
    LoadAnimal(stream);
    if (animalState != animalStateIdle && animalState != animalStateEating)
        throw DamagedRecordError();
    showMooAnimation = ReadIntInRange(*stream, 0, 1);
    supplyWheat = ReadIntInRange(*stream, 0, kSpellFood);
    const int id = ReadIntInRange(*stream, animIdIdle, animIdEating);
    SetAnimFromID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    return 0;
}
