/*
 * Moves things through the bar's slots: GetFreeItem names a slot, SetNewObject fills it and starts
 * the flight in, SendItem starts the flight out, and UpdateContentsPosition shifts things left
 * into idle slots. The item objects stay with their slots, so a shift copies fields between items
 * and leaves the pointers alone. Contents and itemState are separate: a thing in flight already
 * has its contents, and queries that look only at contents count it as held. An item sent to an
 * object shares its flight effect with that object.
 */
#include "dize/container.h"

#include <algorithm>
#include <array>

#include "dize/effect_handler.h"
#include "dize/objects/barn.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "framework/truncation.h"

namespace {

// Product codes above this are the big form of the code that remains after subtracting it: 103 is
// the big form of product 3.
constexpr int kBigProduct = 100;

// Product pictures by code 1-13: the plain one and the cauldron's big one.
struct ProductPictures {
    const char16_t* plain;
    const char16_t* big;
};
// The row is the product code minus 1, so the order is part of the meaning: a row put in the
// middle would change the picture of each later code.
constexpr std::array<ProductPictures, 13> kProductPictures = {{
    {u"containerBoxFlower", u"containerBoxBigFlower"},
    {u"containerBoxOrange", u"containerBoxBigOrange"},
    {u"containerBoxStrawberry", u"containerBoxBigStrawberry"},
    {u"containerBoxMelon", u"containerBoxBigMelon"},
    {u"containerBoxWheat", u"containerBoxBigWheat"},
    {u"containerBoxCorn", u"containerBoxBigCorn"},
    {u"containerFeather", u"containerBigFeather"},
    {u"containerMilkCan", u"containerBigMilkCan"},
    {u"containerWool", u"containerBigWool"},
    {u"containerEggs", u"containerBigEggs"},
    {u"containerPie", u"containerBigPie"},
    {u"containerSweater", u"containerBigSweater"},
    {u"containerIceCream", u"containerBigIceCream"},
}};

QMImageRef Find(const char16_t* name) {
    return imdb ? imdb->FindImage(name) : nullptr;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < TContainer::kSlots;
}

bool IsTool(int contents) {
    return contents == TItem::contentsWater || contents == TItem::contentsBroom ||
           contents == TItem::contentsMagicPowder;
}

bool IsEmptyCrate(const TItem& item) {
    return item.contents == TItem::contentsBox && item.contents2 == TItem::contents2Empty;
}

// Null while no play shell exists; the callers then carry on without a flight effect.
std::shared_ptr<TEffectHandler> Effects() {
    return TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr;
}

}  // namespace

// The back-reference to the bar is weak, so bar and items do not keep each other alive. It is
// empty if the bar is not yet owned by a shared_ptr, which is why items cannot be made in a
// constructor.
TItemRef TContainer::NewItem(int slot) {
    auto item = std::make_shared<TItem>();
    item->selfIndex = slot;
    item->container = weak_from_this();
    return item;
}

// The slot must already be checked by the caller, as the array is indexed directly. The result
// refers to the array's own pointer, so a missing item is filled in for good.
TItemRef& TContainer::EnsureItem(int slot) {
    TItemRef& item = items[size_t(slot)];
    if (!item) item = NewItem(slot);
    return item;
}

int TContainer::Init() {
    for (int i = 0; i < kSlots; ++i) items[size_t(i)] = NewItem(i);
    return 0;
}

int TContainer::Logic() {
    for (const TItemRef& item : items) {
        if (item) item->Logic();
    }
    return 0;
}

int TContainer::LogicMove() {
    for (const TItemRef& item : items) {
        if (item) item->LogicMove();
    }
    return 0;
}

int TContainer::Draw() {
    for (const TItemRef& item : items) {
        if (item) item->Draw();
    }
    return 0;
}

// A missing item is written as a blank one, so the stream holds kSlots records whatever the bar
// carries, and Load can read them back without a count.
int TContainer::Save(const plat::Ref<plat::Stream>& stream) {
    for (int i = 0; i < kSlots; ++i) EnsureItem(i)->Save(stream);
    return 0;
}

int TContainer::Load(const plat::Ref<plat::Stream>& stream) {
    for (int i = 0; i < kSlots; ++i) EnsureItem(i)->Load(stream);
    return 0;
}

// Idle is judged by itemState, not by contents. Slot 1 is treated before slot 2, so that a slot 1
// left idle by the first move can be refilled in the same pass. A thing alone in slot 2 gets only
// as far as slot 1 here and needs a second pass to reach slot 0.
int TContainer::UpdateContentsPosition() {
    auto idle = [this](int slot) {
        return !items[size_t(slot)] || items[size_t(slot)]->itemState == TItem::itemStateNone;
    };
    if (!idle(1) && idle(0)) MoveItem(0, 1);
    if (!idle(2) && idle(1)) MoveItem(1, 2);
    return 0;
}

// Copies the fields rather than the pointer, so both items keep their own selfIndex. Equal slots
// must be turned away, because the final Clear would wipe the thing just copied onto itself. A
// flight keeps its state, target and effect across the move.
int TContainer::MoveItem(int to, int from) {
    if (!ValidSlot(to) || !ValidSlot(from) || to == from) return 0;
    TItem& dst = *EnsureItem(to);
    TItem& src = *EnsureItem(from);
    dst.contents = src.contents;
    dst.contents2 = src.contents2;
    dst.effect = src.effect;
    dst.goalObj = src.goalObj;
    // A powder box keeps its jar, or the jar would never count the dose.
    dst.sourceObj = src.sourceObj;
    dst.goalx = src.goalx;
    dst.goaly = src.goaly;
    dst.isFlyingTowardsObject = src.isFlyingTowardsObject;
    dst.itemState = src.itemState;
    dst.contentsImage = src.contentsImage;
    dst.contents2Image = src.contents2Image;
    dst.sx = SlotX(to);
    dst.sy = static_cast<float>(starty);
    src.Clear(0);
    return 0;
}

int TContainer::CanBeReplaced(const TItemRef& item) {
    if (!item) return 0;
    return IsTool(item->contents) || IsEmptyCrate(*item) ? 1 : 0;
}

// The first empty slot wins at once. Otherwise the rightmost tool is given up before an empty
// crate: water, empty crate, product gives 0, and empty crate, water, broom gives 2. With no tool
// the rightmost empty crate is taken, and -1 means that nothing may be replaced.
int TContainer::GetFreeItem() {
    int replaceable = -1;
    int tool = -1;
    for (int i = 0; i < kSlots; ++i) {
        const TItemRef& item = items[size_t(i)];
        if (!item || item->contents == TItem::contentsNone) return i;
        if (CanBeReplaced(item)) replaceable = i;
        if (IsTool(item->contents)) tool = i;
    }
    if (tool >= 0) return tool;
    return replaceable;
}

// Overwrites whatever the slot held, so the choice of slot has to be made before the call. The
// flight ends at the slot's own point, for slot 2 at x = 646 + 66 * 2 = 778. The return value is 0
// in either case and does not tell whether the slot was valid.
int TContainer::SetNewObject(int slot, float fromX, float fromY, int noEffect, int contents,
                             int contents2) {
    if (!ValidSlot(slot)) return 0;
    const TItemRef item = EnsureItem(slot);
    // Clear and Init come before the new values are set, since the same item object is used again
    // and would otherwise carry over state from its last thing.
    item->Clear(item->itemState == TItem::itemStateNone ? 1 : 0);
    item->Init();
    item->goalx = startx + width * slot;
    item->goaly = starty;
    item->sx = fromX;
    item->sy = fromY;
    item->itemState = TItem::itemStateFlying;
    item->contents = contents;
    item->contents2 = contents2;
    item->contentsImage = GetContentsImage(contents);
    item->contents2Image = GetContents2Image(contents2);
    if (noEffect == 0) {
        if (const auto effects = Effects()) {
            item->effect = effects->StartFly(fromX, fromY, static_cast<float>(item->goalx),
                                             static_cast<float>(item->goaly), item->contents2Image);
        }
    }
    if (sounds && Game && Game->Channels) {
        Game->Channels->PlayGameSound(sounds->Find(u"MiravelMagic"), nullptr, 1.0f, 0.0f);
    }
    return 0;
}

QMImageRef TContainer::GetContentsImage(int contents) {
    switch (contents) {
        case TItem::contentsBox:
            return Find(u"containerBox");
        case TItem::contentsWater:
            return Find(u"containerBucket");
        case TItem::contentsBroom:
            return Find(u"containerBroom");
        case TItem::contentsMagicPowder:
            return Find(u"containerPowder");
        default:
            return nullptr;
    }
}

// Valid codes are 1 to 13 and 101 to 113; others, including 100 itself, give no picture. 107
// becomes code 7, row 6, the big feather. The big branch needs no lower check, because a code
// above 100 leaves at least 1.
QMImageRef TContainer::GetContents2Image(int contents2) {
    const int count = int(kProductPictures.size());
    if (contents2 > kBigProduct) {
        const int code = contents2 - kBigProduct;
        if (code > count) return nullptr;
        return Find(kProductPictures[size_t(code - 1)].big);
    }
    if (contents2 < 1 || contents2 > count) return nullptr;
    return Find(kProductPictures[size_t(contents2 - 1)].plain);
}

// Only starts the flight: the contents stay in the slot, now marked as flying. The target is
// replaced even by a null one, so no earlier target is left behind. The result is 1 for a valid
// slot even when there is no effect handler.
int TContainer::SendItem(int slot, int goalX, int goalY, const TMapObjectRef& target, int flag) {
    if (!ValidSlot(slot)) return 0;
    const TItemRef item = EnsureItem(slot);
    item->goalx = goalX;
    item->goaly = goalY;
    item->itemState = TItem::itemStateFlying;
    item->goalObj = target;
    const auto effects = Effects();
    if (target && target->objType == TMapObject::objTypeBarn &&
        dynamic_cast<TBarn*>(target.get())) {
        // A big product comes out of the cauldron's slot, whichever slot holds it.
        const bool big = item->contents2 > kBigProduct;
        const float fromX =
            static_cast<float>(big ? startx : TruncateToInt32(static_cast<double>(item->sx)));
        const float fromY =
            static_cast<float>(big ? starty : TruncateToInt32(static_cast<double>(item->sy)));
        item->effect =
            effects ? effects->StartFlyToBarn(fromX, fromY, static_cast<float>(goalX),
                                              static_cast<float>(goalY), item->contents2Image)
                    : nullptr;
        // Item and barn hold the same effect object, so hiding it just below through the item
        // hides it for the barn as well.
        target->effect = item->effect;
        if (flag != 0 && item->effect) item->effect->drawEffect = 0;
    } else {
        // The product's picture goes first; a thing without one, such as a tool with no product
        // code, flies as its own picture.
        const QMImageRef picture =
            item->contents2Image ? item->contents2Image : item->contentsImage;
        item->effect = effects ? effects->StartFly(item->sx, item->sy, static_cast<float>(goalX),
                                                   static_cast<float>(goalY), picture)
                               : nullptr;
        if (target) target->effect = item->effect;
    }
    return 1;
}

// Only a crate at rest in the bar counts, the leftmost first. This is stricter than CanBeReplaced,
// which also accepts a crate in flight.
int TContainer::GetEmptyBox() {
    for (int i = 0; i < kSlots; ++i) {
        const TItemRef& item = items[size_t(i)];
        if (item && IsEmptyCrate(*item) && item->itemState == TItem::itemStateInContainer) return i;
    }
    return -1;
}

int TContainer::HasBoxWithContents(int query) {
    // The bar's own query codes, not product codes.
    auto matches = [query](const TItem& item) {
        // Only water, query 10, must have arrived in the bar; the other queries also match a thing
        // in flight. A query without a case, such as 1, matches nothing.
        switch (query) {
            case 0:
                return item.contents2 != 0;
            case 2:
                return item.contents2 == TItem::contents2Orange;
            case 3:
                return item.contents2 == TItem::contents2Flower;
            case 4:
                return item.contents2 == TItem::contents2Wheat;
            case 5:
                return item.contents2 == TItem::contents2Corn;
            case 6:
                return item.contents2 == TItem::contents2Strawberry;
            case 7:
                return item.contents2 == TItem::contents2MilkCan;
            case 8:
                return item.contents2 == TItem::contents2Eggs;
            case 9:
                return item.contents2 == TItem::contents2Wool;
            case 10:
                return item.contents == TItem::contentsWater &&
                       item.itemState == TItem::itemStateInContainer;
            case 11:
                return item.contents == TItem::contentsBroom;
            case 12:
                return item.contents == TItem::contentsMagicPowder;
            default:
                return false;
        }
    };
    for (const TItemRef& item : items) {
        if (item && matches(*item)) return 1;
    }
    return 0;
}

// The result names the pair: 1 for slots 0 and 1, 2 for slots 1 and 2, 3 for slots 0 and 2.
// Neighbours are tried first, so three equal products give 1, while codes 5, 7, 5 give 3. Big
// products never pair, as their codes lie above 100.
int TContainer::GetDoubleContent() {
    auto pair = [this](int a, int b) {
        const TItemRef& x = items[size_t(a)];
        const TItemRef& y = items[size_t(b)];
        return x && y && x->contents2 == y->contents2 && x->contents2 > 0 &&
               x->contents2 < kBigProduct;
    };
    if (pair(0, 1)) return 1;
    if (pair(1, 2)) return 2;
    if (pair(0, 2)) return 3;
    return 0;
}

// Free means that a new thing may go here, perhaps in place of an old one. With water, nothing,
// product, slot 0 is not free and slot 1 is; with water, product, product, slot 0 is free.
int TContainer::IsSpaceFree(int slot) {
    if (!ValidSlot(slot)) return 0;
    const TItemRef& item = items[size_t(slot)];
    if (!item || item->contents == TItem::contentsNone) return 1;
    if (item->contents == TItem::contentsBox && item->contents2 != 0) return 0;
    if (CanBeReplaced(item)) {
        // While another slot is empty, a tool's or an empty crate's slot is not free.
        for (int i = 0; i < kSlots; ++i) {
            if (i == slot) continue;
            const TItemRef& other = items[size_t(i)];
            if (other && other->contents == TItem::contentsNone && other->contents2 == 0) return 0;
        }
        return 1;
    }
    return 0;
}

int TContainer::IsSpaceCompletelyEmpty(int slot) {
    if (!ValidSlot(slot)) return 0;
    const TItemRef& item = items[size_t(slot)];
    return !item || item->contents == TItem::contentsNone ? 1 : 0;
}

// One empty slot is enough for 0. Only contents are looked at, so a slot whose thing is still
// flying counts as taken.
int TContainer::AreAllSpacesEmpty() {
    for (int i = 0; i < kSlots; ++i) {
        if (IsSpaceCompletelyEmpty(i)) return 0;
    }
    return 1;
}

int TContainer::LandDeliveriesInFlight() {
    auto inFlight = [](const TItemRef& item) {
        return item && item->itemState == TItem::itemStateFlying && item->goalObj &&
               item->goalObj->objType == TMapObject::objTypeBarn;
    };
    // A landing closes the gaps of the bar, which moves the flights behind it: the bar is
    // looked at afresh after each.
    for (int landed = 0; landed < kSlots; ++landed) {
        // The search starts again at slot 0, since a flight that moved left would be passed over
        // by a running index. The round limit ends the loop even if a landed item still matched.
        const auto next = std::find_if(items.begin(), items.end(), inFlight);
        if (next == items.end()) break;
        TItem& item = **next;
        // The effect is ended before the item lands, and one that is already done is left alone.
        if (const TEffectRef& flight = item.effect; flight && flight->done == 0) {
            if (flight->particleEffect) flight->particleEffect->softkill();
            flight->done = 1;
        }
        // The item is put on its goal first, so that LandOnGoal runs with it at the end of its
        // path.
        item.sx = static_cast<float>(item.goalx);
        item.sy = static_cast<float>(item.goaly);
        item.LandOnGoal();
    }
    return 0;
}
