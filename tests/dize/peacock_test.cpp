// The peacock's and the feather's factories, the feather's life and collection, the
// peacock's cycle of rest, eating, water and shedding, and both records, headless on a
// fake clock with the seeded generator. Hints go to a recorder in the test shell.
#include <cmath>
#include <cstring>

#include "dize/action_queue.h"
#include "dize/objects/rodent.h"
#include "platform/io/bank.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "tests/dize/peacock_fixture.h"

namespace peacocktest {
namespace {

// Builds peacocks, feathers and fields through the map's factories, drives them tick by tick and
// checks their state, the hints, the sounds and the saved bytes. A tick stands for 5 ms, so 200
// ticks are one second. The fixture's Tick runs the effects, the bar and the birds but not the
// map, so a feather ages only where a test calls map->Logic() or its timer directly. Save tests
// write into a Record and load from a fresh reader over the same bank; the bank is declared before
// the stream because the stream is opened on it.
struct Record {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    // Returns a copy, so a test can damage the bytes while the bank keeps the good record.
    std::vector<std::uint8_t> Bytes() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
    // Opens a new stream on each call, so one saved record can be loaded several times, whatever
    // has been read before.
    plat::Ref<plat::Stream> Reader() const { return plat::OpenBankStream(bank); }
};

// Turns an edited byte vector back into something Load can read; the vector is taken by value and
// moved into the new bank.
plat::Ref<plat::Stream> StreamOf(std::vector<std::uint8_t> bytes) {
    return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
}

// Overwrites four bytes in the host's byte order. There is no bounds check, so at + 4 must not
// pass the end of the vector.
void PutInt(std::vector<std::uint8_t>& bytes, size_t at, int value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// Asking for tile (0, 0) gives mx = my = 1, the one tile on of the test's name. The other
// positions hang on sx = 34 and sy = 47: harvestX is 34 - 20 = 14 and ppy is 47 + 30 = 77.
TEST_F(PeacockTest, PeacockFactoryPlacesItOneTileOnWithItsAnimationsAndRing) {
    const auto bird = Bird(0, 0);
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->objType, 2);
    EXPECT_EQ(bird->sx, 34);
    EXPECT_EQ(bird->sy, 47);
    EXPECT_EQ(bird->mx, 1);
    EXPECT_EQ(bird->my, 1);
    EXPECT_EQ(bird->tileWidth, 2);
    EXPECT_EQ(bird->tileHeight, 2);
    EXPECT_FALSE(bird->imageMask);
    EXPECT_EQ(bird->AnchorPoints->Count(), 16);
    EXPECT_EQ(bird->AnchorPoints->First()->x, -1);
    EXPECT_EQ(bird->AnchorPoints->Last()->y, -45);
    EXPECT_EQ(bird->askForWater, 1);
    EXPECT_EQ(bird->collisionModifyY, 35);
    EXPECT_EQ(bird->harvestX, 34 - 20);
    EXPECT_EQ(bird->ppy, 47 + 30);
    struct Want {
        QMAnimationRef anim;
        int frames, ms, leaveActive, cycle, active;
    };
    // Idle is the one row with active 1, matching currentAnim below. The two feather rows have
    // cycle 0 and the others repeat. The 2000 ms of animLayingFeather equal the 400 ticks that
    // shedding takes in the full cycle test.
    const Want table[] = {
        {bird->animWalkUp, 21, 1000, 0, 1, 0},        {bird->animWalkDown, 21, 1000, 0, 1, 0},
        {bird->animWalkLeft, 21, 1000, 0, 1, 0},      {bird->animWalkRight, 21, 1000, 0, 1, 0},
        {bird->animWalkUpRight, 21, 1000, 0, 1, 0},   {bird->animWalkUpLeft, 21, 1000, 0, 1, 0},
        {bird->animWalkDownLeft, 21, 1000, 0, 1, 0},  {bird->animWalkDownRight, 21, 1000, 0, 1, 0},
        {bird->animIdle, 1, 1000, 0, 1, 1},           {bird->animEating, 41, 2000, 1, 1, 0},
        {bird->animLayingFeather, 61, 2000, 0, 0, 0}, {bird->animFeatherFlying, 47, 2000, 1, 0, 0}};
    int i = 0;
    for (const Want& w : table) {
        // An ASSERT, since the lines below dereference both pointers; i only tells which row
        // failed.
        ASSERT_TRUE(w.anim && w.anim->admin) << i;
        EXPECT_EQ(w.anim->numFrames, w.frames) << i;
        EXPECT_EQ(w.anim->length, w.ms) << i;
        EXPECT_EQ(w.anim->admin->LeaveActive, w.leaveActive) << i;
        EXPECT_EQ(w.anim->admin->Cycle, w.cycle) << i;
        EXPECT_EQ(w.anim->admin->Active, w.active) << i;
        ++i;
    }
    EXPECT_EQ(bird->currentAnim, bird->animIdle);
    EXPECT_EQ(bird->GetCurrentAnimID(), 9);
    EXPECT_EQ(imdb->FindImage(u"birdanimeat2.png")->modx, -1);
    // The eating frames are spread over two strips, so both have to be registered before the
    // factory runs.
    EXPECT_EQ(bird->animEating->numImages, 2);
}

TEST_F(PeacockTest, FeatherFactoryLifeAndGlint) {
    // The second tile checks the step of 29 by 27 pixels: (7, 12) gives sx = 34 + 203 = 237 and sy
    // = 33 + 324 = 357.
    for (const auto& [c, r] : {std::pair{0, 0}, std::pair{7, 12}}) {
        const auto feather = std::static_pointer_cast<TFeather>(
            map->AddObject(18, static_cast<float>(c), static_cast<float>(r), 0));
        ASSERT_TRUE(feather);
        EXPECT_EQ(feather->sx, 34 + 29 * c);
        EXPECT_EQ(feather->sy, 33 + 27 * r);
        EXPECT_EQ(feather->finishedSupply, 1);
        EXPECT_EQ(feather->ppy, feather->sy - 30);
        EXPECT_EQ(feather->harvestX, feather->sx);
        ASSERT_TRUE(feather->life);
        EXPECT_EQ(feather->life->Length[0], 16000);  // 80000 ms in ticks
        EXPECT_EQ(feather->life->Active, 1);
        ASSERT_TRUE(feather->plankAnimation);
        EXPECT_EQ(feather->plankAnimation->TotalPhases, 3);
        EXPECT_EQ(feather->plankAnimation->Length[0], 100);
        EXPECT_EQ(feather->plankAnimation->Length[1], 100);
        // The third phase has no fixed length, so only its range is checked.
        EXPECT_GE(feather->plankAnimation->Length[2], 400);
        EXPECT_LE(feather->plankAnimation->Length[2], 500);
        EXPECT_EQ(feather->GetAppropriatePlayerAction(0), 7);
        EXPECT_EQ(feather->GetAppropriatePlayerAction(1), 7);
    }
}

// The change to the quick pulse is noticed by a new plankAnimation pointer with two phases, where
// the factory's has three. Counting the changes shows that it is set up once and not again on each
// later tick, which would hold the pulse at its start.
TEST_F(PeacockTest, FeatherQuickensOnceInItsLast24SecondsAndVanishesAt80) {
    const auto feather = std::static_pointer_cast<TFeather>(map->AddObject(18, 5, 5, 0));
    // The map is asked by key, while the test's own pointer keeps the feather readable after the
    // map has dropped it.
    const auto key = feather->key;
    std::shared_ptr<TAnimation> quick;
    int setUps = 0;
    int ticks = 0;
    // The limit of 20000 ends the loop if the feather never vanishes; the exact count is checked
    // afterwards.
    while (map->mapObjects->ValueForKey(key) && ticks < 20000) {
        const auto before = feather->plankAnimation;
        map->Logic();
        ++ticks;
        if (feather->plankAnimation != before && feather->plankAnimation->TotalPhases == 2) {
            ++setUps;
            quick = feather->plankAnimation;
            // The last 30 % of 16000 ticks.
            EXPECT_NEAR(ticks, 16000 - 4800, 2);
        }
    }
    EXPECT_EQ(ticks, 16000);
    EXPECT_EQ(setUps, 1);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->Cycle, 1);
    EXPECT_EQ(quick->Length[0], 100);
}

TEST_F(PeacockTest, CollectingAFeatherTakesTheFirstFreeBoxOrNothing) {
    // The box picture is looked up through the global imgs, which the fixture's TearDown resets
    // again.
    imgs = plat::New<TImages>();
    imgs->containerFeather = imdb->FindImage(u"containerFeather");
    const auto feather = std::static_pointer_cast<TFeather>(map->AddObject(18, 5, 5, 0));
    // Boxes 0 and 2 are both free, so landing in box 0 shows that the search goes from the front.
    Rest(0, TItem::contentsNone, 0);
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2Wool);
    Rest(2, TItem::contentsNone, 0);
    EXPECT_EQ(feather->StartAction(0), 0);
    EXPECT_EQ(bar->items[0]->contents2, TItem::contents2Feather);
    EXPECT_EQ(bar->items[0]->contents, TItem::contentsFinishedSupply);
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateFlying);
    // The flight starts where the feather lies, so the item takes over its screen position.
    EXPECT_EQ(bar->items[0]->sx, static_cast<int>(feather->sx));
    EXPECT_EQ(feather->finishedSupply, 0);
    EXPECT_TRUE(bar->items[0]->effect);

    // Every box full: nothing changes and the answer is 0, as for box 0.
    const auto second = std::static_pointer_cast<TFeather>(map->AddObject(18, 9, 9, 0));
    // Three different products, so that an overwritten or swapped box would show.
    const int held[] = {TItem::contents2Wool, TItem::contents2Eggs, TItem::contents2Pie};
    for (int i = 0; i < 3; ++i) Rest(i, TItem::contentsFinishedSupply, held[i]);
    EXPECT_EQ(second->StartAction(0), 0);
    // Still 1, so the refused feather remains ready to be collected later.
    EXPECT_EQ(second->finishedSupply, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->items[size_t(i)]->contents2, held[i]);
        EXPECT_EQ(bar->items[size_t(i)]->itemState, TItem::itemStateInContainer);
    }
}

TEST_F(PeacockTest, TheWandTakesAFeatherOffTheFarmEvenWhenTheBarIsFull) {
    const auto feather = std::static_pointer_cast<TFeather>(map->AddObject(18, 5, 5, 0));
    const int held[] = {TItem::contents2Wool, TItem::contents2Eggs, TItem::contents2Pie};
    for (int i = 0; i < 3; ++i) Rest(i, TItem::contentsFinishedSupply, held[i]);
    // The click is handed straight to the player's wand state, so no queue has to be worked off
    // first.
    auto click = std::make_shared<QMQueueItem>();
    click->objectReference = feather;
    farm->player->StartWaveWandState(0, click);
    // The feather is lost: off the farm, and in no box.
    EXPECT_FALSE(map->InStore(feather));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->items[size_t(i)]->contents2, held[i]);
}

TEST_F(PeacockTest, FeatherRecordKeepsItsLifeAndPulsesAtOnceAfterLoading) {
    const auto feather = std::static_pointer_cast<TFeather>(map->AddObject(18, 5, 5, 0));
    Record fresh;
    feather->Save(fresh.stream);
    auto bytes = fresh.Bytes();
    // An ASSERT, because the compare below reads at a fixed offset and must stay inside the
    // vector.
    ASSERT_EQ(bytes.size(), size_t(TFeather::kRecordSize));
    // The life timer's one phase: 16000 ticks.
    const std::uint8_t phase[] = {0x00, 0x00, 0x7A, 0x46};
    EXPECT_EQ(std::memcmp(bytes.data() + 72, phase, 4), 0);

    // Ten seconds left.
    for (int i = 0; i < 16000 - 2000; ++i) feather->life->Manage();
    Record late;
    feather->Save(late.stream);
    // With the original gone, the map's ticks below run the loaded feather alone.
    map->RemoveObject(feather);
    // Created on another tile on purpose: the matching sx below can then only come from the
    // record.
    const auto loaded = std::static_pointer_cast<TFeather>(map->AddObject(18, 0, 0, 0));
    loaded->Load(late.Reader());
    loaded->UpdateMovement();
    EXPECT_EQ(loaded->sx, feather->sx);
    // 16000 - 14000 = 2000 ticks are left. That is below the 4800 at which the pulse quickens, so
    // the first tick after loading has to set up the two-phase animation.
    EXPECT_EQ(loaded->life->Counter, 2000);
    map->Logic();
    EXPECT_EQ(loaded->plankAnimation->TotalPhases, 2);
    // Starts at 1 because map->Logic() has already run once since loading.
    int ticks = 1;
    while (map->InStore(loaded) && ticks < 5000) {
        map->Logic();
        ++ticks;
    }
    EXPECT_EQ(ticks, 2000);

    // Saved, loaded and saved again: the same bytes.
    const auto copy = std::static_pointer_cast<TFeather>(map->AddObject(18, 0, 0, 0));
    copy->Load(late.Reader());
    Record again;
    copy->Save(again.stream);
    EXPECT_EQ(again.Bytes(), late.Bytes());

    // Without its life timer the record is damaged.
    auto noLife = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 36);
    // The 36 common bytes are kept and four zero bytes follow where the life timer's data would
    // begin.
    noLife.insert(noLife.end(), {0, 0, 0, 0});
    EXPECT_THROW(copy->Load(StreamOf(noLife)), DamagedRecordError);
}

TEST_F(PeacockTest, FirstRestIsOneToFiveSecondsThenItWalksAtFortyPixelsASecond) {
    Field(20, 14);
    const auto bird = Bird(3, 14);
    // The first Logic call puts the new bird into its rest; the ticks are counted from there.
    bird->Logic();
    ASSERT_EQ(bird->animalState, TPeacock::animalStateRest);
    // 101 is the resting state asserted above. At 5 ms a tick, one to five seconds are 200 to 1000
    // ticks.
    const int rest = TickUntil(bird, [&] { return bird->animalState != 101; });
    EXPECT_GE(rest, 200);
    EXPECT_LE(rest, 1000);
    ASSERT_EQ(bird->animalState, TPeacock::animalStateWalkToPlant);
    const float x0 = bird->sx, y0 = bird->sy;
    Tick({bird});
    Tick({bird});
    // Two ticks are 10 ms, and 40 pixels a second over 10 ms make 0.4 pixels. The distance is
    // taken with hypot because the walk may be slanted.
    EXPECT_NEAR(std::hypot(bird->sx - x0, bird->sy - y0), 0.4, 1e-4);
}

// Follows one bird through the whole chain: rest, walk to the field, eat, walk to the shedding
// place, thirst, bucket, shedding, and off to a field again. Every wait is an ASSERT, since
// TickUntil gives -1 at its limit and the later checks rely on the state reached.
TEST_F(PeacockTest, AFullCycleEatsAsksForWaterAndShedsAFeather) {
    const auto field = Field(20, 14);
    const int livesBefore = field->life;
    const auto bird = Bird(3, 14);
    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TPeacock::animalStateEat; }), 0);
    // It stands on the field's goal point.
    EXPECT_EQ(bird->FootX(), field->sx + 15);
    const int eat = TickUntil(bird, [&] { return bird->animalState != TPeacock::animalStateEat; });
    EXPECT_EQ(eat, 1000);
    // The harvest is taken when the meal ends, 1000 ticks or 5 seconds after it began.
    EXPECT_EQ(field->life, livesBefore - 1);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToSheddingPlace);
    EXPECT_EQ(bird->askForWater, 1);

    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TAnimal::animalStateNeedWater; }),
              0);
    EXPECT_EQ(hints->events, std::vector<int>{TPeacock::CHECK_PEACOCK_WATER});
    EXPECT_EQ(Played("OBJPEACOCKWATER"), 1);
    EXPECT_EQ(bird->currentAnim, bird->animIdle);
    // Thirsty, it stays so while no bucket rests in the bar.
    EXPECT_EQ(bird->GetAppropriatePlayerAction(0), 0);
    // 6 is the thirsty state reached above. Here -1 is the wanted answer: the state has not
    // changed in 500 ticks.
    EXPECT_EQ(TickUntil(
                  bird, [&] { return bird->animalState != 6; }, 500),
              -1);

    Rest(0, TItem::contentsWater, 0);
    Rest(2, TItem::contentsWater, 0);
    EXPECT_EQ(bird->GetAppropriatePlayerAction(0), 10);
    // With buckets in boxes 0 and 2, the one in box 2 flies and box 0 keeps its own. The 1
    // returned means that the action was taken and is not a box number.
    EXPECT_EQ(bird->StartAction(1), 1);
    EXPECT_EQ(bird->animalState, TAnimal::animalStateWaitingForWater);
    EXPECT_EQ(bar->items[2]->itemState, TItem::itemStateFlying);
    EXPECT_EQ(bar->items[0]->itemState, TItem::itemStateInContainer);
    EXPECT_EQ(bird->associatedWaterItem.lock(), bar->items[2]);

    ASSERT_GT(
        TickUntil(bird, [&] { return bird->animalState == TPeacock::animalStateShedFeather; }), 0);
    // Guards the size() - 2 index in the next line.
    ASSERT_GE(channels->played.size(), 2u);
    EXPECT_EQ(channels->played[channels->played.size() - 2], "BUCKET");
    EXPECT_EQ(channels->played.back(), "OBJPEACOCKPRODUCED");
    EXPECT_TRUE(bird->heartAnimation);
    EXPECT_EQ(bird->askForWater, 0);
    // Cleared together with askForWater, so the sound can play again when the next cycle makes the
    // bird thirsty.
    EXPECT_EQ(bird->playedWaterSound, 0);
    EXPECT_FALSE(bird->associatedWaterItem.lock());

    // Kept from before the shedding, because the feather's tile is worked out from where the bird
    // stood: 28 pixels left of sx and 35 below sy, the height of its foot.
    const float sx = bird->sx, sy = bird->sy;
    const int shed =
        TickUntil(bird, [&] { return bird->animalState != TPeacock::animalStateShedFeather; });
    EXPECT_EQ(shed, 400);
    const auto feathers = map->GetObjectList(18);
    ASSERT_EQ(feathers->Count(), 1);
    const TMapObjectRef feather = feathers->begin()->second;
    EXPECT_EQ(feather->mx, farm->ScreenToMapX(int(sx - 28)));
    EXPECT_EQ(feather->my, farm->ScreenToMapY(int(sy + 35)));
    // Reads collision layer 1 without writing to it. The new feather must be found there, since
    // the search for a shedding place uses that layer to keep feathers from being dropped on one
    // another.
    EXPECT_FALSE(plat::CollideRect(feather->sx, feather->sy, 1, 1, 1, 0).empty());
    // Straight on to a field, with no rest between.
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToPlant);
    // One request, one sound for the whole cycle.
    EXPECT_EQ(Played("OBJPEACOCKWATER"), 1);
}

TEST_F(PeacockTest, FieldsItMayNotEatFromAreLeftForAnother) {
    enum Case { Queued, Rodent, Withered, None };
    for (Case c : {Queued, Rodent, Withered, None}) {
        SCOPED_TRACE(int(c));
        // A fresh store for each case; a field left from the case before would give the bird
        // somewhere else to go.
        map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        const auto field = Field(20, 14);
        const auto bird = Bird(3, 14);
        bird->animalState = TPeacock::animalStateWalkToPlant;
        bird->StartWalking();
        bird->goalx = field->sx + 15;
        bird->goaly = field->sy + 25;
        // Undoes the foot offset of 10 left and 35 down, so the foot stands exactly on the goal
        // and a single Logic call arrives.
        bird->sx = bird->goalx + 10;
        bird->sy = bird->goaly - 35;
        // Held out here so that the click outlives the branch: a queue reference whose click is
        // gone no longer blocks the field.
        std::shared_ptr<QMQueueItem> click;
        auto pest = std::make_shared<TRodent>();
        if (c == Queued) {
            click = std::make_shared<QMQueueItem>();
            field->AddNewQueueReference(click);
        } else if (c == Rodent) {
            field->rodent = pest;
        } else if (c == Withered) {
            field->objState = TSoil::objStateWithered;
            field->plant = TSoil::plantNone;
        }
        bird->Logic();
        if (c == None) {
            EXPECT_EQ(bird->animalState, TPeacock::animalStateEat);
            EXPECT_EQ(bird->stateCounter->Length[0], 1000);
        } else {
            // With no other field there is nothing else to walk to: it rests.
            EXPECT_NE(bird->animalState, TPeacock::animalStateEat);
            // A rodent on the field leaves the bird in its walk to a plant, while a queued or
            // withered field sends it to rest.
            EXPECT_EQ(bird->animalState,
                      c == Rodent ? TPeacock::animalStateWalkToPlant : TPeacock::animalStateRest);
        }
    }
}

TEST_F(PeacockTest, EatingTheLastLifeWithersTheFieldWithItsHint) {
    const auto field = Field(20, 14);
    // One harvest is left, so this single meal brings the field to its end.
    field->life = 1;
    const auto bird = Bird(3, 14);
    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TPeacock::animalStateEat; }), 0);
    TickUntil(bird, [&] { return bird->animalState != TPeacock::animalStateEat; });
    EXPECT_EQ(field->plant, TSoil::plantNone);
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    // The whole list is compared, which also shows that no water hint has come yet: the ticks stop
    // as soon as the meal is over.
    EXPECT_EQ(hints->events, std::vector<int>{TSoil::CHECK_SOIL_NOMORELIVES});
}

TEST_F(PeacockTest, AFieldThatWitheredDuringTheMealLosesNoMoreHarvests) {
    // The player takes the field's last harvest while the peacock eats from it: the field
    // is withered when her meal ends, and the meal takes nothing from it.
    const auto field = Field(20, 14);
    field->life = 1;
    const auto bird = Bird(3, 14);
    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TPeacock::animalStateEat; }), 0);
    // Takes the last harvest in the middle of the meal, leaving no plant and no lives, as the two
    // ASSERTs confirm.
    field->SetPlant(field->plant, 2);
    ASSERT_EQ(field->plant, TSoil::plantNone);
    ASSERT_EQ(field->life, 0);
    // Drops the hints raised so far, so that the empty list at the end speaks for the meal alone.
    hints->events.clear();
    TickUntil(bird, [&] { return bird->animalState != TPeacock::animalStateEat; });
    // Has to stay at 0; a second deduction would make it -1.
    EXPECT_EQ(field->life, 0);
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    EXPECT_TRUE(hints->events.empty());
}

TEST_F(PeacockTest, MovedWhileThirstyOrEatingItPlansAgain) {
    Field(20, 14);
    const auto bird = Bird(3, 14);
    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TAnimal::animalStateNeedWater; }),
              0);
    // The sum folds both coordinates into one number, enough to notice that a new goal was drawn.
    const float goalBefore = bird->goalx + bird->goaly;
    bird->HasBeenMoved();
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToSheddingPlace);
    EXPECT_EQ(bird->wasJustMoved, 1);
    EXPECT_NE(bird->goalx + bird->goaly, goalBefore);
    ASSERT_GT(TickUntil(bird, [&] { return bird->animalState == TAnimal::animalStateNeedWater; }),
              0);
    // Asked again, without the sound.
    EXPECT_EQ(hints->events.size(), 2u);
    // The sound belongs to the cycle and not to the request: it stays silent until a bucket has
    // cleared playedWaterSound.
    EXPECT_EQ(Played("OBJPEACOCKWATER"), 1);

    // The state is set by hand to reach the eating case without waiting for a meal.
    bird->animalState = TPeacock::animalStateEat;
    bird->HasBeenMoved();
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToPlant);
    // On its way it keeps its goal.
    const float gx = bird->goalx;
    bird->HasBeenMoved();
    EXPECT_EQ(bird->goalx, gx);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToPlant);
}

TEST_F(PeacockTest, ARecordOf164Or200BytesAndItsDamage) {
    const auto bird = Bird(4, 6);
    bird->animalState = TPeacock::animalStateWalkToPlant;
    bird->goalx = 210.5f;
    bird->goaly = 300.25f;
    Record walking;
    bird->Save(walking.stream);
    const auto bytes = walking.Bytes();
    ASSERT_EQ(bytes.size(), size_t(TPeacock::kRecordSize));
    // Resting runs a timer, and the timer is saved with the bird, which makes the longer of the
    // two records.
    bird->StartResting();
    Record resting;
    bird->Save(resting.stream);
    EXPECT_EQ(resting.Bytes().size(), size_t(TPeacock::kRecordSizeWithTimer));

    // Starts on another tile with the factory's values, so equal bytes after saving again show
    // that Load restored everything the record holds.
    const auto copy = Bird(0, 0);
    copy->Load(walking.Reader());
    EXPECT_EQ(copy->goalx, 210.5f);
    EXPECT_EQ(copy->animalState, TPeacock::animalStateWalkToPlant);
    EXPECT_EQ(copy->currentAnim, copy->animIdle);
    Record again;
    copy->Save(again.stream);
    EXPECT_EQ(again.Bytes(), bytes);

    // The animation id stands after the common (36) and animal (68) records.
    struct Damage {
        const char* what;
        size_t at;
        int value;
    };
    // Offset 104 is 36 + 68, the animation id; offset 36 is the first field of the animal record,
    // the state.
    const Damage table[] = {{"animation id 0", 104, 0},
                            {"animation id 12", 104, 12},
                            {"state 8", 36, 8},
                            {"state 100", 36, 100}};
    for (const Damage& d : table) {
        // Each row damages its own copy, so the error can only come from that one value.
        auto broken = bytes;
        PutInt(broken, d.at, d.value);
        EXPECT_THROW(Bird(0, 0)->Load(StreamOf(broken)), DamagedRecordError) << d.what;
    }
    auto nan = bytes;
    // A NaN compares false with every number, so a plain test for too large a goal would let it
    // through.
    const float notANumber = std::nanf("");
    std::memcpy(nan.data() + 152, &notANumber, 4);
    EXPECT_THROW(Bird(0, 0)->Load(StreamOf(nan)), DamagedRecordError) << "goal";
    auto far = bytes;
    const float beyond = 100001.0f;
    std::memcpy(far.data() + 156, &beyond, 4);
    EXPECT_THROW(Bird(0, 0)->Load(StreamOf(far)), DamagedRecordError) << "goal off any farm";
}

TEST_F(PeacockTest, SavedWhileItsBucketFliesItLoadsThirstyAndCanBeWatered) {
    const auto bird = Bird(10, 10);
    bird->animalState = TAnimal::animalStateNeedWater;
    bird->askForWater = 0;
    Rest(1, TItem::contentsWater, 0);
    ASSERT_EQ(bird->StartAction(1), 1);
    ASSERT_EQ(bird->animalState, TAnimal::animalStateWaitingForWater);
    Record saved;
    bird->Save(saved.stream);
    // Saving puts the flying bucket back into its slot.
    Record bar1;
    // The item's record is loaded back into the same item, which turns the flying bucket into one
    // resting in box 1.
    bar->items[1]->Save(bar1.stream);
    bar->items[1]->Load(bar1.Reader());

    const auto loaded = Bird(0, 0);
    loaded->Load(saved.Reader());
    loaded->UpdateMovement();
    // Saved while waiting for water, it comes back merely thirsty: the loaded bird has no flying
    // bucket to wait for, and would otherwise wait for good.
    EXPECT_EQ(loaded->animalState, TAnimal::animalStateNeedWater);
    ASSERT_EQ(bar->items[1]->contents, TItem::contentsWater);
    ASSERT_EQ(bar->items[1]->itemState, TItem::itemStateInContainer);
    EXPECT_EQ(loaded->GetAppropriatePlayerAction(0), 10);
    EXPECT_EQ(loaded->StartAction(1), 1);
    // 105 is the shedding state that follows a bucket's arrival. TickUntil also runs the effects
    // and the bar, without which the bucket would never land.
    EXPECT_EQ(TickUntil(
                  loaded, [&] { return loaded->animalState == 105; }, 2000) > 0,
              true);
}

TEST_F(PeacockTest, SavedInTheShedAfterItsBucketItAsksForWaterAgain) {
    const auto bird = Bird(10, 10);
    // Set as it stands after a bucket, and yet one Logic call after loading makes the bird thirsty
    // again instead of finishing the shedding.
    bird->askForWater = 0;
    bird->StartShedding();
    Record saved;
    bird->Save(saved.stream);
    const auto loaded = Bird(0, 0);
    loaded->Load(saved.Reader());
    loaded->Logic();
    EXPECT_EQ(loaded->animalState, TAnimal::animalStateNeedWater);
}

// The generator's fixed seed makes each run take the same course, so a failing step can be
// repeated.
TEST_F(PeacockTest, SeededPlaySavesBackIdentical) {
    Field(20, 14);
    Field(8, 20, TSoil::plantFlower);
    const auto a = Bird(3, 14);
    const auto b = Bird(25, 6);
    for (int step = 0; step < 12; ++step) {
        // 12 rounds of 397 ticks are 4764 ticks, nearly 24 seconds. As 397 shares no factor with
        // stays of 400 or 1000 ticks, the saves fall at varying points within the states.
        for (int i = 0; i < 397; ++i) Tick({a, b});
        for (const auto& bird : {a, b}) {
            Record first;
            bird->Save(first.stream);
            // The factory's animations, as a loaded peacock gets them.
            const auto made = Bird(0, 0);
            made->Load(first.Reader());
            Record second;
            made->Save(second.stream);
            EXPECT_EQ(second.Bytes(), first.Bytes()) << step << " state " << bird->animalState;
            // Taken off again at once, because a third peacock on the farm would rule out spots
            // beside it and so change the course of the other two.
            map->RemoveObject(made);
        }
    }
}

}  // namespace
}  // namespace peacocktest
