/*
 * Brews two goods from the carry bar into one big good, driven by makerState. StartAction sends
 * the pair off and begins the wait; LogicWaitingForIncomingProduce watches the first good's
 * flight, then readies the timer and sets the heroine stirring; LogicProducing runs the timer down
 * and puts the result in the bar. supplyType, set at the start, carries the product through these
 * steps and decides the brewing time. A brew lasts only while the heroine stays in her stirring
 * state, and loading turns a wait for goods back into idle.
 */
#include "dize/objects/caldron.h"

#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/truncation.h"
#include "studio/save_records.h"

namespace {

// A borrowed pointer, null without a farm: callers test it on each use and do not store it.
TPlayer* Heroine() {
    const auto farm = TPlayShell::Farm();
    return farm ? farm->player.get() : nullptr;
}

}  // namespace

// Returns 0 when the bar offers no pair. Otherwise the pair's code is left with the heroine;
// StartAction can turn codes 1 to 3 into slots.
int TCaldron::GetAppropriatePlayerAction(int) {
    TContainer* bar = Bar();
    const int pair = bar ? bar->GetDoubleContent() : 0;
    if (pair < 1) return 0;
    if (TPlayer* heroine = Heroine()) heroine->caldronObjects = pair;
    return TPlayer::playerStateWaitAtCaldron;
}

int TCaldron::StartAction(int pairCode) {
    int first = 0;
    int second = 0;
    switch (pairCode) {
        case 1:
            first = 0;
            second = 1;
            break;
        case 2:
            first = 1;
            second = 2;
            break;
        case 3:
            first = 0;
            second = 2;
            break;
        default:
            return 0;
    }
    TContainer* bar = Bar();
    if (!bar) return 0;
    // Both items are held before the first SendItem, so whatever sending does to the slots, the
    // flags and supplyType below still concern the chosen pair.
    const TItemRef a = bar->items[static_cast<size_t>(first)];
    const TItemRef b = bar->items[static_cast<size_t>(second)];
    // Two slots that hold nothing would brew nothing into a big good.
    if (!a || !b || a->contents == TItem::contentsNone || b->contents == TItem::contentsNone) {
        return 0;
    }
    const TMapObjectRef self = shared_from_this();
    bar->SendItem(first, TruncateToInt32(sx), TruncateToInt32(sy), self, 0);
    a->isFlyingTowardsObject = 1;
    bar->SendItem(second, TruncateToInt32(sx), TruncateToInt32(sy), self, 0);
    b->isFlyingTowardsObject = 1;
    supplyType = b->contents2;
    associatedItem = a;
    // Read after SendItem, once the flight had its chance to start. firstFlightSet tells a flight
    // that has since expired from one that never existed: the first counts as landed, the second
    // makes the wait look at the item's own effect.
    firstFlight = a->effect;
    firstFlightSet = a->effect != nullptr;
    makerState = caldronStateWaitingForGoods;
    return 0;
}

int TCaldron::Logic() {
    CommonLogicCalls();
    // No powder step: idle boils, producing brews; state 2 waits for the goods.
    if (makerState == caldronStateWaitingForGoods) {
        LogicWaitingForIncomingProduce();
    } else {
        RunMakerState();
    }
    return 0;
}

int TCaldron::LogicIdle() {
    if (animBoiling) animBoiling->Logic();
    return 0;
}

// The factor depends on the product's range and is 1 outside both. With a caldronTime of 5000 the
// results are 5000, 6000 and 6999: 1.4f lies just below 1.4 and the product is cut, not rounded.
int TCaldron::GetCaldronTime() {
    float f = 1.0f;
    if (supplyType >= TItem::contents2Feather && supplyType <= TItem::contents2Eggs) {
        f = 1.2f;
    } else if (supplyType >= TItem::contents2Pie && supplyType <= TItem::contents2IceCream) {
        f = 1.4f;
    }
    return TruncateToInt32(static_cast<double>(caldronTime) * static_cast<double>(f));
}

int TCaldron::LogicWaitingForIncomingProduce() {
    if (animBoiling) animBoiling->Logic();
    const auto first = associatedItem.lock();
    if (!first) return 0;
    // A flight that never started (or has gone) is over, as the carry bar takes it: the
    // heroine must not wait at the cauldron for good.
    const auto flight = firstFlightSet ? firstFlight.lock() : first->effect;
    if (flight && flight->done == 0) return 0;
    if (!productionCounter) productionCounter = std::make_shared<TAnimation>();
    // A brew dropped half-way leaves its timer running: the next brew takes its length.
    if (productionCounter->Active == 0) productionCounter->Init(GetCaldronTime(), 0, 0, 0, 0);
    productionCounter->Reset();
    if (animBoiling && animBoiling->admin) animBoiling->admin->Start();
    // From now on LogicProducing gives the brew up unless it finds the heroine stirring, so this
    // state and her stirring have to start together.
    makerState = makerStateProducing;
    associatedItem.reset();
    firstFlight.reset();
    firstFlightSet = false;
    if (TPlayer* heroine = Heroine()) heroine->StartStirringCaldron();
    PlayFarmSound(u"objCauldronWorking");
    return 0;
}

int TCaldron::LogicProducing() {
    if (productionCounter) productionCounter->Manage();
    TPlayer* heroine = Heroine();
    if (!heroine || heroine->playerState != TPlayer::playerStateStirringCaldron) {
        makerState = makerStateIdle;
    }
    // If the heroine has left, the state is already idle and the brew ends here without a good.
    // Should the timer run out in that same tick, the good is still delivered.
    if (productionCounter && productionCounter->GetRatio() > 0) return 0;
    if (heroine) heroine->StopStirring();
    makerState = makerStateIdle;
    if (TContainer* bar = Bar()) {
        for (int slot = 0; slot < TContainer::kSlots; ++slot) {
            // The first free slot takes the good, and the break below keeps it to one. Product 3,
            // for instance, arrives as 103.
            if (bar->IsSpaceFree(slot) != 1) continue;
            bar->SetNewObject(slot, static_cast<float>(TruncateToInt32(finishedSupplyX)),
                              static_cast<float>(TruncateToInt32(finishedSupplyY)), 1,
                              TItem::contentsFinishedSupply, supplyType + 100);
            const TItemRef& item = bar->items[static_cast<size_t>(slot)];
            if (const auto effects =
                    TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr) {
                item->effect = effects->StartFlyImageTowardsContainer(
                    sx, sy, static_cast<float>(item->goalx), static_cast<float>(item->goaly),
                    item->contents2Image);
            }
            break;
        }
    }
    // Counted and announced even when the bar had no room for it.
    if (const auto shell = TPlayShell::Current) shell->BigItemCreated();
    PlayFarmSound(u"revealtrophy");
    return 0;
}

int TCaldron::UpdateHarvestPosition() {
    // Set before the heroine is placed, because her position is computed from it. A cauldron at
    // (200, 300) gives a harvest point of (240, 295).
    harvestX = sx + 40;
    harvestY = sy - 5;
    finishedSupplyX = sx + 55;
    finishedSupplyY = sy + 40;
    ppy = sy + 15;
    // She stirs where the cauldron stands, also while it is moved: where her walk to it
    // ended, clear of the bars.
    if (makerState == makerStateProducing) {
        if (TPlayer* heroine = Heroine()) {
            heroine->sx = harvestX;
            heroine->sy =
                TFarmplay::ObjectWalkPointY(harvestX, harvestY) - TPlayer::collisionModifyY;
        }
    }
    return 0;
}

int TCaldron::Draw() {
    CommonDrawCalls();
    // The shift is for the picture alone and must be undone before returning, or the cauldron
    // would creep 8 to the right with each frame.
    sx += 8;
    const auto farm = TPlayShell::Farm();
    const bool moving = farm && farm->dizeState == TFarmplay::dizeStateMovingObjects;
    // While she stirs, her stirring picture stands in for the cauldron.
    if ((makerState != makerStateProducing || moving) && animBoiling) animBoiling->Draw(sx, sy);
    sx -= 8;
    return 0;
}

int TCaldron::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveMaker(stream);
    stream->WriteInt(supplyType);
    zqSaveTAnimation(stream.get(), animBoiling ? animBoiling->admin.get() : nullptr);
    return 0;
}

int TCaldron::Load(const plat::Ref<plat::Stream>& stream) {
    // The waiting state is accepted because a save can fall while goods are in the air; it becomes
    // idle further down.
    LoadMakerRecord(stream, {makerStateIdle, makerStateProducing, caldronStateWaitingForGoods}, 0);
    supplyType = stream->ReadInt();
    if (supplyType != -1 && (supplyType < 1 || supplyType > TItem::contents2IceCream)) {
        throw DamagedRecordError();
    }
    // Read even when there is no animation to take it, which keeps the stream in step with Save.
    auto timer = LoadPresentTimer(stream);
    if (animBoiling) animBoiling->admin = timer;
    // The goods that were on their way are back in the carry bar.
    if (makerState == caldronStateWaitingForGoods) makerState = makerStateIdle;
    associatedItem.reset();
    firstFlight.reset();
    firstFlightSet = false;
    return 0;
}
