/*
 * Supplies the steps the livestock share between the carry bar, their feed and their product.
 * Boxes leave the bar through SendFeedFromBar, PortionEaten turns feed into currentlyEaten, and
 * HandProductToBar moves finishedSupply into a free slot. PlacePen sets the sign's edges and the
 * product's place, which the pointer test, the plank overlay and the collecting step then read.
 * SaveAnimal and LoadAnimal must keep the same field order.
 */
#include "dize/objects/animal.h"

#include <cmath>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/objects/heart.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "framework/truncation.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "studio/studio_text.h"

int TAnimal::SaveAnimal(const plat::Ref<plat::Stream>& stream) {
    stream->WriteInt(animalState);
    zqSaveTAnimation(stream.get(), productionCounter.get());
    zqSaveTAnimation(stream.get(), eatCounter.get());
    stream->WriteFloat(idleCounter);
    stream->WriteFloat(finishedSupplyX);
    stream->WriteFloat(finishedSupplyY);
    // Written as a float and truncated on loading, so the record holds a float here although the
    // field is an int.
    stream->WriteFloat(static_cast<float>(currentlyEaten));
    zqSaveTAnimation(stream.get(), waterCounter.get());
    return 0;
}

int TAnimal::LoadAnimal(const plat::Ref<plat::Stream>& stream) {
    // Each animal checks the states its own machine knows.
    animalState = stream->ReadInt();
    // These two timers may be absent from the record and then stay null, unlike the water timer
    // below.
    productionCounter = zqLoadTAnimation(stream.get());
    eatCounter = zqLoadTAnimation(stream.get());
    // The idle count only grows from 0; the product's place lies by the animal.
    idleCounter = ReadFiniteFloat(*stream);
    if (idleCounter < 0) throw DamagedRecordError();
    finishedSupplyX = ReadPlace(*stream);
    finishedSupplyY = ReadPlace(*stream);
    const float eaten = ReadFiniteFloat(*stream);
    if (eaten < 0) throw DamagedRecordError();
    currentlyEaten = TruncateToInt32(eaten);
    auto water = zqLoadTAnimation(stream.get());
    // Saving always writes the water timer.
    if (!water) throw DamagedRecordError();
    waterCounter = std::move(water);
    return 0;
}

int TAnimal::StartHeartAnimation(int x, int y) {
    heart::Start(heartAnimation, x, y);
    return 0;
}

int TAnimal::LogicHeartAnimation() {
    heart::Logic(heartAnimation);
    return 0;
}

int TAnimal::DrawHeartAnimation() {
    heart::Draw(heartAnimation);
    return 0;
}

int TAnimal::SendFeedFromBar(int product, int feed) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->container) return 0;
    TContainer& bar = *farm->container;
    int sent = 0;
    for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
        // A copy of the handle, so the item stays valid for the flag below whatever SendItem does
        // to the slot.
        const TItemRef item = bar.items[static_cast<size_t>(slot)];
        // The limit counts boxes already on their way: with a feed of 1 two boxes go, with 3 or
        // more none.
        if (!item || item->contents2 != product || feed + sent >= 3) continue;
        bar.SendItem(slot, TruncateToInt32(sx), TruncateToInt32(sy), shared_from_this(), 0);
        item->isFlyingTowardsObject = 1;
        ++sent;
    }
    return 0;
}

int TAnimal::HandProductToBar(int product, float fromX, float fromY, const QMImageRef& picture) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->container) return -1;
    TContainer& bar = *farm->container;
    for (int slot = 0; slot < TContainer::kSlots; ++slot) {
        // The supply is tested here as well, so -1 also means that there was nothing to collect.
        if (bar.IsSpaceFree(slot) == 0 || finishedSupply <= 0) continue;
        bar.SetNewObject(slot, static_cast<float>(TruncateToInt32(finishedSupplyX)),
                         static_cast<float>(TruncateToInt32(finishedSupplyY)), 1,
                         TItem::contentsFinishedSupply, product);
        const TItemRef item = bar.items[static_cast<size_t>(slot)];
        const auto effects = TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr;
        // The flight needs the goal of the item just put into the slot, so it comes after
        // SetNewObject. Without an effect handler the product is still handed over, just without a
        // flight.
        if (item && effects) {
            item->effect = effects->StartFlyImageTowardsContainer(
                fromX, fromY, static_cast<float>(item->goalx), static_cast<float>(item->goaly),
                picture);
        }
        // The last product taken also ends the plank's flash, as FlashGrey answers -1 without an
        // animation.
        if (--finishedSupply == 0) plankAnimation.reset();
        return slot;
    }
    return -1;
}

void TAnimal::DrawPlankOverlay(int outlineDX, int outlineDY, int outlineDH) {
    const auto farm = TPlayShell::Farm();
    // A peacock under the pointer takes the hover from the plank.
    if (farm && farm->highlightedObject && farm->highlightedObject->objType == objTypePeacock) {
        // Clears the member itself, so code that reads it after this draw sees no hover either.
        mouseAboveFinishedSupply = 0;
    }
    if (mouseAboveFinishedSupply == 0) {
        const int grey = animal::FlashGrey(plankAnimation);
        if (grey >= 0) animal::DrawLit(grey, [this] { DrawPlankCode(); });
        return;
    }
    animal::DrawLit(128, [this] { DrawPlankCode(); });
    const int x = FSX + outlineDX;
    const int y = FSY + outlineDY;
    // FSW and FSH are edges, not sizes: with FSX 100 and FSW 200 the outline is 90 wide.
    const int w = FSW - FSX - 10;
    const int h = FSH - FSY - outlineDH;
    plat::SetColor(255, 240, 3);
    plat::SetAlpha(1);
    ccDrawRectOutline(x, y, w, h);
    // Each further outline lies one pixel outside the last, so its size grows by two, and it is
    // fainter, which softens the edge.
    plat::SetAlpha(0.66f);
    ccDrawRectOutline(x - 1, y - 1, w + 2, h + 2);
    plat::SetAlpha(0.25f);
    ccDrawRectOutline(x - 2, y - 2, w + 4, h + 4);
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
}

// Stores absolute positions, so it has to be called again whenever sx or sy changes.
void TAnimal::PlacePen(const PenLayout& pen) {
    harvestX = sx + pen.harvestDX;
    harvestY = sy + pen.harvestDY;
    finishedSupplyX = sx + pen.productDX;
    finishedSupplyY = sy + pen.productDY;
    ppy = sy + pen.ppyDY;
    FSX = TruncateToInt32(sx + pen.signLeft);
    FSY = TruncateToInt32(sy + pen.signTop);
    FSW = TruncateToInt32(sx + pen.signRight);
    FSH = TruncateToInt32(sy + pen.signBottom);
}

int TAnimal::PointerOnSign() const {
    if (!kmouse) return 0;
    const int x = kmouse->x;
    const int y = kmouse->y;
    return FSX < x && x < FSW && FSY < y && y < FSH ? 1 : 0;
}

void TAnimal::FeedLanded(int heartX, int heartY) {
    animal::PlayLandingSound();
    if (!heartAnimation) StartHeartAnimation(heartX, heartY);
}

// The feed is not checked here: call this only while there is some, or the count drops below zero.
bool TAnimal::PortionEaten(int& feed) {
    if (!eatCounter) return false;
    eatCounter->Manage();
    if (eatCounter->Active != 0) return false;
    eatCounter->Reset();
    --feed;
    ++currentlyEaten;
    return true;
}

void TAnimal::DrawFeedSign(float px, float py, int wanted, const QMImageRef& icon) {
    plat::SetColor(255, 255, 255);
    if (wanted <= 0) return;
    if (imgs && imgs->supplySign) {
        // The scale is for the sign alone; it goes back to 1 before the icon and the number are
        // drawn.
        plat::SetScale(0.7f, 0.7f);
        imgs->supplySign->Draw(px, py);
        plat::SetScale(1, 1);
    }
    if (icon) icon->Draw(px - 18, py - 6);
    if (BitMapFont16)
        zqDrawBitmapText(plat::IntToString(wanted), px - 1, py - 20, BitMapFont16, 1, 0, 1, 0);
}

namespace animal {

void PlayLandingSound() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return;
    // Bound by reference, so a timer made here stays in the farm's map and all animals share it.
    auto& guard = farm->map->landOnMakerSoundCounter;
    if (!guard) {
        guard = std::make_shared<TAnimation>();
        guard->Init(500, 0, 0, 0, 0);
    }
    // A landing inside the window is dropped and does not lengthen it: landings at 0, 300 and 600
    // ms sound at 0 and 600.
    if (guard->Active != 0) return;
    PlayFarmSound(u"landonmaker");
    guard->Reset();
}

// The timer belongs to the animation, so passing the one that is already current starts it over.
void SetAnimation(QMAnimationRef& current, const QMAnimationRef& anim) {
    current = anim;
    if (anim && anim->admin) anim->admin->Reset();
}

int FlashGrey(const std::shared_ptr<TAnimation>& flash) {
    if (!flash) return -1;
    // At a quarter of a phase the grey is 63 when rising and 191 when falling.
    const float p = flash->GetRatioInv();
    switch (flash->CurrentPhase) {
        case 0:
            return TruncateToInt32(p * 255.0f);
        case 1:
            return TruncateToInt32((1.0f - p) * 255.0f);
        default:
            return -1;
    }
}

// A positive id is always followed by a timer record, but LoadAnimationTimer refuses an absent
// one, so an animation saved under such an id needs its timer.
void SaveAnimationRecord(plat::Stream& stream, int id, const QMAnimationRef& current) {
    stream.WriteInt(id);
    if (id > 0)
        zqSaveTAnimation(&stream, current && current->admin ? current->admin.get() : nullptr);
}

void LoadAnimationTimer(plat::Stream& stream, int id, const QMAnimationRef& current) {
    if (id <= 0) return;
    // Read even when there is no current animation, so that the stream stays in step with the
    // record.
    auto timer = zqLoadTAnimation(&stream);
    if (!timer) throw DamagedRecordError();
    if (current) current->admin = std::move(timer);
}

}  // namespace animal
