/*
 * Keeps a machine's production cycle going and moves goods between it and the carry bar. Each tick
 * RunMakerState picks a handler from makerState. While producing, StepProduction uses up powder
 * before it advances the product timer, so an empty powder counter freezes the product where it
 * stands. CheckIfReceivingPowder then launches a box and LogicWaitingForMagicPowder returns the
 * machine to producing once that box lands. The rest draws the plank and the supply sign and reads
 * and writes the machine's record, whose field order SaveMaker and LoadMaker must share.
 */
#include "dize/objects/machine.h"

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/objects/supply_stands.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/bitmap_font.h"
#include "framework/drawing.h"
#include "framework/truncation.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "studio/studio_text.h"

void RaiseSupply(int& supply) {
    if (supply < 1) ++supply;
}

// The result refers into the caller's array, so that array must outlive it. A count of -1 gives
// entry 0 and a count of 7 gives entry 3.
const QMImageRef& PictureFor(const std::array<QMImageRef, 4>& pictures, int count) {
    return pictures[static_cast<size_t>(count < 0 ? 0 : count > 3 ? 3 : count)];
}

std::shared_ptr<TAnimation> LoadPresentTimer(const plat::Ref<plat::Stream>& stream) {
    auto timer = zqLoadTAnimation(stream.get());
    if (!timer) throw DamagedRecordError();
    return timer;
}

namespace {

// Base production time and powder amount by machine type.
struct MachineTable {
    int time;
    int powder;
};

MachineTable TableFor(int type) {
    switch (type) {
        case TMapObject::objTypeSweaterMaker:
            return {TMaker::sweaterMakerTime, TMaker::PowderAmountSweater};
        case TMapObject::objTypeIceCreamMaker:
            return {TMaker::iceCreamMakerTime, TMaker::PowderAmountIceCream};
        case TMapObject::objTypePieMaker:
            return {TMaker::pieMakerTime, TMaker::PowderAmountPie};
        case TMapObject::objTypeCaldron:
            return {TMaker::caldronTime, TMaker::PowderAmountCaldron};
        // The zeros make the time and amount getters return 0 for a type without a row, instead of
        // spreading a meaningless base.
        default:
            return {0, 0};
    }
}

// A flight that never started is over at once, as the carry bar's items take it.
bool FlightDone(const TItem& item) {
    // A null effect counts as landed, so a box without a flight cannot hold up the machine that
    // waits for it.
    return !item.effect || item.effect->done == 1;
}

}  // namespace

// The farm keeps ownership of the bar. The pointer is null while there is no farm, so callers test
// it and fetch it anew instead of storing it.
TContainer* TMaker::Bar() const {
    const auto farm = TPlayShell::Farm();
    return farm ? farm->container.get() : nullptr;
}

void TMaker::PlayLandingSound() const {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return;
    auto& guard = farm->map->landOnMakerSoundCounter;
    // An active counter means the sound was played a short while ago. Without this test several
    // boxes landing together would stack the same sound; the Reset after playing starts the quiet
    // stretch again.
    if (guard && guard->Active != 0) return;
    PlayFarmSound(u"landonmaker");
    if (guard) guard->Reset();
}

int TMaker::PointerInSign() const {
    if (!kmouse) return 0;
    const int x = kmouse->x;
    const int y = kmouse->y;
    // FSW and FSH are compared as edges, not as a width and height. With FSX 10 and FSW 50, x
    // counts as inside from 11 to 49.
    return FSX < x && x < FSW && FSY < y && y < FSH ? 1 : 0;
}

int TMaker::GetProduceTime() {
    const int t = TableFor(objType).time;
    return t > 0 ? SpreadRand(t, makerTimeVariance) : 0;
}

int TMaker::GetPowderAmount() {
    const int n = TableFor(objType).powder;
    return n > 0 ? SpreadRand(n, powderAmountVariance) : 0;
}

// Powder time is the time of one product times the number of products a dose covers. Both factors
// are already randomly spread and the product is spread once more. A pie maker starts from 29000 *
// 4 = 116000 before the three spreads.
int TMaker::GetPowderTime() {
    const int produce = GetProduceTime();
    const int amount = GetPowderAmount();
    const int t = produce * amount;
    return t > 0 ? SpreadRand(t, powderTimeVariance) : 0;
}

int TMaker::PowderEmpty() {
    // The counter must be active as well as at ratio zero, because an inactive one stands for
    // powder not yet measured out, not for powder used up.
    return powderCounter && powderCounter->Active != 0 && powderCounter->GetRatio() == 0.0f ? 1 : 0;
}

int TMaker::CheckForMagicPowder() {
    TContainer* bar = Bar();
    return PowderEmpty() == 1 && bar && bar->HasBoxWithContents(12) != 0 ? 1 : 0;
}

int TMaker::ProcessPowder() {
    if (!powderCounter) powderCounter = std::make_shared<TAnimation>();
    // An inactive counter marks a fresh dose, either on the first producing tick or after
    // LogicWaitingForMagicPowder has cleared Active. A new random length is drawn each time, so
    // two doses need not last equally long.
    if (powderCounter->Active == 0) {
        powderCounter->Init(GetPowderTime(), 1, 0, 0, 0);
        powderCounter->Reset();
    }
    powderCounter->Manage();
    if (powderCounter->GetRatio() != 0.0f) return 0;
    RaiseObjectHint(CHECK_MACHINE_POWDEREMPTY);
    // The hint is raised on each tick without powder, but the sound must play once per shortage.
    // The flag stays set until a new box lands, and it is saved so that loading does not replay
    // the sound.
    if (playedShutdownSound == 0) {
        PlayFarmSound(u"objMachineOutOfPowder");
        playedShutdownSound = 1;
    }
    return 1;
}

int TMaker::CheckIfReceivingPowder() {
    // This check also proves that the bar exists, which is why bar is used below without another
    // null test.
    if (CheckForMagicPowder() != 1) return 0;
    TContainer* bar = Bar();
    for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
        const TItemRef& item = bar->items[static_cast<size_t>(slot)];
        if (!item || item->contents != TItem::contentsMagicPowder) continue;
        // A strong copy is needed because item refers to the slot itself, and SendItem may change
        // what that slot holds. The flags and links below must go to the box that was sent.
        const TItemRef box = item;
        bar->SendItem(slot, TruncateToInt32(sx), TruncateToInt32(sy), shared_from_this(), 0);
        box->isFlyingTowardsObject = 1;
        associatedPowderItem = box;
        // The flight is read after SendItem, so that it is the one heading for this machine. It
        // serves as a second way to find the box if the first link no longer leads to it.
        awaitedPowderFlight = box->effect;
        makerState = makerStateWaitingForMagicPowder;
        return 1;
    }
    return 0;
}

int TMaker::LogicWaitingForMagicPowder() {
    TItemRef box = associatedPowderItem.lock();
    // A powder item on the bar that carries the awaited flight takes precedence over the
    // remembered box. Locking the flight first matters: once it has expired there is nothing to
    // match, and a null effect must not match items that have no flight.
    if (const auto flight = awaitedPowderFlight.lock(); flight && Bar()) {
        for (const TItemRef& item : Bar()->items) {
            if (item && item->effect == flight && item->contents == TItem::contentsMagicPowder) {
                box = item;
            }
        }
    }
    // The machine goes on waiting until a box is found and its flight is over. Nothing below may
    // run earlier, or the jar would lose powder before delivery.
    if (!box || !FlightDone(*box)) return 0;
    // Only a jar gives a dose; a box from anywhere else (a damaged save can name any
    // object) refills as one whose jar is gone.
    if (box->sourceObj && box->sourceObj->objType == objTypeMagicPowder) {
        if (const auto jar = std::dynamic_pointer_cast<TMagicPowder>(box->sourceObj)) {
            jar->DecreasePowderLevel();
        }
    }
    makerState = makerStateProducing;
    associatedPowderItem.reset();
    awaitedPowderFlight.reset();
    // Clearing Active makes the next ProcessPowder measure out a new dose. The production counter
    // is left alone, so the interrupted product resumes with the time it had left.
    if (powderCounter) powderCounter->Active = 0;
    playedShutdownSound = 0;
    if (objType == objTypeSweaterMaker) {
        PlayFarmSound(u"objSweaterWorking");
    } else if (objType == objTypeIceCreamMaker || objType == objTypePieMaker) {
        PlayFarmSound(u"objMachineWorking");
    }
    return 0;
}

void TMaker::RunMakerState() {
    switch (makerState) {
        case makerStateIdle:
            LogicIdle();
            break;
        case makerStateProducing:
            LogicProducing();
            break;
        case makerStateWaitingForMagicPowder:
            LogicWaitingForMagicPowder();
            break;
        default:
            break;
    }
}

void TMaker::StartProduct(const char16_t* sound) {
    // The random time is drawn when the counter is created, and later products just rewind it.
    // Drawing it on each call would give one machine a changing pace.
    if (!productionCounter) {
        productionCounter = std::make_shared<TAnimation>();
        productionCounter->Init(GetProduceTime(), 0, 0, 0, 0);
    }
    productionCounter->Reset();
    makerState = makerStateProducing;
    PlayFarmSound(sound);
}

int TMaker::StepProduction() {
    // Powder comes first: returning here skips both the work animation and the timer, so picture
    // and product stop together.
    if (ProcessPowder() == 1) return 0;
    AdvanceWorkAnimation();
    // Loading refuses a producing machine without its timer.
    if (productionCounter) productionCounter->Manage();
    // A ratio above zero means time is left. At zero the machine goes idle whether or not the
    // plank has room.
    if (productionCounter && productionCounter->GetRatio() > 0) return 0;
    makerState = makerStateIdle;
    int result = 1;
    // The plank holds one product. With finishedSupply at 0 it becomes 1, the plank animation
    // starts and the result is 2; with 1 already waiting, the count stays at 1 and the result is
    // 1.
    if (finishedSupply < 1) {
        ++finishedSupply;
        StartPlankAnimation();
        result = 2;
    }
    PlayFarmSound(u"objMachineProduced");
    return result;
}

// Takes the lowest free slot. With no bar, no waiting product or no free slot it returns 0 and the
// product stays on the plank.
int TMaker::CollectProduct(int product, float flyX, float flyY, const QMImageRef& picture) {
    TContainer* bar = Bar();
    if (!bar || finishedSupply <= 0) return 0;
    for (int slot = 0; slot < TContainer::kSlots; ++slot) {
        if (bar->IsSpaceFree(slot) != 1) continue;
        bar->SetNewObject(slot, static_cast<float>(TruncateToInt32(finishedSupplyX)),
                          static_cast<float>(TruncateToInt32(finishedSupplyY)), 1,
                          TItem::contentsFinishedSupply, product);
        // The slot has to be filled by SetNewObject first, since the flight aims at the goal
        // position of the item now in it. The machine's own flight then replaces whatever effect
        // the item has.
        const TItemRef& item = bar->items[static_cast<size_t>(slot)];
        if (const auto effects =
                TPlayShell::Current ? TPlayShell::Current->EffectHandler() : nullptr) {
            item->effect =
                effects->StartFlyImageTowardsContainer(flyX, flyY, static_cast<float>(item->goalx),
                                                       static_cast<float>(item->goaly), picture);
        }
        --finishedSupply;
        if (finishedSupply == 0) plankAnimation.reset();
        return 1;
    }
    return 0;
}

void TMaker::DeliverInputs(std::initializer_list<std::pair<int, int>> inputs) {
    TContainer* bar = Bar();
    if (!bar) return;
    // Counts the units launched during this call, by position in inputs. The supplies passed in do
    // not change while boxes are flying, so without this count two boxes of the same product would
    // both be sent.
    std::array<int, 4> sent{};
    for (int slot = TContainer::kSlots - 1; slot >= 0; --slot) {
        const TItemRef item = bar->items[static_cast<size_t>(slot)];
        if (!item) continue;
        size_t i = 0;
        for (const auto& [product, supply] : inputs) {
            // With supply 0 and that product in slots 2 and 0, slot 2 goes because 0 + 0 < 1, and
            // slot 0 stays because 0 + 1 is not. Inputs past the fourth have no counter and are
            // skipped.
            if (i < sent.size() && item->contents2 == product && supply + sent[i] < 1) {
                bar->SendItem(slot, TruncateToInt32(sx), TruncateToInt32(sy), shared_from_this(),
                              0);
                item->isFlyingTowardsObject = 1;
                ++sent[i];
                break;
            }
            ++i;
        }
    }
}

void TMaker::DrawPlankWith(int flashLevel, bool mayFlash, const std::array<Outline, 3>& outlines) {
    DrawPlankCode();
    // While a peacock is highlighted the sign must not look hovered, so the hover flag is dropped
    // before it picks the drawing below.
    if (const auto farm = TPlayShell::Farm();
        farm && farm->highlightedObject && farm->highlightedObject->objType == objTypePeacock) {
        mouseAboveFinishedSupply = 0;
    }
    if (mouseAboveFinishedSupply == 0) {
        if (!mayFlash || !plankAnimation || plankAnimation->CurrentPhase == 2) return;
        // Phase 0 brightens and phase 1 dims again; phase 2 has already returned without a flash.
        // At ratio 0.5 and a flash level of 100 the grey value is 50.
        const float r = plankAnimation->CurrentPhase == 0 ? plankAnimation->GetRatioInv()
                                                          : plankAnimation->GetRatio();
        const int c = TruncateToInt32(static_cast<double>(r) * flashLevel);
        plat::SetBlend(plat::LIGHTBLEND);
        plat::SetColor(c, c, c);
        DrawPlankCode();
        // Colour and blend mode are global drawing state. Each path restores them, or whatever is
        // drawn next would inherit the glow.
        plat::SetColor(255, 255, 255);
        plat::SetBlend(plat::ALPHABLEND);
        return;
    }
    plat::SetBlend(plat::LIGHTBLEND);
    plat::SetColor(128, 128, 128);
    DrawPlankCode();
    plat::SetColor(255, 255, 255);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 240, 3);
    for (const Outline& o : outlines) {
        plat::SetAlpha(o.alpha);
        ccDrawRectOutline(o.x, o.y, o.w, o.h);
    }
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
}

void TMaker::DrawSupplySignWith(float ax, float ay,
                                std::initializer_list<SignEntry> entries) const {
    bool wanted = false;
    // One missing input is enough to show the whole sign, and inputs already in stock then appear
    // with a check mark. Missing counts of 1 and 0 draw the number 1 beside the first icon and a
    // check beside the second.
    for (const SignEntry& e : entries) wanted = wanted || e.missing > 0;
    if (!wanted || !imgs) return;
    if (imgs->supplySign) imgs->supplySign->Draw(ax, ay);
    for (const SignEntry& e : entries) {
        if (e.icon) e.icon->Draw(e.iconX, e.iconY);
        if (e.missing < 1) {
            if (imgs->check) imgs->check->Draw(e.checkX, e.checkY);
        } else if (BitMapFont16) {
            zqDrawBitmapText(plat::IntToString(e.missing), e.textX, e.textY, BitMapFont16, 1, 0, 1,
                             0);
        }
    }
}

// The production counter may be null here, when no product was ever started. The links to an
// awaited powder box are not part of this record.
int TMaker::SaveMaker(const plat::Ref<plat::Stream>& stream) {
    stream->WriteInt(makerState);
    zqSaveTAnimation(stream.get(), productionCounter.get());
    zqSaveTAnimation(stream.get(), powderCounter.get());
    stream->WriteFloat(finishedSupplyX);
    stream->WriteFloat(finishedSupplyY);
    stream->WriteInt(playedShutdownSound);
    return 0;
}

void TMaker::LoadMakerRecord(const plat::Ref<plat::Stream>& stream,
                             std::initializer_list<int> states, int maxFinished) {
    LoadCommon(stream);
    // These fields come from the common record, so they can be checked only after LoadCommon. A
    // negative or too large product count is rejected before the machine part is read.
    if (objState != 0 || finishedSupply < 0 || finishedSupply > maxFinished) {
        throw DamagedRecordError();
    }
    LoadMaker(stream);
    bool known = false;
    // Each machine passes the states it can handle. RunMakerState ignores an unknown state, so a
    // record holding one would leave the machine standing still.
    for (int state : states) known = known || state == makerState;
    if (!known) throw DamagedRecordError();
}

// Reads in the order SaveMaker writes. A missing production counter is accepted unless the machine
// is producing, while the powder counter must be present.
int TMaker::LoadMaker(const plat::Ref<plat::Stream>& stream) {
    makerState = stream->ReadInt();
    productionCounter = zqLoadTAnimation(stream.get());
    powderCounter = LoadPresentTimer(stream);
    finishedSupplyX = ReadPlace(*stream);
    finishedSupplyY = ReadPlace(*stream);
    playedShutdownSound = ReadIntInRange(*stream, 0, 1);
    // Links from before the load would point at a box that has nothing to do with the loaded
    // state.
    associatedPowderItem.reset();
    awaitedPowderFlight.reset();
    // A machine producing has its timer: the first product made it.
    if (makerState == makerStateProducing && !productionCounter) throw DamagedRecordError();
    return 0;
}
