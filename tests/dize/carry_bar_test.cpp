// The carry bar and its items: the choice of a slot, the queries, compaction, the flights
// in and out, the landings with their sounds, the item records and the price list.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <limits>

#include "carry_bar_fixture.h"
#include "platform/io/bank.h"
#include "studio/save_records.h"

namespace {

using bartest::BarTest;
using bartest::Receiver;
using bartest::RecordingBarn;

constexpr int kNone = TItem::contentsNone;
constexpr int kBox = TItem::contentsBox;
constexpr int kProduct = TItem::contentsFinishedSupply;
constexpr int kWater = TItem::contentsWater;
constexpr int kBroom = TItem::contentsBroom;
constexpr int kPowder = TItem::contentsMagicPowder;

// What one slot holds: contents says which holder or tool it is, contents2 which goods are in it.
// A crate with contents2 0 is an empty crate, and tools leave contents2 at 0.
struct Thing {
    int contents;
    int contents2;
};
constexpr Thing kEmpty{kNone, 0};
constexpr Thing kCrate{kBox, 0};
constexpr Thing kBucket{kWater, 0};
constexpr Thing kBroomT{kBroom, 0};
// A product has one contents code for every kind, so only contents2 tells milk from eggs or wool.
constexpr Thing kMilk{kProduct, 8};
constexpr Thing kEggs{kProduct, 10};
constexpr Thing kWool{kProduct, 9};
constexpr Thing kWheatCrate{kBox, 5};
// The big form of a product is its small code plus 100, so big milk is 8 + 100 = 108.
constexpr Thing kBigMilk{kProduct, 108};

// Adds to the shared fixture a way to lay out the whole bar at once and helpers that turn an item
// into its saved bytes and back into a stream.
class CarryBarTest : public BarTest {
protected:
    // Lays things out from slot 0 on. A slot past the end of the list keeps what it held before,
    // so callers name all three, with kEmpty for a gap.
    void Fill(std::initializer_list<Thing> things) {
        int i = 0;
        for (Thing t : things) {
            if (t.contents == kNone) {
                // An empty slot can't go through Rest, which would mark it as resting in the bar.
                // Clear(0) also leaves the gap open, where Clear(1) would pull the things to its
                // right one slot left and spoil the layout.
                bar->items[size_t(i)]->Clear(0);
            } else {
                Rest(i, t.contents, t.contents2);
            }
            ++i;
        }
    }
    // Returns just the bytes written, up to the stream's position. Save settles a flight in the
    // item it is called on, so this changes an item that is flying or waiting for a crop.
    std::vector<uint8_t> Saved(TItem& item) {
        auto bank = plat::New<plat::Bank>();
        auto stream = plat::OpenBankStream(bank);
        item.Save(stream);
        return std::vector<uint8_t>(bank->Data(), bank->Data() + stream->Pos());
    }
    plat::Ref<plat::Stream> Reader(const std::vector<uint8_t>& bytes) {
        return plat::OpenBankStream(plat::New<plat::Bank>(bytes));
    }
};

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(uint8_t(b));
    return out;
}
// Overwrites four bytes in the machine's own byte order. It doesn't grow the vector, so at + 4
// must lie within it; callers resize first.
void PutInt(std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

TEST_F(CarryBarTest, TheChoiceOfASlotAndTheQueriesFollowWhatTheSlotsHold) {
    // After Init.
    EXPECT_EQ(bar->GetFreeItem(), 0);
    // IsSpaceFree asks about one slot, while GetFreeItem picks a slot for the caller. On an empty
    // bar every slot is free and the pick is the leftmost, 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->IsSpaceFree(i), 1);
    // AreAllSpacesEmpty answers 0 for a wholly empty bar; the table below shows it answering 1
    // once all three slots are taken. Callers must read it as "the bar is full".
    EXPECT_EQ(bar->AreAllSpacesEmpty(), 0);
    EXPECT_EQ(bar->HasBoxWithContents(0), 0);
    EXPECT_EQ(bar->GetEmptyBox(), -1);
    // selfIndex must match the item's position in the bar. The compaction test checks that this
    // still holds after things have moved between slots.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->items[size_t(i)]->selfIndex, i);

    // One layout with the answer of each query: allTaken is for AreAllSpacesEmpty, emptyBox for
    // GetEmptyBox, where -1 means no empty crate, and doubled for GetDoubleContent.
    struct Case {
        const char* what;
        std::vector<Thing> slots;
        int freeItem;
        std::array<int, 3> spaceFree;
        int allTaken;
        int emptyBox;
        int doubled;
    };
    // While a slot is empty only that slot is free: bucket, crate, gap gives 2 and {0, 0, 1}. In a
    // full bar empty crates and tools may be replaced but products and filled crates may not, so
    // crate, milk, crate gives {1, 0, 1} with the rightmost, 2, as the free item. GetEmptyBox
    // takes the leftmost empty crate, 0 there. GetDoubleContent gives 3 for wheat in slots 0 and 2
    // and 1 for three milks, but 0 for paired empty crates or big milks.
    const std::vector<Case> cases = {
        {"bucket crate -", {kBucket, kCrate, kEmpty}, 2, {0, 0, 1}, 0, 1, 0},
        {"crate bucket broom", {kCrate, kBucket, kBroomT}, 2, {1, 1, 1}, 1, 0, 0},
        {"crate milk crate", {kCrate, kMilk, kCrate}, 2, {1, 0, 1}, 1, 0, 0},
        {"milk eggs wool", {kMilk, kEggs, kWool}, -1, {0, 0, 0}, 1, -1, 0},
        {"wheat milk wheat", {kWheatCrate, kMilk, kWheatCrate}, -1, {0, 0, 0}, 1, -1, 3},
        {"milk x3", {kMilk, kMilk, kMilk}, -1, {0, 0, 0}, 1, -1, 1},
        {"big milk x2 eggs", {kBigMilk, kBigMilk, kEggs}, -1, {0, 0, 0}, 1, -1, 0},
        {"crate crate milk", {kCrate, kCrate, kMilk}, 1, {1, 1, 0}, 1, 0, 0},
    };
    // Each layout overwrites all three slots, so nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill({c.slots[0], c.slots[1], c.slots[2]});
        EXPECT_EQ(bar->GetFreeItem(), c.freeItem);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->IsSpaceFree(i), c.spaceFree[size_t(i)]) << i;
        EXPECT_EQ(bar->AreAllSpacesEmpty(), c.allTaken);
        EXPECT_EQ(bar->GetEmptyBox(), c.emptyBox);
        EXPECT_EQ(bar->GetDoubleContent(), c.doubled);
    }
    // A producer walking IsSpaceFree takes the leftmost replaceable slot, while
    // GetFreeItem gives up the rightmost tool.
    Fill({kCrate, kBucket, kBroomT});
    // Stops at the first slot that answers 1. All three can be replaced here, so it gets 0,
    // whereas GetFreeItem answered 2 for the same layout in the table.
    int producer = -1;
    for (int i = 0; i < 3 && producer < 0; ++i)
        if (bar->IsSpaceFree(i)) producer = i;
    EXPECT_EQ(producer, 0);

    // Queries: big products answer only 0; 1 and unknown codes never match.
    Fill({kBigMilk, kEmpty, kEmpty});
    // Query 0 matches the big milk, yet it gave 0 on the empty bar, so it needs something in a
    // slot.
    EXPECT_EQ(bar->HasBoxWithContents(0), 1);
    EXPECT_EQ(bar->HasBoxWithContents(7), 0);
    // Query numbers are not goods numbers. The bar holds goods 5, 8 and 10, but the queries that
    // match are 4, 7 and 8 besides 0, and asking for 5 or 10 finds nothing.
    Fill({kWheatCrate, kMilk, kEggs});
    for (int q : {0, 4, 7, 8}) EXPECT_EQ(bar->HasBoxWithContents(q), 1) << q;
    for (int q : {1, 2, 3, 5, 6, 9, 10, 11, 12, 13, -1})
        EXPECT_EQ(bar->HasBoxWithContents(q), 0) << q;
    // Goods 1 can't be asked for by its own number, as query 1 never matches. The powder and the
    // crates with goods 1 and 2 answer to 12, 3 and 2 between them.
    Fill({{kPowder, 0}, {kBox, 1}, {kBox, 2}});
    for (int q : {12, 3, 2}) EXPECT_EQ(bar->HasBoxWithContents(q), 1) << q;
    Fill({{kBox, 6}, {kBox, 3}, {kProduct, 9}});
    for (int q : {5, 6, 9}) EXPECT_EQ(bar->HasBoxWithContents(q), 1) << q;
}

// Both tools start the same kind of flight into the bar, so the different answers come from the
// query and not from the set-up.
TEST_F(CarryBarTest, TheBucketCountsForWaterOnlyOnceItRestsWhileABroomCountsInFlight) {
    bar->SetNewObject(0, 300, 300, 0, kWater, 0);
    bar->SetNewObject(1, 300, 300, 0, kBroom, 0);
    EXPECT_EQ(bar->HasBoxWithContents(10), 0);
    EXPECT_EQ(bar->HasBoxWithContents(11), 1);
    // The cap of 500 ticks makes a flight that never lands fail the check below and not hang the
    // run.
    for (int i = 0; i < 500 && bar->items[0]->itemState == TItem::itemStateFlying; ++i) Tick();
    EXPECT_EQ(bar->HasBoxWithContents(10), 1);
}

TEST_F(CarryBarTest, PicturesComeFromTheTables) {
    // Small goods run from 1 to 13 and big ones from 101 to 113, so 107 is the big form of 7. The
    // codes just outside both ranges, 0, 14, 100 and 114, have no picture.
    EXPECT_EQ(Picture(bar->GetContents2Image(107)), "containerBigFeather");
    EXPECT_EQ(Picture(bar->GetContents2Image(7)), "containerFeather");
    EXPECT_EQ(Picture(bar->GetContents2Image(1)), "containerBoxFlower");
    EXPECT_EQ(Picture(bar->GetContents2Image(113)), "containerBigIceCream");
    for (int c : {0, 100, 14, 114, -1}) EXPECT_EQ(bar->GetContents2Image(c), nullptr) << c;
    EXPECT_EQ(Picture(bar->GetContentsImage(101)), "containerBox");
    EXPECT_EQ(Picture(bar->GetContentsImage(103)), "containerBucket");
    EXPECT_EQ(Picture(bar->GetContentsImage(104)), "containerBroom");
    EXPECT_EQ(Picture(bar->GetContentsImage(105)), "containerPowder");
    // 102 is the finished product's contents code. It has no holder picture, so a product is drawn
    // from its contents2 picture alone.
    for (int c : {100, 102, 106}) EXPECT_EQ(bar->GetContentsImage(c), nullptr) << c;
}

// Moving a thing to another slot must take its flight along: the effect, the goal object, the flag
// and the state. If one stayed behind, the thing would land without its goal or an emptied slot
// would still be flying.
TEST_F(CarryBarTest, CompactionClosesGapsAndKeepsTheFlights) {
    auto cow = OnMap("0003", TMapObject::objTypeCow);
    Fill({kEmpty, kMilk, kEggs});
    bar->SendItem(1, 300, 300, cow, 0);
    // Kept so that the check can tell the same effect object from a new one started after the
    // move.
    const TEffectRef flightA = bar->items[1]->effect;
    // Set by hand to give compaction a non-zero flag to carry over.
    bar->items[1]->isFlyingTowardsObject = 1;
    bar->UpdateContentsPosition();
    bar->UpdateContentsPosition();
    EXPECT_EQ(bar->items[0]->contents2, 8);
    EXPECT_EQ(bar->items[0]->effect, flightA);
    EXPECT_EQ(bar->items[0]->goalObj, cow);
    EXPECT_EQ(bar->items[0]->isFlyingTowardsObject, 1);
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateFlying);
    EXPECT_EQ(bar->items[1]->contents2, 10);
    // A resting thing takes the place of its new slot at once: the eggs move from 778 in slot 2 to
    // 712 in slot 1.
    EXPECT_FLOAT_EQ(bar->items[1]->sx, 712);
    EXPECT_EQ(bar->items[2]->itemState, TItem::itemStateNone);
    // selfIndex belongs to the position and does not travel with the thing that moved.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->items[size_t(i)]->selfIndex, i);

    // One call moves a thing by one slot at most. The eggs go from 2 to 1 on the first call and
    // reach 0 on the second, so closing two gaps takes two calls.
    Fill({kEmpty, kEmpty, kEggs});
    bar->UpdateContentsPosition();
    EXPECT_EQ(bar->items[1]->contents2, 10);
    bar->UpdateContentsPosition();
    EXPECT_EQ(bar->items[0]->contents2, 10);
    EXPECT_EQ(bar->items[2]->contents, kNone);

    // Clear(1) compacts at once, Clear(0) leaves the gap.
    Fill({kMilk, kEggs, kWool});
    bar->items[0]->Clear(0);
    EXPECT_EQ(bar->items[0]->contents, kNone);
    EXPECT_EQ(bar->items[1]->contents2, 10);
    Fill({kMilk, kEggs, kWool});
    // One Clear(1) shifts everything to the right of the freed slot: eggs go from 1 to 0 and wool
    // from 2 to 1, which leaves slot 2 empty.
    bar->items[0]->Clear(1);
    EXPECT_EQ(bar->items[0]->contents2, 10);
    EXPECT_EQ(bar->items[1]->contents2, 9);
    EXPECT_EQ(bar->items[2]->contents, kNone);
}

// The curve's start point shows where a flight begins. Big milk sits in slot 2 yet starts at 646,
// the place of slot 0, while wool sent from the same slot starts at its own 778.
TEST_F(CarryBarTest, SendingToTheBarnStartsABigProductAtSlotZero) {
    auto barn = OnMap<RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    Fill({kMilk, kEggs, kBigMilk});
    bar->SendItem(2, 349, 250, barn, 0);
    EXPECT_FLOAT_EQ(bar->items[2]->effect->bezier->ax, 646);
    EXPECT_FLOAT_EQ(bar->items[2]->effect->bezier->ay, 748);
    EXPECT_EQ(bar->items[2]->effect->effecttype, TEffectHandler::effectTypeFlyToBarn);
    // The barn and the item share one effect object, so either can follow the same flight.
    EXPECT_EQ(barn->effect, bar->items[2]->effect);
    Fill({kMilk, kEggs, kWool});
    bar->SendItem(2, 349, 250, barn, 1);
    EXPECT_FLOAT_EQ(bar->items[2]->effect->bezier->ax, 778);
    EXPECT_EQ(bar->items[2]->effect->drawEffect, 0) << "a non-zero flag hides the trail";
    // A type-1 object that is not a barn takes an ordinary flight.
    auto notBarn = OnMap("0009", TMapObject::objTypeBarn);
    bar->SendItem(1, 349, 250, notBarn, 0);
    EXPECT_EQ(bar->items[1]->effect->effecttype, TEffectHandler::effectTypeFly);
    // Slots outside the bar change nothing.
    EXPECT_EQ(bar->SendItem(3, 1, 1, barn, 0), 0);
    EXPECT_EQ(bar->SendItem(-1, 1, 1, barn, 0), 0);
    EXPECT_EQ(bar->SetNewObject(-1, 1, 1, 0, kWater, 0), 0);
    EXPECT_EQ(bar->SetNewObject(3, 1, 1, 0, kWater, 0), 0);
}

// Landing does the bookkeeping for things that fly in: it counts down numCratesToGet, plays a
// sound chosen by the kind of thing and leaves the item resting at its slot.
TEST_F(CarryBarTest, LandingsInTheBarCountDownTheCratesAndPlayTheirSounds) {
    farm->player->numCratesToGet = 3;
    std::vector<int> counts;
    for (int slot = 0; slot < 3; ++slot) {
        // Each crate must land before the next one starts, so that every count belongs to one
        // landing and the sounds come in a fixed order.
        bar->SetNewObject(slot, 500, 300, 0, kBox, 0);
        while (bar->items[size_t(slot)]->itemState == TItem::itemStateFlying) Tick();
        counts.push_back(farm->player->numCratesToGet);
    }
    // From 3 the landings leave 2, then 1, then -1. The count is never seen resting at 0 after a
    // landing.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, -1}));
    farm->player->numCratesToGet = 0;
    // Init empties the bar again, so the milk can go into slot 0.
    bar->Init();
    bar->SetNewObject(0, 500, 300, 0, kProduct, 8);
    while (bar->items[0]->itemState == TItem::itemStateFlying) Tick();
    EXPECT_EQ(farm->player->numCratesToGet, -1) << "0 becomes -1, and milk counts too";
    bar->SetNewObject(1, 500, 300, 0, kWater, 0);
    while (bar->items[1]->itemState == TItem::itemStateFlying) Tick();
    // Five flights give ten sounds: each one plays MIRAVELMAGIC first and then its landing sound,
    // CRATESLAND for a crate, ITEMLAND for a product and BUCKET for the water.
    EXPECT_EQ(channels->played,
              (std::vector<std::string>{"MIRAVELMAGIC", "CRATESLAND", "MIRAVELMAGIC", "CRATESLAND",
                                        "MIRAVELMAGIC", "CRATESLAND", "MIRAVELMAGIC", "ITEMLAND",
                                        "MIRAVELMAGIC", "BUCKET"}));
    EXPECT_EQ(bar->items[1]->itemState, TItem::itemStateInContainer);
    EXPECT_FLOAT_EQ(bar->items[1]->sx, 712);
}

TEST_F(CarryBarTest, AThingWhoseSlotMovedLeftLandsAtItsNewSlot) {
    Fill({kMilk, kEmpty, kEmpty});
    // The eggs set out for slot 1, at 712. Clearing slot 0 in mid-flight moves their record to
    // slot 0, so they must come down at 646; a target fixed at the start would put them beside
    // their slot.
    bar->SetNewObject(1, 500, 300, 0, kProduct, 10);
    Tick();
    bar->items[0]->Clear(1);
    // The loop below watches slot 0, so the test stops here if the eggs did not move there.
    ASSERT_EQ(bar->items[0]->contents2, 10);
    while (bar->items[0]->itemState == TItem::itemStateFlying) Tick();
    EXPECT_FLOAT_EQ(bar->items[0]->sx, 646);
    EXPECT_FLOAT_EQ(bar->items[0]->sy, 748);
}

TEST_F(CarryBarTest, GoalsReceiveTheToolOrTheProductCode) {
    auto barn = OnMap<RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    auto field = OnMap("0001", TMapObject::objTypeSoil);
    auto maker = OnMap("0002", TMapObject::objTypePieMaker);
    struct Case {
        Thing thing;
        TMapObjectRef goal;
        int expected;
    };
    // What the goal is handed depends on the kind: a bucket or broom gives its contents code, 103
    // or 104, while a crate or product gives contents2, so a crate with goods 2 hands over 2 and
    // not 101. The powder hands over 0, its contents2.
    const std::vector<Case> cases = {
        {kBucket, field, 103},        {kBroomT, field, 104},    {{kBox, 2}, barn, 2},
        {{kProduct, 111}, barn, 111}, {{kPowder, 0}, maker, 0},
    };
    for (const Case& c : cases) {
        Fill({c.thing, kEmpty, kEmpty});
        bar->SendItem(0, 349, 250, c.goal, 0);
        // Marks the flight as one that ends at an object, so that landing hands the thing over.
        bar->items[0]->isFlyingTowardsObject = 1;
        for (int i = 0; i < 2000 && bar->items[0]->itemState == TItem::itemStateFlying; ++i) Tick();
        // A delivery frees the slot, which is what lets the next case fill it again.
        EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateNone);
    }
    // The field is the goal of two cases, so its list also shows that each landing delivers
    // exactly once and in order.
    EXPECT_EQ(field->received, (std::vector<int>{103, 104}));
    EXPECT_EQ(barn->received, (std::vector<int>{2, 111}));
    EXPECT_EQ(maker->received, (std::vector<int>{0}));
}

// A thing on its way to an object that leaves the farm (sold, or taken off with the
// remove tool) is used up when it lands, as one that finds its goal changed is: the
// object that has gone is never handed anything (a barn would pay for it), and a slot
// left with an object to wait there is freed when the object goes.
TEST_F(CarryBarTest, AThingWhoseGoalLeavesTheFarmIsUsedUpWithoutEffect) {
    auto barn = OnMap<RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    auto maker = OnMap("0002", TMapObject::objTypePieMaker);
    auto field = OnMap("0001", TMapObject::objTypeSoil);
    auto kept = OnMap("0003", TMapObject::objTypeCow);
    Fill({kMilk, {kProduct, 11}, kBucket});
    bar->SendItem(0, 400, 200, barn, 0);
    bar->SendItem(1, 300, 300, maker, 0);
    bar->SendItem(2, 300, 300, kept, 0);
    bar->items[2]->isFlyingTowardsObject = 1;
    // One tick puts the three flights under way before two of their goals go.
    Tick();
    farm->map->RemoveObject(barn);
    farm->map->RemoveObject(maker);
    // Looks at all three slots, since the flights may end on different ticks. The loop below stops
    // once none is left flying.
    const auto flying = [&] {
        return std::any_of(bar->items.begin(), bar->items.end(), [](const TItemRef& item) {
            return item->itemState == TItem::itemStateFlying;
        });
    };
    for (int i = 0; i < 2000 && flying(); ++i) Tick();
    EXPECT_TRUE(barn->received.empty());
    EXPECT_TRUE(maker->received.empty());
    EXPECT_EQ(kept->received, (std::vector<int>{103})) << "a flight to an object still there";
    for (const auto& item : bar->items) EXPECT_EQ(item->contents, kNone) << "every slot is free";

    // A crate left on a field to wait there is freed when the field goes.
    Fill({kCrate, kEmpty, kEmpty});
    bar->SendItem(0, 300, 300, field, 0);
    for (int i = 0; i < 2000 && bar->items[0]->itemState == TItem::itemStateFlying; ++i) Tick();
    // The rest only means something if the crate really waits on the field, so the test stops here
    // otherwise.
    ASSERT_EQ(bar->items[0]->itemState, TItem::itemStateWaitInMap);
    farm->map->RemoveObject(field);
    // No tick runs between the removal and this check, so RemoveObject itself has to free the
    // waiting slot.
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateNone);
    EXPECT_EQ(bar->items[0]->contents, kNone);
}

TEST_F(CarryBarTest, AnItemWhoseStartIsItsGoalLandsOnItsFirstLogic) {
    // 778, 748 is the place of slot 2, so the flight has no distance to cover.
    bar->SetNewObject(2, 778, 748, 0, kProduct, 8);
    ASSERT_TRUE(bar->items[2]->effect);
    // The effect is not done and effects->Logic is never called here, so the landing can't depend
    // on the effect finishing. The item has to notice by itself that it is already at its goal.
    EXPECT_EQ(bar->items[2]->effect->done, 0);
    bar->Logic();
    EXPECT_EQ(bar->items[2]->itemState, TItem::itemStateInContainer);
}

TEST_F(CarryBarTest, ItemsStandStillOutsidePlay) {
    // The start is the goal again, so a single item tick would land it. Still flying after five
    // ticks in the shop therefore means that none of them reached the bar.
    bar->SetNewObject(0, 646, 748, 0, kProduct, 8);
    farm->dizeState = TFarmplay::dizeStateShop;
    for (int i = 0; i < 5; ++i) farm->Logic();
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateFlying);
    farm->dizeState = TFarmplay::dizeStatePlaying;
    farm->Logic();
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateInContainer);
}

TEST_F(CarryBarTest, ADeliveryDoneBeforeMoveModeIsReceivedWhenPlayResumes) {
    auto cow = OnMap("0003", TMapObject::objTypeCow);
    Fill({kBucket, kEmpty, kEmpty});
    bar->SendItem(0, 300, 300, cow, 0);
    bar->items[0]->isFlyingTowardsObject = 1;
    // The loop below runs the effects alone. The flight finishes while the bar has not yet seen
    // it, which is the state a switch to move mode can leave behind.
    const TEffectRef e = bar->items[0]->effect;
    while (e->done == 0) effects->Logic(0, nullptr);
    // The player switches to moving objects: the bar's light tick hands nothing over and
    // keeps the slot.
    for (int i = 0; i < 5; ++i) bar->LogicMove();
    EXPECT_TRUE(cow->received.empty());
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateFlying);
    // A save in between puts the bucket back into its slot.
    {
        // Save settles the flight in the item it is called on. Working on a copy keeps the real
        // slot flying, so the delivery below can still take place.
        TItem copy = *bar->items[0];
        auto bank = plat::New<plat::Bank>();
        copy.Save(plat::OpenBankStream(bank));
        EXPECT_EQ(copy.itemState, TItem::itemStateInContainer);
    }
    bar->Logic();
    // The finished effect is enough for one full bar tick to hand over the bucket's code and free
    // the slot.
    EXPECT_EQ(cow->received, (std::vector<int>{103}));
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateNone);
}

TEST_F(CarryBarTest, AFlightWithoutAnEffectLandsAtOnce) {
    // An object starts its own drop into the bar; without a picture none starts.
    bar->SetNewObject(0, 400, 300, 1, kProduct, 8);
    // With no picture to fly, the handler returns no effect. The item is then flying with nothing
    // to wait for, and Logic must land it, or the slot would stay blocked for good.
    bar->items[0]->effect = effects->StartFlyImageTowardsContainer(400, 300, 646, 748, nullptr);
    EXPECT_EQ(bar->items[0]->effect, nullptr);
    // Drops what the set-up may have played, so that the list below holds the landing sound alone.
    channels->played.clear();
    bar->Logic();
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateInContainer);
    EXPECT_FLOAT_EQ(bar->items[0]->sx, 646);
    EXPECT_EQ(channels->played, (std::vector<std::string>{"ITEMLAND"}));
    // A crate waiting for a crop whose flight never started.
    Rest(1, kBox, 0);
    bar->items[1]->itemState = TItem::itemStateWaitForIncomingObject;
    bar->items[1]->contents2 = 3;
    bar->items[1]->effect.reset();
    bar->Logic();
    EXPECT_EQ(bar->items[1]->itemState, TItem::itemStateInContainer);
    EXPECT_EQ(Picture(bar->items[1]->contents2Image), "containerBoxStrawberry");
    // And a delivery to an object.
    auto cat = OnMap("0004", TMapObject::objTypeCatObject);
    // Slot 0 still holds the milk that has just landed. It is turned into a delivery by hand, so
    // the cat receives the milk's contents2, 8.
    bar->items[0]->goalObj = cat;
    bar->items[0]->goalx = 10;
    bar->items[0]->goaly = 10;
    bar->items[0]->itemState = TItem::itemStateFlying;
    bar->items[0]->isFlyingTowardsObject = 1;
    bar->items[0]->effect.reset();
    bar->Logic();
    EXPECT_EQ(cat->received, (std::vector<int>{8}));
}

TEST_F(CarryBarTest, ACrateWaitingForItsCropDrawsTheEmptyCrate) {
    Rest(0, kBox, 0);
    TItem& item = *bar->items[0];
    item.itemState = TItem::itemStateWaitForIncomingObject;
    item.contents2 = 5;
    // The wheat picture is already set while the crate waits, so drawing can't go by whether a
    // picture is there; it has to look at the state.
    item.contents2Image = bar->GetContents2Image(5);
    // What Draw picks: the holder while waiting, the product once it rests.
    EXPECT_EQ(Picture(item.contentsImage), "containerBox");
    // The effect carries the crop's picture through the air while the crate stays in its slot. The
    // item leaves the waiting state when the crop arrives.
    item.effect = effects->StartFlyImageTowardsContainer(300, 300, 646, 748, item.contents2Image);
    while (item.itemState == TItem::itemStateWaitForIncomingObject) Tick();
    EXPECT_EQ(item.itemState, TItem::itemStateInContainer);
    EXPECT_EQ(Picture(item.contents2Image), "containerBoxWheat");
}

// A picture that notes where it is drawn.
class NotedPicture : public QMImage {
public:
    // Keeps a reference to the log and not a copy, so the log has to outlive the last Draw.
    NotedPicture(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    int Draw(float x, float y) override {
        // Places are cut to whole numbers, which makes a slot at 646.0, 748.0 read as "646,748"
        // with no decimals to match.
        log_.push_back(name_ + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
        return 0;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(CarryBarTest, AnItemDrawsItsProductOrElseItsHolderAndNothingInFlight) {
    std::vector<std::string> drawn;
    Rest(0, kBox, 5);
    Rest(1, kWater, 0);
    TItem& crate = *bar->items[0];
    crate.contentsImage = std::make_shared<NotedPicture>(drawn, "box");
    crate.contents2Image = std::make_shared<NotedPicture>(drawn, "wheat");
    // The bucket has no product picture and keeps resting through all the cases. It shows the
    // fallback to the holder and that a change in slot 0 leaves its neighbour alone.
    bar->items[1]->contentsImage = std::make_shared<NotedPicture>(drawn, "bucket");
    struct Case {
        int state;
        std::vector<std::string> expected;
    };
    // Only the crate's state changes. At rest it shows the wheat and not the box under it, while
    // waiting it shows the box, and in flight it shows nothing, because the effect draws it then.
    for (const Case& c :
         {Case{TItem::itemStateInContainer, {"wheat@646,748", "bucket@712,748"}},
          Case{TItem::itemStateWaitForIncomingObject, {"box@646,748", "bucket@712,748"}},
          Case{TItem::itemStateFlying, {"bucket@712,748"}}}) {
        drawn.clear();
        crate.itemState = c.state;
        bar->Draw();
        EXPECT_EQ(drawn, c.expected) << c.state;
    }
}

// The record is nine four-byte fields: the place, the goal's place, the state, contents, contents2
// and a flag each for the goal and the source object. With both flags 0 no keys follow, which
// makes 9 * 4 = 36 bytes.
TEST_F(CarryBarTest, MilkRestingInSlotOneIsThirtySixBytes) {
    Rest(1, kProduct, 8);
    const std::vector<uint8_t> expected =
        Bytes({0x00, 0x00, 0x32, 0x44, 0x00, 0x00, 0x3B, 0x44, 0xC8, 0x02, 0x00, 0x00,
               0xEC, 0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x66, 0x00, 0x00, 0x00,
               0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(Saved(*bar->items[1]), expected);

    auto barn = OnMap<RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    auto jar = OnMap("0007", TMapObject::objTypeMagicPowder);
    bar->items[1]->goalObj = barn;
    std::vector<uint8_t> withGoal = expected;
    // A set goal flag is followed at once by the four characters of the key, so the source flag
    // moves from byte 28 + 4 to 28 + 8 and the record grows to 40.
    withGoal.resize(40);
    PutInt(withGoal, 28, 1);
    for (int i = 0; i < 4; ++i) withGoal[size_t(32 + i)] = '0';
    PutInt(withGoal, 36, 0);
    EXPECT_EQ(Saved(*bar->items[1]), withGoal);
    bar->items[1]->sourceObj = jar;
    std::vector<uint8_t> both = withGoal;
    // The source key goes after its own flag in the same way, at byte 40, for 44 bytes in all.
    both.resize(44);
    PutInt(both, 36, 1);
    const char* key = "0007";
    for (int i = 0; i < 4; ++i) both[size_t(40 + i)] = uint8_t(key[i]);
    EXPECT_EQ(Saved(*bar->items[1]), both);

    // Load then save gives the same bytes, and the keys find their objects.
    TItem& other = *bar->items[2];
    other.Load(Reader(both));
    EXPECT_EQ(other.goalObj, barn);
    EXPECT_EQ(other.sourceObj, jar);
    // Pictures are not part of the record; Load looks them up again from the codes.
    EXPECT_EQ(Picture(other.contents2Image), "containerMilkCan");
    EXPECT_EQ(Saved(other), both);
}

TEST_F(CarryBarTest, SavingSettlesFlightsAndTheBarnReceivesNothing) {
    // A crop flying into a crate is saved in the crate, with its landing sound.
    Rest(0, kBox, 0);
    bar->items[0]->itemState = TItem::itemStateWaitForIncomingObject;
    bar->items[0]->contents2 = 6;
    // The crop is still in the air when the item is saved. Save has to land it first, because the
    // record has no room for an effect.
    bar->items[0]->effect =
        effects->StartFlyImageTowardsContainer(300, 300, 646, 748, bar->GetContents2Image(6));
    channels->played.clear();
    std::vector<uint8_t> bytes = Saved(*bar->items[0]);
    EXPECT_EQ(channels->played, (std::vector<std::string>{"ITEMLAND"}));
    int32_t state = 0, c2 = 0;
    // The state sits at byte 16 and contents2 at byte 24 of the record.
    std::memcpy(&state, bytes.data() + 16, 4);
    std::memcpy(&c2, bytes.data() + 24, 4);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(c2, 6);

    // A product flying to the barn is saved resting, with the barn's key.
    auto barn = OnMap<RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    Rest(1, kProduct, 10);
    bar->SendItem(1, 349, 250, barn, 0);
    bar->items[1]->isFlyingTowardsObject = 1;
    for (int i = 0; i < 5; ++i) Tick();
    auto bank = plat::New<plat::Bank>();
    auto stream = plat::OpenBankStream(bank);
    bar->Save(stream);
    // The records follow each other with no header. Slot 0 takes 36 bytes, slot 1 takes 40 because
    // of the barn's key, and the empty slot 2 still writes a full 36.
    EXPECT_EQ(stream->Pos(), 36 + 40 + 36);
    // Bytes 36 to 75 are the record of slot 1.
    bytes.assign(bank->Data() + 36, bank->Data() + 76);
    std::memcpy(&state, bytes.data() + 16, 4);
    int32_t flag = 0;
    std::memcpy(&flag, bytes.data() + 28, 4);
    EXPECT_EQ(state, 2);
    // Settling ends the flight but keeps the goal object, so its key is still saved.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 36), "0000");
    EXPECT_FLOAT_EQ(bar->items[1]->sx, 712);
    // Many more ticks than before the save give an effect that is still alive the chance to
    // deliver.
    for (int i = 0; i < 500; ++i) Tick();
    EXPECT_TRUE(barn->received.empty()) << "a save aborts the flight";

    // The whole bar reloads the same.
    auto again = std::make_shared<TContainer>();
    again->Init();
    again->Load(Reader(std::vector<uint8_t>(bank->Data(), bank->Data() + stream->Pos())));
    auto bank2 = plat::New<plat::Bank>();
    auto stream2 = plat::OpenBankStream(bank2);
    again->Save(stream2);
    EXPECT_EQ(std::vector<uint8_t>(bank2->Data(), bank2->Data() + stream2->Pos()),
              std::vector<uint8_t>(bank->Data(), bank->Data() + stream->Pos()));
}

TEST_F(CarryBarTest, DamagedItemRecordsAreRefusedAndChangeNothing) {
    Rest(1, kProduct, 8);
    const std::vector<uint8_t> good = Saved(*bar->items[1]);
    // One damaged field: the byte offset in the record and the 32 bits to put there. Float fields
    // get the bit pattern of the bad value.
    struct Bad {
        const char* what;
        size_t at;
        int32_t value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int32_t infBits = 0, nanBits = 0;
    std::memcpy(&infBits, &inf, 4);
    std::memcpy(&nanBits, &nan, 4);
    // Each case breaks one field of a record that is otherwise good, so the refusal can only come
    // from that field. The codes lie just outside the accepted ranges: contents2 may be 0 to 13 or
    // 101 to 113, hence 14, 100 and 114. INT32_MIN has no positive counterpart in 32 bits, so a
    // range check that takes the absolute value first would overflow on it.
    const std::vector<Bad> cases = {
        {"state 1", 16, 1},
        {"state 4", 16, 4},
        {"state -1", 16, -1},
        {"contents 99", 20, 99},
        {"contents 106", 20, 106},
        {"contents2 14", 24, 14},
        {"contents2 100", 24, 100},
        {"contents2 114", 24, 114},
        {"contents2 -1", 24, -1},
        {"goal flag 2", 28, 2},
        {"source flag -1", 32, -1},
        {"sx inf", 0, infBits},
        {"sy nan", 4, nanBits},
        // Its place and its goal's lie on and around the screen.
        {"sx past any screen", 0, std::bit_cast<int32_t>(100001.0f)},
        {"goal x past any screen", 8, 100001},
        {"goal y at the lowest int", 12, INT32_MIN},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, c.at, c.value);
        TItem& target = *bar->items[0];
        // Starts from an empty item so that a half-done load would show. Even a bad source flag,
        // the last field, must leave contents and state untouched, so the whole record has to be
        // checked before anything is assigned.
        target.Clear(0);
        EXPECT_THROW(target.Load(Reader(bytes)), DamagedRecordError);
        EXPECT_EQ(target.contents, kNone);
        EXPECT_EQ(target.itemState, TItem::itemStateNone);
    }
    // A goal key that is not four digits names nothing any store could hold.
    {
        // Keeps the seven fields before the goal flag and builds the rest by hand.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + 28);
        // Flag 1, the key and a source flag of 0 make 12 bytes; the literal's own closing zero is
        // not copied. The pieces must stay separate, because a \0 directly followed by 12 would be
        // read as one octal escape.
        const char link[] =
            "\x01\0\0\0"
            "12a4"
            "\0\0\0\0";
        bytes.insert(bytes.end(), link, link + 12);
        EXPECT_THROW(bar->items[0]->Load(Reader(bytes)), DamagedRecordError);
    }
    // The edges that are fine.
    for (int32_t c2 : {0, 13, 101, 113}) {
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, 24, c2);
        EXPECT_NO_THROW(bar->items[0]->Load(Reader(bytes))) << c2;
    }
    // A cut record is the stream's read error.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 20);
    EXPECT_THROW(bar->items[0]->Load(Reader(cut)), plat::StreamReadError);
}

TEST_F(CarryBarTest, AKeyThatNamesNoObjectLoadsAnEmptyGoalWithAConsoleLine) {
    Rest(1, kProduct, 8);
    auto barn = OnMap<RecordingBarn>("0042", TMapObject::objTypeBarn, 400, 200);
    bar->items[1]->goalObj = barn;
    bar->items[1]->sourceObj = barn;
    const std::vector<uint8_t> bytes = Saved(*bar->items[1]);
    // Empties the map after saving, so the record is well formed but its keys match nothing. That
    // is no damage: the load goes through with null objects and a console line for each.
    farm->map->mapObjects->Clear();
    bar->items[0]->Load(Reader(bytes));
    EXPECT_EQ(bar->items[0]->goalObj, nullptr);
    EXPECT_EQ(bar->items[0]->sourceObj, nullptr);
    const auto lines = ConsoleLines();
    // Must come before the lookups below, since size() - 2 would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    // Only the last two lines are compared, so earlier console output doesn't matter. The goal is
    // reported before the source, in the order of the record.
    EXPECT_EQ(lines[lines.size() - 2], u"ERROR LOADING GOAL ITEM.OBJECT: 8");
    EXPECT_EQ(lines.back(), u"ERROR LOADING SOURCE ITEM.OBJECT: 8");
}

TEST_F(CarryBarTest, ThePriceListAndTheSideQuestRule) {
    // Row code - 1 holds the small price and then the big one: milk, code 8, has {130, 290}, so 8
    // gives 130 and 108 gives 290.
    const int prices[13][2] = {{20, 50},    {30, 70},   {60, 130},  {70, 150},  {40, 90},
                               {50, 110},   {100, 230}, {130, 290}, {170, 370}, {200, 450},
                               {460, 1000}, {220, 480}, {240, 520}};
    for (int code = 1; code <= 13; ++code) {
        EXPECT_EQ(farm->GetScoreForItem(code, 0, 0), prices[code - 1][0]) << code;
        EXPECT_EQ(farm->GetScoreForItem(code + 100, 0, 0), prices[code - 1][1]) << code + 100;
    }
    // Codes that name no goods are worth 0 and not an error.
    for (int code : {0, 14, 100, 114, -1}) EXPECT_EQ(farm->GetScoreForItem(code, 1, 0), 0) << code;

    // The quest rule needs all of this in place: the game type, the quest state and a quest. The
    // checks below take away the state, the needed count and the quest in turn, and the normal
    // price comes back each time.
    gameType = 3;
    farm->sideQuest = std::make_shared<TSideQuest>();
    farm->sideQuest->questState = 3;
    farm->sideQuest->quest = std::make_shared<TQuest>();
    TQuest& quest = *farm->sideQuest->quest;
    // The needed amounts are indexed by GetQuestItemID and not by the goods code itself.
    quest.numGoods[size_t(TQuest::GetQuestItemID(8))].count = 2;
    EXPECT_EQ(farm->GetScoreForItem(8, 1, 0), 0) << "the quest still needs milk";
    // A second argument of 1 turns the quest rule on, and a third of 1 overrides it. Milk that the
    // quest needs is then worth 130 again, as it is with the second argument at 0.
    EXPECT_EQ(farm->GetScoreForItem(8, 1, 1), 130);
    EXPECT_EQ(farm->GetScoreForItem(8, 0, 0), 130);
    EXPECT_EQ(farm->GetScoreForItem(10, 1, 0), 200) << "eggs are not needed";
    farm->sideQuest->questState = 0;
    EXPECT_EQ(farm->GetScoreForItem(8, 1, 0), 130) << "outside a playing quest";
    farm->sideQuest->questState = 3;
    quest.numGoods[size_t(TQuest::GetQuestItemID(8))].count = 0;
    EXPECT_EQ(farm->GetScoreForItem(8, 1, 0), 130);
    quest.numGoods[size_t(TQuest::GetQuestItemID(111))].count = 1;
    EXPECT_EQ(farm->GetScoreForItem(111, 1, 0), 0);
    // The quest reference made above must not be used after this reset.
    farm->sideQuest->quest.reset();
    EXPECT_EQ(farm->GetScoreForItem(111, 1, 0), 1000);

    // The goods entries of all 26 products, each its own.
    std::vector<int> seen;
    for (int code = 1; code <= 13; ++code) {
        for (int c : {code, code + 100}) {
            const int id = TQuest::GetQuestItemID(c);
            EXPECT_GE(id, 0) << c;
            EXPECT_LT(id, 26) << c;
            seen.push_back(id);
        }
    }
    // std::unique compares neighbours only, so the ids are sorted first. It returns the end when
    // it finds no duplicate.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(TQuest::GetQuestItemID(8), 7);
    EXPECT_EQ(TQuest::GetQuestItemID(113), 25);
    // Codes outside the goods get -1, which must not be used as an index.
    for (int c : {0, 14, 100, 114}) EXPECT_EQ(TQuest::GetQuestItemID(c), -1) << c;
}

}  // namespace
