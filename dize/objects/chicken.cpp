/*
 * Runs a hen house: the hen strolls, eats corn from the bowl, lays in the nest and pecks a heroine
 * who is taking eggs. Logic calls the handler of animalState once per tick; the handlers hand over
 * to each other through the Start methods, and walking between them is the idle state with a goal.
 * The hen's place is kept as cx and cy relative to the house, while the goals are screen
 * coordinates that must be renewed when the house moves. Corn raises supplyCorn, eating turns it
 * into currentlyEaten, and enough of that leads to the nest and one finished supply.
 */
#include "dize/objects/chicken.h"

#include <algorithm>
#include <cmath>

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

// LogicPeckingPlayer reads the animation's admin only after this has returned false.
bool Finished(const QMAnimationRef& anim) {
    return !AnimationRunning(anim);
}

}  // namespace

using animal::DrawPicture;

int TChicken::GetEatTime() {
    return plat::Rand(kEatTimeMin, kEatTimeMax);
}

int TChicken::SetAnimation(const QMAnimationRef& anim) {
    animal::SetAnimation(currentAnim, anim);
    return 0;
}

// The bar fills the bowl up to three portions. A larger amount set by FillUpFood is left as it is.
int TChicken::FillOneSupply() {
    if (supplyCorn < 3) ++supplyCorn;
    return 0;
}

// Replaces the amount instead of adding to it, and has no upper limit of its own.
int TChicken::FillUpFood(int amount) {
    supplyCorn = amount;
    return 0;
}

bool TChicken::IsCurrent(std::initializer_list<const QMAnimationRef*> anims) const {
    // Without this test an empty current animation would match any animation that is not set.
    if (!currentAnim) return false;
    return std::any_of(anims.begin(), anims.end(),
                       [this](const QMAnimationRef* a) { return *a == currentAnim; });
}

// Returns the heroine only while she is taking eggs from this very house and has arrived there;
// otherwise null. The queue item has to refer to this object, or every hen on the farm would take
// her for its own thief.
std::shared_ptr<TPlayer> TChicken::HeroineAtEggs() const {
    const auto farm = TPlayShell::Farm();
    const auto player = farm ? farm->player : nullptr;
    if (!player || player->playerState != TPlayer::playerStateStealingEggs || !player->queue)
        return nullptr;
    const auto item = player->queue->GetFirstItem();
    if (!item || item->objectReference.get() != this) return nullptr;
    // Whole numbers on both sides: she stands 50 above the walk target she reached.
    const bool there = static_cast<double>(player->sx) == item->sx &&
                       static_cast<double>(player->sy) ==
                           static_cast<double>(item->sy) - TPlayer::collisionModifyY;
    return there ? player : nullptr;
}

// One tick. The theft check comes after the state's handler, so it sees the state the hen has just
// entered. A laying hen already sits at the nest and pecks at once, while a hen elsewhere first
// runs there. Testing for goalPeck keeps that run from being started anew each tick.
int TChicken::Logic() {
    CommonLogicCalls();
    if (currentAnim) currentAnim->Logic();
    if (!gotEggsCounter) gotEggsCounter = TAnimation::Create(kPickUpGuardMs, 0, 0, 0, 0);
    gotEggsCounter->Manage();
    switch (animalState) {
        case animalStateIdle:
            LogicIdle();
            break;
        case animalStateEating:
            LogicEating();
            break;
        case animalStateLayingEggs:
            LogicLayingEggs();
            break;
        case animalStatePeckingPlayer:
            LogicPeckingPlayer();
            break;
        default:
            break;
    }
    // Egg theft.
    if (animalState != animalStatePeckingPlayer && currentWalkGoal != goalPeck && HeroineAtEggs()) {
        if (animalState == animalStateLayingEggs) {
            StartPeckingPlayerState();
        } else {
            StartIdleState(goalPeck);
        }
    }
    LogicHeartAnimation();
    return 0;
}

// Renews the goals from the house's present place before looking at the goal asked for. With sx =
// 400 they are 320, 335, 455, 455 and 320. A goal out of range, such as the initial -1, renews the
// table and leaves state and goal untouched.
int TChicken::StartIdleState(int goal) {
    const int y = TruncateToInt32(sy);
    goalX = {TruncateToInt32(sx - 80), TruncateToInt32(sx - 65), TruncateToInt32(sx + 55),
             TruncateToInt32(sx + 55), TruncateToInt32(sx - 80)};
    goalY = {y, y, y, y, y};
    if (goal < 0 || goal >= kGoals) return 0;
    animalState = animalStateIdle;
    idleCounter = 0;
    currentWalkGoal = goal;
    return 0;
}

// Only the horizontal distance counts. With sx = 400, cx = 52 and the goal at 455 the hen is 3
// pixels off, which is under 4, so she is set exactly on it with cx = 55.
int TChicken::chickenIsAtGoal() {
    if (currentWalkGoal < 0 || currentWalkGoal >= kGoals) return 0;
    const auto g = static_cast<size_t>(currentWalkGoal);
    if (std::fabs(sx + cx - static_cast<float>(goalX[g])) >= 4) return 0;
    cx = static_cast<float>(goalX[g]) - sx;
    cy = static_cast<float>(goalY[g]) - sy;
    return 1;
}

// Moves the hen one tick towards a side. She advances while the walking cycle runs; when it has
// ended she stands for a pause or begins another cycle. The run belongs to the way to a thief, but
// a run already under way is not replaced when a new goal also lies to the left.
void TChicken::Walk(bool right) {
    const QMAnimationRef& walk = right ? animWalkRight : animWalkLeft;
    const QMAnimationRef& pause = right ? animIdleRight : animIdleLeft;
    const QMAnimationRef& pause2 = right ? animIdle2Right : animIdle2Left;
    if (right) {
        if (!IsCurrent({&animWalkRight, &animIdleRight, &animIdle2Right}))
            SetAnimation(animWalkRight);
    } else if (currentWalkGoal == goalPeck) {
        if (!IsCurrent({&animRunLeft})) SetAnimation(animRunLeft);
    } else if (!IsCurrent({&animWalkLeft, &animRunLeft, &animIdleLeft, &animIdle2Left})) {
        SetAnimation(animWalkLeft);
    }
    if (!Finished(walk)) {
        // The speed follows the animation and not the goal, so feet and movement match.
        const float speed = !right && IsCurrent({&animRunLeft}) ? runSpeed : walkSpeed;
        cx += (right ? speed : -speed) * Delta;
        return;
    }
    // A walking cycle has ended: a pause, or another cycle.
    if (!IsCurrent({&pause, &pause2})) {
        // One of three equal chances: either of the two pauses, or walking straight on.
        switch (plat::Rand(1, 3)) {
            case 1:
                SetAnimation(pause);
                break;
            case 2:
                SetAnimation(pause2);
                break;
            default:
                SetAnimation(walk);
                break;
        }
    }
    // Both pauses are restarted, not just the one shown. The test accepts either, so one left
    // finished would cut short the next pause even if that were the other animation.
    if (Finished(pause) || Finished(pause2)) {
        SetAnimation(walk);
        RestartAnimation(pause);
        RestartAnimation(pause2);
    }
}

// Walks to the current goal and, on reaching it, starts what belongs there. The stroll swings
// between the left and right goals for as long as nothing else calls her.
int TChicken::LogicIdle() {
    if (currentWalkGoal == -1) StartIdleState(goalRight);
    // Cleared every tick, so the hen is hungry only while the last check below holds.
    isHungry = 0;
    if (chickenIsAtGoal() != 0) {
        switch (currentWalkGoal) {
            case goalNest:
                return StartLayingEggsState();
            case goalLeft:
                return StartIdleState(goalRight);
            case goalRight:
                return StartIdleState(goalLeft);
            case goalBowl:
                return StartEatingState();
            case goalPeck:
                return StartPeckingPlayerState();
            default:
                return 0;
        }
    }
    if (currentWalkGoal < 0 || currentWalkGoal >= kGoals) return 0;
    // A goal exactly at her place counts as lying to the right.
    Walk(sx + cx <= static_cast<float>(goalX[static_cast<size_t>(currentWalkGoal)]));
    // Corn and hunger are looked at only on the stroll, so a hen on her way to the nest or to a
    // thief is not called off to the bowl.
    if (currentWalkGoal == goalLeft || currentWalkGoal == goalRight) {
        if (supplyCorn > 0 && finishedSupply < 1) {
            StartIdleState(goalBowl);
        } else if (supplyCorn == 0 && finishedSupply < 1) {
            isHungry = 1;
        }
    }
    return 0;
}

// While an egg is waiting she neither eats nor lays. The eating time is passed as a function, so
// it can be drawn afresh for a portion.
int TChicken::StartEatingState() {
    if (finishedSupply == 1) return StartIdleState(goalLeft);
    animalState = animalStateEating;
    SetAnimation(animEating);
    StartEatCounter([this] { return GetEatTime(); });
    return 0;
}

// Does nothing until a portion has been eaten, then picks the next step. Having eaten enough is
// tested before the empty bowl, so that the last corn in it still sends her to the nest. With corn
// left and no egg waiting she simply goes on eating.
int TChicken::LogicEating() {
    if (!eatCounter) return StartIdleState(goalLeft);
    if (!PortionEaten(supplyCorn)) return 0;
    if (currentlyEaten >= chickenEatReq) return StartIdleState(goalNest);
    if (supplyCorn < 1) {
        supplyCorn = 0;
        return StartIdleState(goalLeft);
    }
    if (finishedSupply < 1) return 0;
    return StartIdleState(goalLeft);
}

int TChicken::StartLayingEggsState() {
    if (finishedSupply == 1) return StartIdleState(goalRight);
    // The meal is used up when the laying begins, not when it ends. A hen called away from the
    // nest by a thief therefore goes back to strolling and must eat again.
    currentlyEaten = 0;
    animalState = animalStateLayingEggs;
    SetAnimation(animLayingEggs);
    // A laying broken off goes on with the time it had left.
    if (!hatchCounter) {
        hatchCounter = TAnimation::Create(kLayingMs, 0, 0, 0, 0);
        hatchCounter->Start();
    }
    return 0;
}

int TChicken::LogicLayingEggs() {
    if (!hatchCounter) return StartIdleState(goalRight);
    hatchCounter->Manage();
    if (hatchCounter->Active != 0) return 0;
    // The counter is kept and reset, since StartLayingEggsState makes one only if there is none.
    // Left run out, it would end the next laying at once.
    hatchCounter->Reset();
    if (finishedSupply < 1) {
        ++finishedSupply;
        StartPlankAnimation();
    }
    StartIdleState(goalRight);
    PlayFarmSound(u"objChickenFood");
    RaiseObjectHint(CHECK_CHICKEN_EGG);
    return 0;
}

int TChicken::StartPeckingPlayerState() {
    // The heroine may have left while the hen was running, and then there is no one to peck.
    if (!HeroineAtEggs()) return StartIdleState(goalRight);
    animalState = animalStatePeckingPlayer;
    SetAnimation(animPeckingPlayer);
    // Kept so that StartAction can silence the peck when the eggs are taken.
    peckSound = PlayFarmSound(u"peckedbychicken");
    RaiseObjectHint(CHECK_CHICKEN_PECKED);
    return 0;
}

int TChicken::LogicPeckingPlayer() {
    if (Finished(animPeckingPlayer)) {
        // A hen that had eaten enough was on her way to lay, so she goes on to the nest; any other
        // returns to the stroll.
        return StartIdleState(currentlyEaten < chickenEatReq ? goalRight : goalNest);
    }
    // Only the first half of the peck lands, and only while enough of her pick-up is left.
    if (animPeckingPlayer->admin->GetRatio() <= 0.5f) return 0;
    const auto player = HeroineAtEggs();
    if (player && player->currentAnim && player->currentAnim->admin &&
        player->currentAnim->admin->GetRatio() > 0.2f) {
        player->StartPeckedByChicken();
    }
    return 0;
}

// The action 7 is offered only if the queued click was on the feeding side, the bar holds the corn
// and the bowl has room. The side was noted earlier by PerformSpecialOperationOnQueueItem.
int TChicken::GetAppropriatePlayerAction(int) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->player || !farm->player->queue) return 0;
    const auto item = farm->player->queue->GetFirstItem();
    const bool corn = farm->container && farm->container->HasBoxWithContents(5) != 0;
    return item && item->wasMouseAboveFinishedSupply == 0 && corn && supplyCorn < 3 ? 7 : 0;
}

// Kind 1 takes the eggs and any other kind sends corn. While the guard counter runs, a second
// pick-up reports success without handing out eggs again.
int TChicken::StartAction(int kind) {
    if (kind != 1) return SendFeedFromBar(TItem::contents2Corn, supplyCorn);
    if (gotEggsCounter && gotEggsCounter->Active != 0) return 1;
    if (peckSound) {
        // The pool may have handed the channel to another sound since.
        if (peckSound->name == u"PECKEDBYCHICKEN" && Game && Game->Channels)
            Game->Channels->StopGameChannel(peckSound);
        peckSound.reset();
    }
    const QMImageRef picture = imgs ? imgs->containerEggs : nullptr;
    // If the bar takes nothing, the method leaves before the eggs are counted and before the guard
    // is started, so she can try again at once.
    if (HandProductToBar(TItem::contents2Eggs, sx - 86, sy + 12, picture) < 0) return 0;
    if (const auto shell = TPlayShell::Current) shell->GotEggs();
    if (!gotEggsCounter) gotEggsCounter = TAnimation::Create(kPickUpGuardMs, 0, 0, 0, 0);
    gotEggsCounter->Reset();
    return 1;
}

int TChicken::ReceivedObject(int product) {
    if (product != TItem::contents2Corn) return 0;
    FillOneSupply();
    FeedLanded(TruncateToInt32(sx + cx), TruncateToInt32(sy + cy - 20));
    return 0;
}

// The house is split at sx: right of it is the bowl, left of it the eggs. Draw and DrawPlank light
// up the parts by the same split.
int TChicken::IsMouseAboveFinishedSupply() {
    mouseIsAboveFeedingArea = 0;
    const auto farm = TPlayShell::Farm();
    if (farm && kmouse && CoversTile(farm->mouseMapX, farm->mouseMapY) &&
        static_cast<float>(kmouse->x) >= sx) {
        mouseIsAboveFeedingArea = 1;
    }
    return 0;
}

// Chooses where the heroine walks for this click, using the flag that IsMouseAboveFinishedSupply
// has set, so that must run first. The left side leads to the eggs, the right side to the feeding
// place.
int TChicken::PerformSpecialOperationOnQueueItem(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    if (mouseIsAboveFeedingArea == 0) {
        item->sx = TruncateToInt32(harvestX);
        item->sy = TruncateToInt32(harvestY);
        item->wasMouseAboveFinishedSupply = 1;
    } else {
        item->sx = deliverX;
        item->sy = deliverY;
        item->wasMouseAboveFinishedSupply = 0;
    }
    return 0;
}

// Works out the points that depend on the house's place, so it has to run whenever the house
// moves. With sx = 400 and sy = 300 the eggs are fetched at 273, 325 and the corn is delivered at
// 528, 300.
int TChicken::UpdateHarvestPosition() {
    harvestX = sx - 127;
    harvestY = sy + 25;
    deliverX = TruncateToInt32(sx + 128);
    deliverY = TruncateToInt32(sy);
    finishedSupplyX = sx - 60;
    finishedSupplyY = sy;
    // A heroine at the eggs moves with the coop.
    if (const auto farm = TPlayShell::Farm(); farm && farm->player) {
        TPlayer& player = *farm->player;
        if (player.playerState == TPlayer::playerStateStealingEggs ||
            player.playerState == TPlayer::playerStatePeckeByChicken) {
            // Where her walk to the eggs ended, clear of the bars.
            player.sx = harvestX;
            player.sy = TFarmplay::ObjectWalkPointY(harvestX, harvestY) - TPlayer::collisionModifyY;
        }
    }
    // Renews the walking goals for the new place. Only an idle hen may be sent through here, since
    // the call would break off eating, laying or pecking; those get fresh goals when they next
    // start to walk.
    if (animalState == animalStateIdle) StartIdleState(currentWalkGoal);
    return 0;
}

bool TChicken::Highlighted() {
    const auto farm = TPlayShell::Farm();
    return farm && farm->highlightedObject.get() == this;
}

// Paints in layers: the back of the house, the bowl, the nest, the hen, then the second house
// picture over her. sy is lowered by 12 for all of this, including the helpers that read it, and
// must be restored at the end because the logic uses it too.
int TChicken::Draw() {
    CommonDrawCalls();
    const float oy = sy;
    sy += 12;
    const bool pointerRight = kmouse && static_cast<float>(kmouse->x) >= sx;
    DrawPicture(imgCoop1, sx, sy);
    // The supply can exceed three after FillUpFood, and the clamp keeps the index within the four
    // pictures.
    const QMImageRef& bowl = imgBowl[static_cast<size_t>(std::clamp(supplyCorn, 0, 3))];
    DrawPicture(bowl, sx + 75, sy + 15);
    if (Highlighted() && pointerRight) {
        animal::DrawLit(128, [&] { DrawPicture(bowl, sx + 75, sy + 15); });
    }
    DrawPlank();
    if (currentAnim) {
        float dx = 0, dy = -5;
        if (currentAnim == animIdleRight) {
            dx = 5;
            dy = -3;
        } else if (currentAnim == animLayingEggs) {
            dy = -10;
        }
        currentAnim->Draw(sx + cx + dx, sy + cy + dy);
    }
    DrawPicture(imgCoop2, sx, sy);
    DrawSupplySign();
    DrawHeartAnimation();
    sy = oy;
    return 0;
}

int TChicken::DrawPlankCode() {
    if (finishedSupply >= 0 && finishedSupply < 4)
        DrawPicture(imgNest[static_cast<size_t>(finishedSupply)], sx - 82, sy + 5);
    return 0;
}

// The highlight goes before the flash, so the nest is lit by one of them at a time. A negative
// grey means that no flash is running.
int TChicken::DrawPlank() {
    DrawPlankCode();
    if (Highlighted() && kmouse && static_cast<float>(kmouse->x) < sx) {
        animal::DrawLit(128, [this] { DrawPlankCode(); });
        return 0;
    }
    const int grey = animal::FlashGrey(plankAnimation);
    if (grey >= 0) animal::DrawLit(grey, [this] { DrawPlankCode(); });
    return 0;
}

int TChicken::DrawSupplySign() {
    // Shows the portions still missing out of three: one eaten and one in the bowl leave 1.
    DrawFeedSign(sx + 50, sy + 10, 3 - (currentlyEaten + supplyCorn),
                 imgs ? imgs->iconCorn : nullptr);
    return 0;
}

int TChicken::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    // The position in this table plus one is the id written to the record. SetAnimFromID holds the
    // same table, and both must keep the same order or saved games would load another animation.
    const QMAnimationRef* byId[kAnimIds] = {&animIdleLeft,  &animIdleRight,  &animWalkLeft,
                                            &animWalkRight, &animRunLeft,    &animEating,
                                            &animHungry,    &animLayingEggs, &animPeckingPlayer,
                                            &animIdle2Left, &animIdle2Right};
    for (int i = 0; i < kAnimIds; ++i) {
        if (*byId[i] == currentAnim) return i + 1;
    }
    return 0;
}

int TChicken::SetAnimFromID(int id) {
    const QMAnimationRef* byId[kAnimIds] = {&animIdleLeft,  &animIdleRight,  &animWalkLeft,
                                            &animWalkRight, &animRunLeft,    &animEating,
                                            &animHungry,    &animLayingEggs, &animPeckingPlayer,
                                            &animIdle2Left, &animIdle2Right};
    currentAnim = id >= 1 && id <= kAnimIds ? *byId[id - 1] : nullptr;
    return 0;
}

// Load reads these values back in exactly this order, so a change here needs the same change
// there.
int TChicken::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveAnimal(stream);
    stream->WriteFloat(cx);
    stream->WriteFloat(cy);
    stream->WriteInt(supplyCorn);
    stream->WriteInt(deliverX);
    stream->WriteInt(deliverY);
    stream->WriteInt(currentWalkGoal);
    stream->WriteInt(isHungry);
    zqSaveTAnimation(stream.get(), hatchCounter.get());
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    return 0;
}

int TChicken::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    if (objState != 0 || finishedSupply < 0 || finishedSupply > 1) throw DamagedRecordError();
    LoadAnimal(stream);
    if (animalState != animalStateIdle && animalState != animalStateEating &&
        animalState != animalStateLayingEggs && animalState != animalStatePeckingPlayer) {
        throw DamagedRecordError();
    }
    cx = ReadPlace(*stream);
    cy = ReadPlace(*stream);
    // The bound is the spell's amount and not three, because a bowl filled by FillUpFood can be
    // saved as well.
    supplyCorn = ReadIntInRange(*stream, 0, kSpellFood);
    // The feeding place, beside the hen house.
    const int farthest = int(kFarthestPlace);
    // deliverX lies 128 to the right of the house, so its upper bound is that much wider.
    deliverX = ReadIntInRange(*stream, -farthest, farthest + 128);
    deliverY = ReadIntInRange(*stream, -farthest, farthest);
    currentWalkGoal = ReadIntInRange(*stream, -1, kGoals - 1);
    isHungry = ReadIntInRange(*stream, 0, 1);
    hatchCounter = zqLoadTAnimation(stream.get());
    // The animations must be set before loading. The id picks one of them first, and only then can
    // its timer be read.
    const int id = ReadIntInRange(*stream, 1, kAnimIds);
    SetAnimFromID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    return 0;
}
