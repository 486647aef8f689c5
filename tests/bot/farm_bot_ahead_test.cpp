// The scripted player's outlook of the carry bar once the heroine's queue is done, on
// bare bars and queues: what each queued task does to the bar by the game's own rules,
// and which tasks leave the outlook unsure.
#include "farm_bot_ahead.h"

#include <gtest/gtest.h>

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/item.h"
#include "dize/objects/objects.h"
#include "dize/player.h"
#include "framework/animation.h"

namespace {

using bot::Place;

// Each test fills the three bar places, queues tasks and reads the resulting outlook. No game loop
// runs, so nothing but LookAhead works out what a task does to the bar. The fixture shares its
// name with the result type, which is why the tests write bot::Outlook in full.
class Outlook : public ::testing::Test {
protected:
    TContainer bar;
    TPlayer heroine;

    // Every place gets an item of its own, because Slot writes through the pointer without
    // checking it.
    void SetUp() override {
        for (auto& item : bar.items) item = std::make_shared<TItem>();
        // On her way to the first task.
        heroine.playerState = TPlayer::playerStateRunning;
        // With this at 0 the player state alone decides whether the first task has begun: running
        // keeps it among the tasks ahead, another state skips it.
        heroine.readyForNewAction = 0;
    }
    // Returns the item so that a test can also set its goalObj, which decides where a flying good
    // counts.
    TItem& Slot(int i, int contents, int contents2 = 0, int state = TItem::itemStateInContainer) {
        TItem& item = *bar.items[static_cast<size_t>(i)];
        item.contents = contents;
        item.contents2 = contents2;
        item.itemState = state;
        return item;
    }
    // The onSign mark sends the task down the product branch of LookAhead; without it the same cow
    // counts as an animal to feed.
    void Queue(const TMapObjectRef& object, bool onSign = false) {
        auto item = std::make_shared<QMQueueItem>();
        item->objectReference = object;
        item->wasMouseAboveFinishedSupply = onSign ? 1 : 0;
        heroine.queue->items.push_back(item);
    }
    // LookAhead calls a crop ripe from a growth ratio of 1, so the counter stands at 100 of 100
    // for a ripe field and at 40 of 100 for one still growing.
    static std::shared_ptr<TSoil> Field(int plant, bool ripe) {
        auto field = std::make_shared<TSoil>();
        field->objType = TMapObject::objTypeSoil;
        field->plant = plant;
        if (plant != TSoil::plantNone) {
            field->growth = std::make_shared<TAnimation>();
            field->growth->Length[0] = 100;
            field->growth->Counter = ripe ? 100.0f : 40.0f;
        }
        return field;
    }
    // LookAhead chooses by objType and then casts without a check, so the type code passed in must
    // match T.
    template <typename T>
    static std::shared_ptr<T> Object(int type) {
        auto object = std::make_shared<T>();
        object->objType = type;
        return object;
    }
    bot::Outlook Look() const { return bot::LookAhead(bar, heroine); }
};

// Each harvest takes the first empty crate left: the flowers go into place 0, which is then a
// good, so the oranges go into place 1.
TEST_F(Outlook, AHarvestFillsAnEmptyCrateAndCountsAgainstTheOrders) {
    Slot(0, TItem::contentsBox);
    Slot(1, TItem::contentsBox);
    const auto flowers = Field(TSoil::plantFlower, true);
    const auto oranges = Field(TSoil::plantOrange, true);
    Queue(flowers);
    Queue(oranges);
    const bot::Outlook out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.Count(Place::Crate), 0);
    EXPECT_EQ(out.Count(Place::Good), 2);
    EXPECT_EQ(out.counted.at(TItem::contents2Flower), 1);
    EXPECT_EQ(out.counted.at(TItem::contents2Orange), 1);
    EXPECT_EQ(out.queued.count(flowers.get()), 1u);
    EXPECT_EQ(out.last, oranges.get());
    EXPECT_EQ(out.ahead, 2);
}

TEST_F(Outlook, AHarvestWithoutAnEmptyCrateLeavesTheCropAndTheBar) {
    // The only crate holds flowers already.
    Slot(0, TItem::contentsBox, TItem::contents2Flower);
    Queue(Field(TSoil::plantOrange, true));
    bot::Outlook out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.counted.count(TItem::contents2Orange), 0u);
    EXPECT_EQ(out.counted.at(TItem::contents2Flower), 1);
    // Places 1 and 2 stay empty: a harvest needs a crate, and an empty place does not stand in for
    // one.
    EXPECT_EQ(out.Count(Place::Empty), 2);
}

TEST_F(Outlook, TasksWhoseEffectIsNotKnownNowLeaveItUnsure) {
    struct Case {
        const char* what;
        // Called inside the loop, so each case gets a fresh object.
        std::function<TMapObjectRef()> object;
        bool onSign;
    };
    const Case cases[] = {
        {"a crop still growing may ripen on the way",
         [] { return Field(TSoil::plantWheat, false); }, false},
        {"a cow's sign without a can yet", [] { return Object<TCow>(TMapObject::objTypeCow); },
         true},
        {"the hen's nest", [] { return Object<TChicken>(TMapObject::objTypeChicken); }, true},
        {"a cow to feed", [] { return Object<TCow>(TMapObject::objTypeCow); }, false},
        {"the well", [] { return Object<TWell>(TMapObject::objTypeWell); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The queue outlives a case, and a task left from the one before would make the outlook
        // unsure by itself.
        heroine.queue->items.clear();
        Slot(0, TItem::contentsBox);
        Queue(c.object(), c.onSign);
        EXPECT_FALSE(Look().certain);
    }
}

// The bucket is looked for before ripeness, so even a ripe crop takes the water: place 1 empties
// and the crate in place 0 stays unused.
TEST_F(Outlook, ABucketInTheBarWatersTheQueuedFieldInsteadOfHarvestingIt) {
    Slot(0, TItem::contentsBox);
    Slot(1, TItem::contentsWater);
    Queue(Field(TSoil::plantFlower, true));
    const bot::Outlook out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.Count(Place::Bucket), 0);
    EXPECT_EQ(out.Count(Place::Crate), 1);
    EXPECT_EQ(out.counted.count(TItem::contents2Flower), 0u);
}

TEST_F(Outlook, CratesFillTheBarsFreePlacesUntilThreeCratesAreCarried) {
    const auto crates = Object<TCrates>(TMapObject::objTypeCrates);
    // A bucket's place is taken before an empty crate's, as the bar chooses.
    Slot(0, TItem::contentsBox, TItem::contents2Flower);
    Slot(1, TItem::contentsWater);
    Slot(2, TItem::contentsBox);
    Queue(crates);
    bot::Outlook out = Look();
    // Two crates are carried, the full one included, which is below three, so the new crate
    // replaces the bucket in place 1.
    EXPECT_EQ(out.Count(Place::Bucket), 0);
    EXPECT_EQ(out.Count(Place::Crate), 2);
    // Three crates (one of them full) already: the stack gives none.
    heroine.queue->items.clear();
    Slot(1, TItem::contentsBox);
    Queue(crates);
    out = Look();
    EXPECT_EQ(out.Count(Place::Crate), 2);
    EXPECT_EQ(out.Count(Place::Good), 1);
}

// The order in the queue matters: the wheat is in its crate before the barn visit empties places 0
// and 1. The barn clears places but leaves the counted units alone, so both goods still come off
// the orders.
TEST_F(Outlook, TheBarnTakesEveryGoodWhichStillCountsAgainstTheOrders) {
    const auto barn = Object<TBarn>(TMapObject::objTypeBarn);
    Slot(0, TItem::contentsBox);
    Slot(1, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    Slot(2, TItem::contentsBroom);
    Queue(Field(TSoil::plantWheat, true));
    Queue(barn);
    const bot::Outlook out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.Count(Place::Good), 0);
    EXPECT_EQ(out.Count(Place::Empty), 2);
    EXPECT_EQ(out.Count(Place::Broom), 1);
    EXPECT_EQ(out.counted.at(TItem::contents2Wheat), 1);
    EXPECT_EQ(out.counted.at(TItem::contents2MilkCan), 1);
    EXPECT_EQ(out.last, barn.get());
}

// The queue stays empty here, so the counts come from the items' own states and goals alone.
TEST_F(Outlook, GoodsOnTheirWayCountWhereTheyGo) {
    const auto barn = Object<TBarn>(TMapObject::objTypeBarn);
    const auto cow = Object<TCow>(TMapObject::objTypeCow);
    // Flowers flying to the barn still count; wheat flying to the cow is eaten; a harvest
    // flying into its crate is carried.
    Slot(0, TItem::contentsBox, TItem::contents2Flower, TItem::itemStateFlying).goalObj = barn;
    Slot(1, TItem::contentsBox, TItem::contents2Wheat, TItem::itemStateFlying).goalObj = cow;
    // A crate waiting for its harvest already has the product set, so it counts as a full crate.
    Slot(2, TItem::contentsBox, TItem::contents2Orange, TItem::itemStateWaitForIncomingObject);
    const bot::Outlook out = Look();
    EXPECT_EQ(out.Count(Place::Empty), 2);
    EXPECT_EQ(out.counted.at(TItem::contents2Flower), 1);
    EXPECT_EQ(out.counted.count(TItem::contents2Wheat), 0u);
    EXPECT_EQ(out.counted.at(TItem::contents2Orange), 1);
}

TEST_F(Outlook, TheTaskSheIsDoingHasAlreadyChangedTheBar) {
    // Waving her wand at the field: its harvest already flies into the crate.
    heroine.playerState = TPlayer::playerStateWaveWand;
    Slot(0, TItem::contentsBox, TItem::contents2Flower, TItem::itemStateWaitForIncomingObject);
    // A spare crate shows that the begun task is skipped: applied again, it would leave no empty
    // crate and count two flowers.
    Slot(1, TItem::contentsBox);
    const auto field = Field(TSoil::plantFlower, true);
    Queue(field);
    const bot::Outlook out = Look();
    EXPECT_EQ(out.counted.at(TItem::contents2Flower), 1);
    EXPECT_EQ(out.Count(Place::Crate), 1);
    EXPECT_EQ(out.ahead, 0);
    EXPECT_EQ(out.queued.count(field.get()), 0u);
}

TEST_F(Outlook, ProductsWaitingForHerComeIntoTheFirstEmptyPlace) {
    const auto cow = Object<TCow>(TMapObject::objTypeCow);
    // One can must already wait on the plank; with none the sign would leave the outlook unsure.
    cow->finishedSupply = 1;
    const auto feather = Object<TFeather>(TMapObject::objTypeFeather);
    Slot(0, TItem::contentsBox);
    Queue(cow, true);
    Queue(feather);
    bot::Outlook out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.counted.at(TItem::contents2MilkCan), 1);
    EXPECT_EQ(out.counted.at(TItem::contents2Feather), 1);
    // The can takes place 1 and the feather place 2, since an empty place is chosen before an
    // empty crate is replaced.
    EXPECT_EQ(out.Count(Place::Crate), 1);
    // A sheep ready to shear puts its wool on the plank, not in the bar.
    heroine.queue->items.clear();
    const auto sheep = Object<TSheep>(TMapObject::objTypeSheep);
    // Only this state keeps the outlook certain for a sheep clicked off its sign.
    sheep->animalState = TAnimal::animalStateReadyForShave;
    Queue(sheep);
    out = Look();
    EXPECT_TRUE(out.certain);
    EXPECT_EQ(out.Count(Place::Empty), 2);
}

}  // namespace
