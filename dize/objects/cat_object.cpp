/*
 * Runs the seated cat that asks for milk, from its first meow until it leaves the map. While no
 * can is on its way, Logic alternates the idle and meowing animations through meowCounter.
 * StartAction finds a can in the carry bar, sends it here and keeps it in associatedItem, and from
 * then on no new meow starts. Once the can's effect reports that it is done, ReceivedFood settles
 * the farm cat and takes this object off the map.
 */
#include "dize/objects/cat_object.h"

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/objects/animal.h"
#include "dize/objects/cat.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/truncation.h"
#include "studio/save_records.h"

namespace {

// The depth line runs this far above its place.
constexpr float kDepthDY = -11;
// The heart rises from this far above the farm cat.
constexpr float kHeartDY = -30;

}  // namespace

int TCatObject::SetAnimation(const QMAnimationRef& anim) {
    animal::SetAnimation(currentAnim, anim);
    return 0;
}

int TCatObject::GetCurrentAnimID() {
    if (!currentAnim) return 0;
    if (currentAnim == animIdle) return animIdIdle;
    if (currentAnim == animMeowing) return animIdMeowing;
    return 0;
}

int TCatObject::SetAnimFromID(int id) {
    switch (id) {
        case animIdIdle:
            currentAnim = animIdle;
            break;
        case animIdMeowing:
            currentAnim = animMeowing;
            break;
        default:
            currentAnim = nullptr;
            break;
    }
    return 0;
}

// The meow timer is made when needed: 1000 ms before the first meow, and a new one of 8000 ms each
// time a meow has played out. Its ratio falls towards 0 as the time is used up, so 0 means the
// next meow is due.
int TCatObject::Logic() {
    CommonLogicCalls();
    if (objState == objStateMilkOnItsWay) {
        LogicWaitingForIncomingProduce();
    } else if (currentAnim && currentAnim == animMeowing) {
        if (!AnimationRunning(currentAnim)) {
            SetAnimation(animIdle);
            meowCounter = TAnimation::Create(kBetweenMeowsMs, 0, 0, 0, 0);
            meowCounter->Start();
        }
    } else {
        if (!meowCounter) {
            meowCounter = TAnimation::Create(kFirstMeowMs, 0, 0, 0, 0);
            meowCounter->Start();
        }
        meowCounter->Manage();
        if (meowCounter->GetRatio() <= 0) SetAnimation(animMeowing);
    }
    if (currentAnim) currentAnim->Logic();
    return 0;
}

int TCatObject::LogicWaitingForIncomingProduce() {
    if (associatedItem && associatedItem->effect && associatedItem->effect->done != 0)
        ReceivedFood();
    return 0;
}

int TCatObject::GetAppropriatePlayerAction(int) {
    const auto farm = TPlayShell::Farm();
    return farm && farm->container && farm->container->HasBoxWithContents(7) != 0 ? 7 : 0;
}

int TCatObject::StartAction(int) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->container) return 0;
    TContainer& bar = *farm->container;
    // The search runs from the last slot down, so with cans in slots 0 and 1 the one in slot 1 is
    // sent.
    for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
        const TItemRef item = bar.items[static_cast<size_t>(slot)];
        if (!item || item->contents2 != TItem::contents2MilkCan) continue;
        bar.SendItem(slot, TruncateToInt32(sx), TruncateToInt32(sy), shared_from_this(), 0);
        item->isFlyingTowardsObject = 1;
        objState = objStateMilkOnItsWay;
        associatedItem = item;
        return 1;
    }
    return 0;
}

int TCatObject::ReceivedFood() {
    // Keeps itself alive while it leaves the farm.
    const TMapObjectRef self = shared_from_this();
    const auto farm = TPlayShell::Farm();
    const TCatRef cat = farm ? farm->cat : nullptr;
    if (cat) {
        cat->catState = TCat::catStateIdle;
        cat->catTimer.reset();
        if (cat->wantMilkWaitCounter) cat->wantMilkWaitCounter->Reset();
    }
    // This object goes even when there is no farm cat to settle, so it is not left asking for
    // ever.
    if (farm && farm->map) farm->map->RemoveObject(self);
    // Without a farm cat (a damaged or hand-made game) there is no one to thank.
    if (!cat) return 0;
    PlayFarmSound(u"landonmaker");
    cat->StartHeartAnimation(TruncateToInt32(cat->sx), TruncateToInt32(cat->sy + kHeartDY));
    return 0;
}

int TCatObject::UpdateHarvestPosition() {
    harvestX = sx;
    harvestY = sy;
    ppy = sy + kDepthDY;
    return 0;
}

int TCatObject::Draw() {
    const auto farm = TPlayShell::Farm();
    if (farm && farm->IsMovingObjects() != 0) return 0;
    // The shift serves the drawing alone and is taken back below, because StartAction aims the can
    // at sx.
    sx += kDrawDX;
    CommonDrawCalls();
    if (currentAnim) currentAnim->Draw(sx, sy);
    sx -= kDrawDX;
    CommonDrawCalls();
    return 0;
}

int TCatObject::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    zqSaveTAnimation(stream.get(), meowCounter.get());
    animal::SaveAnimationRecord(*stream, GetCurrentAnimID(), currentAnim);
    return 0;
}

int TCatObject::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    // Any other state, or a finished supply, is refused before the rest of the record is read.
    if ((objState != objStateAsking && objState != objStateMilkOnItsWay) || finishedSupply != 0)
        throw DamagedRecordError();
    meowCounter = zqLoadTAnimation(stream.get());
    const int id = ReadIntInRange(*stream, animIdIdle, animIdMeowing);
    // animIdle and animMeowing must be set before loading, since the id is merely turned into one
    // of them. The timer comes after it because it belongs to the animation chosen here.
    SetAnimFromID(id);
    animal::LoadAnimationTimer(*stream, id, currentAnim);
    // Saving brought any flying can back to the bar: none is on its way.
    associatedItem.reset();
    return 0;
}
