/*
 * Runs a sheep through a cycle of idling, eating, growing wool and being shaved, with animalState
 * choosing the handler that Logic calls at each step. LogicIdle starts a meal while no wool lies
 * on the plank, and LogicEating repeats portions until currentlyEaten reaches sheepEatReq. The
 * wool then waits for the heroine, whose arrival moves the state on through
 * GetAppropriatePlayerAction. LogicBeingShaved raises finishedSupply, which holds back the next
 * meal. The logic, drawing and saving code share currentAnim and recognise the phase by comparing
 * it with the sheep's own animation members.
 */
#include "dize/objects/sheep.h"

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/dize_map.h"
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

const QMAnimationRef& TSheep::IdleAnimation() const {
    // A loaded record holds wool level 0.
    return animIdle[woolLevel == 1 ? 1 : 0];
}

int TSheep::GetEatTime() {
    return plat::Rand(kEatTimeMin, kEatTimeMax);
}

int TSheep::SetAnimation(const QMAnimationRef& anim) {
    animal::SetAnimation(currentAnim, anim);
    return 0;
}

int TSheep::FillOneSupply() {
    if (supplyWheat < 3) ++supplyWheat;
    return 0;
}

int TSheep::FillUpFood(int amount) {
    supplyWheat = amount;
    return 0;
}

int TSheep::Logic() {
    CommonLogicCalls();
    if (currentAnim) currentAnim->Logic();
    // Refilled before the state handler runs, so the wheat test in LogicIdle passes and
    // finishedSupply alone decides whether a meal starts.
    supplyWheat = 3;
    if (currentAnim && currentAnim == animHungry[0] && playedFoodSound == 0 && currentAnim->admin &&
        currentAnim->admin->GetRatio() < 0.8f) {
        PlayFarmSound(u"objSheepFood");
        playedFoodSound = 1;
    }
    switch (animalState) {
        case animalStateIdle:
            LogicIdle();
            break;
        case animalStateEating:
            LogicEating();
            break;
        case animalStateBeingShaved:
            LogicBeingShaved();
            break;
        case animalStateReadyForShave:
            LogicWaitingForShave();
            break;
        default:
            break;
    }
    LogicHeartAnimation();
    return 0;
}

int TSheep::LogicIdle() {
    if (supplyWheat > 0 && finishedSupply < 1) StartEatingState();
    idleCounter += Delta;
    // The wait must be exceeded, not just reached: with a Delta of 16, step 62 gives 992 and
    // returns, and step 63 gives 1008 and goes on to the shake.
    if (idleCounter <= kIdleTicks) return 0;
    // The counter is not cleared when the shake starts, so later steps come back here and wait for
    // the shake to run out. Only then do the idle picture and a zero counter return, which starts
    // a new wait.
    if (currentAnim == IdleAnimation()) {
        SetAnimation(animShaking[0]);
        showHungryAnimation = 1;
    } else if (!AnimationRunning(currentAnim)) {
        SetAnimation(IdleAnimation());
        idleCounter = 0;
        playedFoodSound = 0;
    }
    return 0;
}

int TSheep::StartEatingState() {
    animalState = animalStateEating;
    SetAnimation(animEating[0]);
    // The length is passed as a callable rather than a number, so the counter asks GetEatTime
    // itself.
    StartEatCounter([this] { return GetEatTime(); });
    PlayFarmSound(u"objAnimalChew");
    return 0;
}

int TSheep::LogicEating() {
    // Without a counter no portion can finish, so the sheep goes back to idle, where LogicIdle can
    // start a new meal with a new counter.
    if (!eatCounter) return StartIdleState();
    if (!PortionEaten(supplyWheat)) return 0;
    if (currentlyEaten < sheepEatReq) {
        if (supplyWheat < 1) {
            supplyWheat = 0;
            StartIdleState();
        } else if (finishedSupply < 1) {
            // The next portion reuses the counter and leaves state and animation alone. Going
            // through StartEatingState instead would play the chewing sound again for each
            // portion.
            eatCounter->Start();
        } else {
            StartIdleState();
        }
        return 0;
    }
    // Cleared when the meal is complete, so that the next one counts its portions from zero again.
    currentlyEaten = 0;
    StartReadyToShaveState();
    PlayFarmSound(u"objSheepFood");
    RaiseObjectHint(CHECK_SHEEP_WOOL);
    return 0;
}

int TSheep::StartReadyToShaveState() {
    animalState = animalStateReadyForShave;
    SetAnimation(animGrowing);
    return 0;
}

int TSheep::LogicWaitingForShave() {
    // The wool grows at twice the animation's pace.
    if (animGrowing) animGrowing->Logic();
    // Once the growing animation has run out, the woolly idle picture takes over. The state stays
    // ready for shaving, and this branch no longer matches because currentAnim has changed.
    if (currentAnim && currentAnim == animGrowing && !AnimationRunning(animGrowing)) {
        SetAnimation(animIdle[1]);
    }
    return 0;
}

int TSheep::StartShavingState() {
    SetAnimation(animShaving);
    animalState = animalStateBeingShaved;
    PlayFarmSound(u"objSheepShave");
    return 0;
}

int TSheep::LogicBeingShaved() {
    // The shaving animation itself is the timer of this state: the wool appears in the first step
    // that finds it finished.
    if (AnimationRunning(animShaving)) return 0;
    // One piece of wool is the limit. Load refuses a finishedSupply above 1, so raising this limit
    // means changing that check too.
    if (finishedSupply < 1) {
        ++finishedSupply;
        StartPlankAnimation();
    }
    StartIdleState();
    PlayFarmSound(u"objSheepProduced");
    RaiseObjectHint(CHECK_SHEEP_WOOLPRODUCED);
    return 0;
}

int TSheep::StartIdleState() {
    animalState = animalStateIdle;
    SetAnimation(IdleAnimation());
    idleCounter = 0;
    return 0;
}

// This is more than a query: when the wool is ready, asking also starts the shaving, so it must
// not be called just to look. The test is on the state, not the animation, so shaving can begin
// while the wool is still growing.
int TSheep::GetAppropriatePlayerAction(int) {
    if (animalState == animalStateReadyForShave) {
        StartShavingState();
        return 12;
    }
    const auto farm = TPlayShell::Farm();
    const bool wheat = farm && farm->container && farm->container->HasBoxWithContents(4) != 0;
    return wheat && supplyWheat < 3 ? 7 : 0;
}

int TSheep::StartAction(int onSign) {
    // An action away from the sign brings wheat. On the sign the wool goes to the carry bar, and a
    // negative result from HandProductToBar becomes 0, meaning nothing was collected.
    if (onSign != 1) return SendFeedFromBar(TItem::contents2Wheat, supplyWheat);
    const QMImageRef picture = imgs ? imgs->containerWool : nullptr;
    return HandProductToBar(TItem::contents2Wool, sx + 40, sy + 50, picture) >= 0 ? 1 : 0;
}

int TSheep::ReceivedObject(int product) {
    if (product != TItem::contents2Wheat) return 0;
    FillOneSupply();
    FeedLanded(TruncateToInt32(sx - 40), TruncateToInt32(sy));
    return 0;
}

int TSheep::UpdateHarvestPosition() {
    PlacePen({-67, -5, 45, 35, 25, 4, 7, 88, 85});
    return 0;
}

int TSheep::IsMouseAboveFinishedSupply() {
    return PointerOnSign();
}

int TSheep::SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    // The random offset spreads the markers, so several for the same sheep seldom lie exactly on
    // top of each other.
    item->drawX = 100 + plat::Rand(0, 15);
    item->drawY = 50 + plat::Rand(0, 15);
    return 0;
}

int TSheep::Draw() {
    CommonDrawCalls();
    // The helpers below read sx and sy, so the whole pen is shifted by 10 and 5 for the time of
    // drawing. The true position is put back from these copies at the end; an early return would
    // leave the sheep displaced.
    const float ox = sx;
    const float oy = sy;
    sx += 10;
    sy += 5;
    // Order matters here: the first fence goes behind the sheep and the second in front of it.
    DrawPicture(imgFence1, sx + 12, sy + 5);
    if (currentAnim) currentAnim->Draw(sx, sy);
    DrawPicture(imgFence2, sx + 10, sy + 3);
    // The shears are left out of the pen while the shaving animation is current.
    if (!currentAnim || currentAnim != animShaving) DrawPicture(imgShears, sx + 8, sy + 1);
    DrawSupplySign();
    DrawPlank();
    DrawHeartAnimation();
    sx = ox;
    sy = oy;
    return 0;
}

int TSheep::DrawPlankCode() {
    // The range check guards the four entries of imgPlank against an index outside 0 to 3.
    if (finishedSupply >= 0 && finishedSupply < 4)
        DrawPicture(imgPlank[static_cast<size_t>(finishedSupply)], sx + 40, sy + 7);
    return 0;
}

int TSheep::DrawPlank() {
    DrawPlankCode();
    DrawPlankOverlay(-8, 6, 12);
    return 0;
}

int TSheep::DrawSupplySign() {
    plat::SetColor(255, 255, 255);
    if (animalState == animalStateReadyForShave && imgs)
        DrawPicture(imgs->iconSheepWool, sx + 34, sy - 22);
    return 0;
}

int TSheep::GetCurrentAnimID() {
    // Tested first because an empty currentAnim would compare equal to any empty animation slot
    // and give a wrong id.
    if (!currentAnim) return 0;
    if (currentAnim == animEating[0]) return animIdEating;
    if (currentAnim == animIdle[0]) return animIdIdle;
    if (currentAnim == animIdle[1]) return animIdIdleWoolly;
    if (currentAnim == animHungry[0]) return animIdHungry;
    if (currentAnim == animShaking[0]) return animIdShaking;
    if (currentAnim == animShaking[1]) return animIdShakingWoolly;
    if (currentAnim == animShaving) return animIdShaving;
    if (currentAnim == animGrowing) return animIdGrowing;
    return 0;
}

// The reverse of GetCurrentAnimID; both lists must change together. It assigns currentAnim
// directly, and Load then restores the timer. Any unknown id leaves no animation.
int TSheep::SetAnimFromID(int id) {
    switch (id) {
        case animIdEating:
            currentAnim = animEating[0];
            break;
        case animIdIdle:
            currentAnim = animIdle[0];
            break;
        case animIdIdleWoolly:
            currentAnim = animIdle[1];
            break;
        case animIdHungry:
            currentAnim = animHungry[0];
            break;
        case animIdShaking:
            currentAnim = animShaking[0];
            break;
        case animIdShakingWoolly:
            currentAnim = animShaking[1];
            break;
        case animIdShaving:
            currentAnim = animShaving;
            break;
        case animIdGrowing:
            currentAnim = animGrowing;
            break;
        default:
            currentAnim = nullptr;
            break;
    }
    return 0;
}

int TSheep::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveAnimal(stream);
    // Load reads these fields in the same order, with the animation id and its timer last.
    stream->WriteInt(supplyWheat);
    stream->WriteInt(showHungryAnimation);
    stream->WriteInt(woolLevel);
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    return 0;
}

int TSheep::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    // A fold saved while its back fence was a low picture stood 50 px below its tiles, its
    // wool plank partly off them: it stands on its tiles again.
    if (const auto farm = TPlayShell::Farm(); farm && farm->map && tileHeight > 0 && image) {
        sy = farm->map->GetScreenPositionY(my, shared_from_this());
    }
    if (objState != 0 || finishedSupply < 0 || finishedSupply > 1) throw DamagedRecordError();
    LoadAnimal(stream);
    if (animalState < animalStateIdle || animalState > animalStateBeingShaved)
        throw DamagedRecordError();
    supplyWheat = ReadIntInRange(*stream, 0, kSpellFood);
    showHungryAnimation = ReadIntInRange(*stream, 0, 1);
    woolLevel = ReadIntInRange(*stream, 0, 0);
    // The ids the sheep's own steps can leave current.
    const int id = stream->ReadInt();
    // Hungry, woolly shaking and 0 for no animation are refused along with unknown ids.
    if (id != animIdEating && id != animIdIdle && id != animIdIdleWoolly && id != animIdShaking &&
        id != animIdShaving && id != animIdGrowing) {
        throw DamagedRecordError();
    }
    SetAnimFromID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    return 0;
}
