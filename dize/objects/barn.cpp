/*
 * Takes the products from the carry bar into the barn and shows what they earn. StartAction sends
 * the goods off and sets the waiting state, and LogicWaitingForIncomingProduce follows one flight
 * to open the doors and end that state. ReceivedObject books a single good: it counts runs of the
 * same product, pays or reports it, and starts the rooster and the rising price. Logic advances
 * the timers that the drawing methods read.
 */
#include "dize/objects/barn.h"

#include <array>

#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "framework/truncation.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/glow.h"
#include "studio/save_records.h"

namespace {

// Accepts a null animation or one without a timer, so callers need not check; the phase goes back
// to 0 as well.
void Halt(const QMAnimationRef& anim) {
    if (!anim || !anim->admin) return;
    anim->admin->Stop();
    anim->admin->CurrentPhase = 0;
}

}  // namespace

int TBarn::GetAppropriatePlayerAction(int) {
    const auto farm = TPlayShell::Farm();
    if (farm && farm->container && farm->container->HasBoxWithContents(0)) {
        // Answering 7 has this side effect, so the call is not a pure query.
        resetAssociatedItemContents = 0;
        return 7;
    }
    return 0;
}

int TBarn::StartAction(int how) {
    if (how != 0) return 0;
    const auto farm = TPlayShell::Farm();
    const TContainerRef bar = farm ? farm->container : nullptr;
    if (!bar) return 0;
    // Every product in the bar flies at once into the door.
    std::array<TEffectRef, TContainer::kSlots> flights{};
    bool sent = false;
    for (int slot = 0; slot < TContainer::kSlots; ++slot) {
        const TItemRef item = bar->items[static_cast<size_t>(slot)];
        if (!item || item->contents2 == TItem::contents2Empty) continue;
        bar->SendItem(slot, TruncateToInt32(sx - 51), TruncateToInt32(sy + 50), shared_from_this(),
                      0);
        item->isFlyingTowardsObject = 1;
        objState = objStateWaitingForGoods;
        // Overwritten for each good sent: with slots 0 and 2 filled, slot 2's item is the one the
        // barn waits for.
        associatedItem = item;
        flights[static_cast<size_t>(slot)] = item->effect;
        sent = true;
    }
    if (!sent) return 0;
    // One trail for the whole delivery: slot 1's when it was sent, else slot 0's.
    if (flights[1]) {
        // With all three sent only slot 1 keeps its trail, with 0 and 2 only slot 0, and a single
        // flight keeps its own. This and the links below are written for exactly three slots.
        if (flights[0]) flights[0]->drawEffect = 0;
        if (flights[2]) flights[2]->drawEffect = 0;
    } else if (flights[0] && flights[2]) {
        flights[2]->drawEffect = 0;
    }
    // Each flight knows the others of its delivery (weakly: they point at each other).
    auto link = [](const TEffectRef& flight, const TEffectRef& a, const TEffectRef& b) {
        if (!flight) return;
        if (a) flight->ref1 = a;
        if (b) flight->ref2 = b;
    };
    // A partner may sit in ref2 while ref1 is left unset: with slots 0 and 2 sent, flight 0 gets
    // only ref2 and flight 2 only ref1.
    link(flights[0], flights[1], flights[2]);
    link(flights[1], flights[0], flights[2]);
    link(flights[2], flights[0], flights[1]);
    return 0;
}

int TBarn::LogicWaitingForIncomingProduce() {
    // The doors open and the state ends by the flight of the last good sent; without a
    // flight there is nothing to wait for.
    const auto item = associatedItem.lock();
    if (!item || !item->effect) return 0;
    const TEffectRef flight = item->effect;
    if (flight->done == 0) {
        const float t = flight->bezier ? flight->bezier->t : 0.0f;
        // The running test keeps the doors from starting over at every tick once the flight is
        // past 0.3.
        if (t > 0.3f && !AnimationRunning(imgDoors)) RestartAnimation(imgDoors);
        if (t > 0.6f) {
            // Going idle stops further calls from Logic, so the landing sound plays once per
            // delivery. A flight without a curve counts as 0 and keeps the barn waiting until it
            // is done.
            objState = objStateIdle;
            PlayFarmSound(u"landinbarn");
        }
    } else {
        objState = objStateIdle;
    }
    return 0;
}

int TBarn::StartRoosterSwinging() {
    // A swing already under way is left to finish, so goods that land close together do not
    // restart it.
    if (animRoosterSwingFast && !AnimationRunning(animRoosterSwingFast))
        RestartAnimation(animRoosterSwingFast);
    return 0;
}

void TBarn::EndPointsDisplay() {
    getPointsAnimation = nullptr;
    getPointsScore = 0;
}

// Goods landing while a price is still rising add to it and restart the rise: 20 after 50 shows
// 70. EndPointsDisplay clears the sum, so the next good starts afresh.
void TBarn::ShowPoints(int price) {
    if (!getPointsAnimation) getPointsAnimation = std::make_shared<TLinePosition>();
    getPointsAnimation->Start(sx, sy, sx, sy - kPointsRise, 0, kPointsRiseMs, 0, 0, 0, 1);
    getPointsScore = getPointsScore < 1 ? price : getPointsScore + price;
}

int TBarn::ReceivedObject(int product) {
    if (product < 7) {
        // Breaks the run but keeps LastReceivedType: after products 8, 3, 8 the last one counts as
        // 1, the same as a new run.
        LastReceivedCount = 0;
    } else if (product == LastReceivedType) {
        if (++LastReceivedCount == kComboRunLength) {
            if (const auto gui = TGameInterface::Current)
                gui->CreateComboParticle(sx, sy, kComboReward);
            // Starting again from 0 means the next reward needs a whole new run, even of the same
            // product.
            LastReceivedCount = 0;
        }
    } else {
        LastReceivedType = product;
        LastReceivedCount = 1;
    }
    const auto farm = TPlayShell::Farm();
    const auto shell = TPlayShell::Current;
    // Game type 3 is settled in this branch: the price is shown, but AddMoney and the level's
    // goals are not touched.
    if (TGameProgress::RunningGameType() == 3) {
        const int price = farm ? farm->GetScoreForItem(product, 1, 0) : 0;
        if (price > 0) ShowPoints(price);
        // The side quest counts the good or pays its price.
        if (shell) shell->SideQuestHarvestedItem(product);
        StartRoosterSwinging();
        if (shell) shell->TrophiesHarvestedItem(product, 1);
        return 0;
    }
    int price = 0;
    // The goal is read before LevelHarvestedItem is told of this good. The price is assigned
    // inside the condition and stays 0 when the product is not needed.
    const bool wanted = shell && shell->LevelGoalLeft(product) > 0 && farm &&
                        (price = farm->GetScoreForItem(product, 0, 0)) > 0;
    if (wanted) ShowPoints(price);
    if (shell) shell->LevelHarvestedItem(product, sx, sy);
    // Kept as specified: every good the first three customers still count is paid,
    // also one whose units already fly to a customer (a surplus good is both paid and
    // stocked).
    if (wanted) AddMoney(price);
    if (shell && shell->LevelIsOrderCompleted() != 0) {
        // A completed order stops the doors and the rooster instead of starting another swing.
        Halt(imgDoors);
        Halt(animRoosterSwingFast);
    } else {
        StartRoosterSwinging();
    }
    return 0;
}

int TBarn::Logic() {
    CommonLogicCalls();
    const auto farm = TPlayShell::Farm();
    // The doors stand still while objects are being moved; the rooster's timers below run on.
    if (imgDoors && imgDoors->admin && !(farm && farm->IsMovingObjects()))
        imgDoors->admin->Manage();
    if (imgRoosterIdle && imgRoosterIdle->admin) imgRoosterIdle->admin->Manage();
    if (animRoosterSwingFast && animRoosterSwingFast->admin) {
        // Comparing the state before and after Manage finds the one tick in which the swing ends,
        // so the idle animation is restarted once and not at every tick.
        const bool was = AnimationRunning(animRoosterSwingFast);
        animRoosterSwingFast->admin->Manage();
        if (was && !AnimationRunning(animRoosterSwingFast)) RestartAnimation(imgRoosterIdle);
    }
    if (objState == objStateWaitingForGoods) LogicWaitingForIncomingProduce();
    if (getPointsAnimation) {
        getPointsAnimation->Manage();
        if (getPointsAnimation->IsFinished() != 0) EndPointsDisplay();
    }
    return 0;
}

// Only the wait for a delivery goes on here; the timers of doors, rooster and price are not
// advanced.
int TBarn::LogicSpecialMove() {
    if (objState == objStateWaitingForGoods) LogicWaitingForIncomingProduce();
    return 0;
}

int TBarn::UpdateHarvestPosition() {
    harvestX = sx - 115;
    harvestY = sy + 80;
    ppy = sy + 40;
    // Only the trail is switched off; objState stays as it is, so a barn waiting for goods goes on
    // waiting.
    if (const auto item = associatedItem.lock(); item && item->effect) item->effect->drawEffect = 0;
    // Kept as specified: creating, loading or putting down a barn ends every particle
    // trail of the farm (not only its own deliveries') and closes the doors.
    const auto effects = TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr;
    if (effects && effects->effects && effects->effects->Count() > 0) {
        for (const TEffectRef& running : *effects->effects) {
            if (running && running->particleEffect) running->particleEffect->softkill();
        }
        Halt(imgDoors);
    }
    return 0;
}

int TBarn::DrawSpecial() {
    if (imageGround) imageGround->Draw(sx, sy);
    return 0;
}

int TBarn::Draw() {
    DrawNormal();
    DrawTutorialGlow();
    return 0;
}

// Runs twice in a frame when the barn has the tutorial glow, so it should only draw and not
// advance anything.
int TBarn::DrawNormal() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    if (!AnimationRunning(imgDoors)) {
        if (imageDoors) imageDoors->Draw(sx - 48, sy + 39);
    } else {
        imgDoors->Draw(sx - 48, sy + 52);
    }
    if (!AnimationRunning(animRoosterSwingFast)) {
        if (imgRoosterIdle) imgRoosterIdle->Draw(sx, sy);
    } else {
        animRoosterSwingFast->Draw(sx, sy);
    }
    DrawPointsAnimation();
    plat::SetBlend(plat::ALPHABLEND);
    return 0;
}

int TBarn::DrawPointsAnimation() {
    if (!getPointsAnimation || !BitMapFontPrice) return 0;
    // The alpha found here is put back at the end, so the fade does not leak into later drawing.
    const float before = plat::GetAlpha();
    // The rise's progress; whole before it begins (the wait, even one of no length).
    float r = 0;
    if (const auto& timer = getPointsAnimation->Animation;
        timer && timer->CurrentPhase == getPointsAnimation->CheckPhase) {
        r = timer->GetRatioInv();
    }
    // Opaque for the first three quarters of the rise, then fading: 0.875 gives an alpha of 0.5
    // and 1 gives 0.
    plat::SetAlpha(r <= 0.75f ? 1.0f : 1.0f - (r - 0.75f) * 4.0f);
    const String text = u"$" + plat::IntToString(getPointsScore);
    BitMapFontPrice->Draw(text, getPointsAnimation->GetCurrentX(0),
                          getPointsAnimation->GetCurrentY(0), 1, 0, 0, 0, 0, 0);
    plat::SetAlpha(before);
    return 0;
}

int TBarn::DrawTutorialGlow() {
    if (TGameProgress::RunningGameType() == 3) return 0;
    const auto shell = TPlayShell::Current;
    if (!shell) return 0;
    const auto glow = shell->TutorialGlow();
    if (!glow || shell->TutorialGlowObject().get() != this) return 0;
    // The start and end calls must enclose the second drawing, so every early return comes before
    // them.
    glow->Process1_StartGlow();
    DrawNormal();
    glow->Process2_EndGlow();
    return 0;
}

int TBarn::Save(const plat::Ref<plat::Stream>& stream) {
    // Goods in flight are not saved: the barn is idle again after loading.
    objState = objStateIdle;
    SaveCommon(stream);
    zqSaveTAnimation(stream.get(), imgRoosterIdle ? imgRoosterIdle->admin.get() : nullptr);
    return 0;
}

int TBarn::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    if (objState != objStateIdle || finishedSupply != 0) throw DamagedRecordError();
    // Read even without a rooster animation, to keep the stream in step. An absent timer is
    // accepted, since Save writes one when there is none, and Logic checks for it.
    auto timer = zqLoadTAnimation(stream.get());
    if (imgRoosterIdle) imgRoosterIdle->admin = timer;
    return 0;
}
