// The base of the farm's machines: the pie, sweater and ice-cream makers and the
// cauldron. It holds the machine state, the production timer, the point a finished
// product leaves from, the product sign's rectangle and the machine part of the record.
// The three makers also run on magic powder: after a random stretch of producing time
// the powder is used up, production pauses where it stands, and a box of powder from
// the jar, sent from the carry bar, starts it again.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>

#include "dize/objects/map_object.h"
#include "platform/core/object.h"
#include "studio/picture_slots.h"

class TItem;
class TContainer;
class TEffect;

class TMaker : public TMapObject {
public:
    static constexpr int makerStateIdle = 0;
    static constexpr int makerStateProducing = 1;
    // There is no state 2 for the makers; the cauldron waits for its goods in it.
    static constexpr int makerStateWaitingForMagicPowder = 3;

    static constexpr float makerTimeVariance = 0.2f;
    static constexpr float powderAmountVariance = 0.25f;
    static constexpr float powderTimeVariance = 0.2f;
    static constexpr int sweaterMakerTime = 19000;
    static constexpr int iceCreamMakerTime = 25000;
    static constexpr int pieMakerTime = 29000;
    static constexpr int caldronTime = 5000;
    static constexpr int PowderAmountSweater = 6;
    static constexpr int PowderAmountIceCream = 6;
    static constexpr int PowderAmountPie = 4;
    static constexpr int PowderAmountCaldron = 5;
    static constexpr int pieReq = 1;
    static constexpr int sweaterWoolReq = 1;
    static constexpr int sweaterFlowerReq = 1;
    static constexpr int iceCreamMilkReq = 1;
    static constexpr int iceCreamStrawberryReq = 1;

    static constexpr int CHECK_MACHINE_POWDEREMPTY = 26;

    int makerState = makerStateIdle;
    // Made with the first product and kept: every product of the machine takes as long.
    std::shared_ptr<TAnimation> productionCounter;
    float finishedSupplyX = 0;
    float finishedSupplyY = 0;
    // Inactive and without a length until the first producing tick.
    std::shared_ptr<TAnimation> powderCounter = std::make_shared<TAnimation>();
    // The powder box on its way here. Weak: the carry bar owns its items.
    plat::WeakRef<TItem> associatedPowderItem;
    int playedShutdownSound = 0;
    // The product sign: left, top, right and bottom edges.
    int FSX = 0;
    int FSY = 0;
    int FSW = 0;
    int FSH = 0;

    // The stock spell: every input the machine lacks is put in.
    virtual int FillUpStock(int) { return 0; }
    // The machine part of the record, after the common one. Loading checks the fields
    // it reads and throws DamagedRecordError; the machine checks its state.
    virtual int SaveMaker(const plat::Ref<plat::Stream>& stream);
    virtual int LoadMaker(const plat::Ref<plat::Stream>& stream);
    // 1 when the powder is used up this producing tick (the product stands still).
    virtual int ProcessPowder();
    virtual int GetProduceTime();
    virtual int GetPowderAmount();
    virtual int GetPowderTime();
    virtual int PowderEmpty();
    // 1 when the powder is used up and the carry bar holds a box of it.
    virtual int CheckForMagicPowder();
    // Sends a powder box from the bar (the highest slot first); 1 when one went.
    virtual int CheckIfReceivingPowder();
    virtual int LogicWaitingForMagicPowder();
    // The idle and the producing tick of a maker.
    virtual int LogicIdle() { return 0; }
    virtual int LogicProducing() { return 0; }
    // The plank with the waiting product; each machine draws its own.
    virtual int DrawPlankCode() { return 0; }

protected:
    // The flight of the box waited for. The bar moves what its slots hold when one
    // empties, so the box is found again by its flight.
    plat::WeakRef<TEffect> awaitedPowderFlight;
    // One rectangle outline of the hovered sign.
    struct Outline {
        float alpha;
        int x, y, w, h;
    };
    // One input on the supply sign.
    struct SignEntry {
        int missing;
        QMImageRef icon;
        float iconX, iconY, checkX, checkY, textX, textY;
    };

    // The common and the machine record, with the states the machine knows and at most
    // that many products waiting; an object's state is always 0.
    void LoadMakerRecord(const plat::Ref<plat::Stream>& stream, std::initializer_list<int> states,
                         int maxFinished);
    TContainer* Bar() const;
    // A maker's tick by its state: idle, producing or waiting for its powder box.
    void RunMakerState();
    // "landonmaker", at most once in the map's shared half second.
    void PlayLandingSound() const;
    // 1 when the pointer is strictly inside the sign.
    int PointerInSign() const;
    // Starts the next product: the timer (drawn the first time), the state, the sound.
    void StartProduct(const char16_t* sound);
    // One producing tick: 0 going on or out of powder, 1 done with a product already
    // waiting, 2 done and the product put on the plank.
    int StepProduction();
    // Called between the powder step and the timer in a producing tick.
    virtual void AdvanceWorkAnimation() {}
    // The waiting product into the first free slot with the machine's own flight from
    // (flyX, flyY); 1 when it went.
    int CollectProduct(int product, float flyX, float flyY, const QMImageRef& picture);
    // Sends from slots 2, 1, 0 every input the machine lacks (product, supply), one
    // unit of each.
    void DeliverInputs(std::initializer_list<std::pair<int, int>> inputs);
    // The plank, its flash up to the level, or the hovered sign in these outlines.
    void DrawPlankWith(int flashLevel, bool mayFlash, const std::array<Outline, 3>& outlines);
    // The supply sign at (ax, ay) with its inputs, when one is missing.
    void DrawSupplySignWith(float ax, float ay, std::initializer_list<SignEntry> entries) const;
};
using TMakerRef = std::shared_ptr<TMaker>;

// The shared pieces of the farm objects.
// An input held by a machine rises by one unit, never above one.
void RaiseSupply(int& supply);
// A picture array's entry for a count, clamped to the array.
const QMImageRef& PictureFor(const std::array<QMImageRef, 4>& pictures, int count);
// An animation timer that the writer always writes: absent means a damaged record.
std::shared_ptr<TAnimation> LoadPresentTimer(const plat::Ref<plat::Stream>& stream);
