/*
 * Lets the heroine take a bucket, a box, a broom or powder from four stands that share one
 * hand-out path. GetAppropriatePlayerAction tells whether the carry bar has room, and StartAction
 * then fills a slot, starts the flying picture and calls HandedOut for what is special to the
 * stand. The derived classes supply the contents, the picture and the start of the flight. Records
 * begin with the common part, followed by the stand's timers or powder level, and must be read in
 * the order they were written.
 */
#include "dize/objects/supply_stands.h"

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/objects/machine.h"
#include "dize/play_shell.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

// The pointer is borrowed from the farm, so use it at once and don't store it. It is null when
// there is no farm or no bar, which callers must check.
TContainer* Bar() {
    const auto farm = TPlayShell::Farm();
    return farm ? farm->container.get() : nullptr;
}

// Plays the animation once from its beginning.
void PlayOnce(const QMAnimationRef& anim) {
    if (!anim || !anim->admin) return;
    anim->admin->Cycle = 0;
    anim->admin->LeaveActive = 0;
    anim->admin->Reset();
}

void Step(const QMAnimationRef& anim) {
    if (anim) anim->Logic();
}

// Writes a record even for a missing animation, so the number of timer records in a stand's save
// stays the same.
void SaveTimer(const plat::Ref<plat::Stream>& stream, const QMAnimationRef& anim) {
    zqSaveTAnimation(stream.get(), anim ? anim->admin.get() : nullptr);
}

// A stand whose picture strip is missing has no animation and saves no timer: its
// record loads back the same way.
void LoadTimer(const plat::Ref<plat::Stream>& stream, const QMAnimationRef& anim) {
    if (!anim) {
        // The record is read and dropped, because leaving it in the stream would shift everything
        // that follows.
        zqLoadTAnimation(stream.get());
        return;
    }
    anim->admin = LoadPresentTimer(stream);
}

}  // namespace

int TSupplyStand::GetAppropriatePlayerAction(int) {
    TContainer* bar = Bar();
    if (bar && bar->GetFreeItem() != -1) return 7;
    // Reached for a missing bar as well as for a full one.
    RaiseObjectHint(CHECK_CONTAINER_NOMOREROOM);
    return 0;
}

int TSupplyStand::StartAction(int) {
    TContainer* bar = Bar();
    // The slot is looked up again, since the bar may have filled between the choice of the action
    // and this call. Nothing is handed out if it has.
    const int slot = bar ? bar->GetFreeItem() : -1;
    if (slot == -1) return 0;
    // The casts cut off the fraction of the position: 103.7 becomes 103.
    bar->SetNewObject(slot, static_cast<float>(static_cast<int>(sx)),
                      static_cast<float>(static_cast<int>(sy)), 1, GivenContents(), 0);
    // The slot must be filled before this point, as the flight takes its goal from the item's
    // goalx and goaly.
    TItem& item = *bar->items[static_cast<size_t>(slot)];
    // The flight is optional: without an effect handler the item is still in the bar and HandedOut
    // still runs.
    if (const auto effects = TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr) {
        item.effect = effects->StartFlyImageTowardsContainer(
            FlightStartX(), FlightStartY(), static_cast<float>(item.goalx),
            static_cast<float>(item.goaly), FlyingPicture());
    }
    HandedOut(item);
    return 1;
}

void TSupplyStand::LoadStandCommon(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    // A stand has no other state and no product of its own, so any nonzero value here means a
    // damaged record.
    if (objState != 0 || finishedSupply != 0) throw DamagedRecordError();
}

// The well.

int TWell::GivenContents() const {
    return TItem::contentsWater;
}
QMImageRef TWell::FlyingPicture() const {
    return ImageSlot(&TImages::containerBucket);
}
void TWell::HandedOut(TItem&) {
    PlayOnce(animGetWater);
}

int TWell::Logic() {
    CommonLogicCalls();
    // Only one of the two animations advances in a step, so the normal one pauses while the bucket
    // is drawn and resumes where it stopped.
    Step(AnimationRunning(animGetWater) ? animGetWater : animWellNormal);
    return 0;
}

int TWell::Draw() {
    CommonDrawCalls();
    if (AnimationRunning(animGetWater)) {
        animGetWater->Draw(sx + 18, sy - 6);
    } else if (animWellNormal) {
        animWellNormal->Draw(sx + 10, sy - 8);
    }
    return 0;
}

int TWell::UpdateHarvestPosition() {
    harvestX = sx - 43;
    harvestY = sy - 28;
    ppy = sy + 15;
    return 0;
}

int TWell::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveTimer(stream, animWellNormal);
    SaveTimer(stream, animGetWater);
    return 0;
}

int TWell::Load(const plat::Ref<plat::Stream>& stream) {
    LoadStandCommon(stream);
    LoadTimer(stream, animWellNormal);
    LoadTimer(stream, animGetWater);
    return 0;
}

// The crates.

int TCrates::GivenContents() const {
    return TItem::contentsBox;
}
QMImageRef TCrates::FlyingPicture() const {
    return ImageSlot(&TImages::containerCrate);
}
void TCrates::HandedOut(TItem&) {
    PlayOnce(imgCratesShake);
}

// Differs from the base version in that a bar without room gives 0 without raising a hint.
int TCrates::GetAppropriatePlayerAction(int) {
    TContainer* bar = Bar();
    if (!bar) return 0;
    int boxes = 0;
    for (const TItemRef& item : bar->items) {
        if (item && item->contents == TItem::contentsBox) ++boxes;
    }
    if (boxes == TContainer::kSlots) return 0;
    return bar->GetFreeItem() != -1 ? 7 : 0;
}

int TCrates::Logic() {
    CommonLogicCalls();
    Step(imgCratesShake);
    return 0;
}

int TCrates::Draw() {
    DrawNormal();
    DrawTutorialGlow();
    return 0;
}

// Kept apart from Draw so that DrawTutorialGlow can draw the same picture a second time for the
// glow.
int TCrates::DrawNormal() {
    CommonDrawCalls();
    if (AnimationRunning(imgCratesShake)) {
        imgCratesShake->Draw(sx, sy);
    } else if (image) {
        image->Draw(sx, sy);
    }
    return 0;
}

int TCrates::DrawTutorialGlow() {
    if (TGameProgress::RunningGameType() == 3) return 0;
    const auto shell = TPlayShell::Current;
    const auto glow = shell ? shell->TutorialGlow() : nullptr;
    // An empty shell gives an empty glow, so the first test returns before shell is used. The glow
    // is drawn for the one object the tutorial points at.
    if (!glow || shell->TutorialGlowObject().get() != this) return 0;
    // The second drawing has to lie between these two calls; an early return in between would
    // leave the glow started.
    glow->Process1_StartGlow();
    DrawNormal();
    glow->Process2_EndGlow();
    return 0;
}

int TCrates::UpdateHarvestPosition() {
    harvestX = sx - 45;
    harvestY = sy - 27;
    ppy = sy + 10;
    return 0;
}

int TCrates::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveTimer(stream, imgCratesShake);
    return 0;
}

int TCrates::Load(const plat::Ref<plat::Stream>& stream) {
    LoadStandCommon(stream);
    LoadTimer(stream, imgCratesShake);
    return 0;
}

// The broom stand.

int TBroom::GivenContents() const {
    return TItem::contentsBroom;
}
QMImageRef TBroom::FlyingPicture() const {
    return ImageSlot(&TImages::containerBroom);
}

int TBroom::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx + 8, sy + 5);
    return 0;
}

int TBroom::UpdateHarvestPosition() {
    harvestX = sx - 22;
    harvestY = sy + 20;
    ppy = sy + 35;
    return 0;
}

int TBroom::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    return 0;
}

int TBroom::Load(const plat::Ref<plat::Stream>& stream) {
    LoadStandCommon(stream);
    return 0;
}

// The magic powder jar.

int TMagicPowder::GivenContents() const {
    return TItem::contentsMagicPowder;
}
QMImageRef TMagicPowder::FlyingPicture() const {
    return ImageSlot(&TImages::containerPowder);
}
void TMagicPowder::HandedOut(TItem& item) {
    // The machine that uses the box finds its jar through it.
    item.sourceObj = shared_from_this();
}

// Handing out a box does not lower the level; this call does. From 2 the level drops to 1 and the
// jar stays, and from 1 it drops to 0, which raises the hint and removes the jar from the map.
int TMagicPowder::DecreasePowderLevel() {
    --powderLevel;
    if (powderLevel < 1) {
        RaiseObjectHint(CHECK_MAGICPOWDER_EMPTY);
        // Boxes still on their way keep the jar alive and find it gone: nothing to remove.
        if (const auto farm = TPlayShell::Farm(); farm && farm->map) {
            // shared_from_this needs the jar to be owned by a shared_ptr, which also keeps it
            // alive during the removal.
            farm->map->RemoveObject(shared_from_this());
        }
    }
    return 0;
}

int TMagicPowder::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx + 8, sy - 25);
    return 0;
}

int TMagicPowder::UpdateHarvestPosition() {
    harvestX = sx - 25;
    harvestY = sy - 38;
    ppy = sy;
    return 0;
}

int TMagicPowder::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    stream->WriteInt(powderLevel);
    return 0;
}

int TMagicPowder::Load(const plat::Ref<plat::Stream>& stream) {
    LoadStandCommon(stream);
    // The lowest level accepted is 1, because a jar that reaches 0 has been taken off the map.
    powderLevel = ReadIntInRange(*stream, 1, magicPowderMax);
    return 0;
}
