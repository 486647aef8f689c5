// The heroine on the fake clock: her start, the barn, the entrance, idling, speeds,
// the walking strips, the wand and the pecked animation, her actions on arrival and
// her record.
#include <climits>
#include <cmath>
#include <cstring>

#include "dize/farmplay.h"
#include "framework/animation.h"
#include "platform/io/bank.h"
#include "studio/save_records.h"
#include "tests/dize/heroine_fixture.h"

namespace farmtest {
namespace {

using HeroineStart = HeroineTest;

// SetUp has already run her Init and no tick has followed, so these are the bare values Init
// leaves. Her feet are 50 pixels below sy, as StandAt and the barn test count them, so sy 400
// stands her on y 450.
TEST_F(HeroineStart, InitPlacesHerAndStartsTheEntrance) {
    EXPECT_FLOAT_EQ(hero->sx, 324);
    EXPECT_FLOAT_EQ(hero->sy, 400);
    EXPECT_EQ(hero->mx, 10);
    EXPECT_EQ(hero->my, 14);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateEntrance);
    EXPECT_EQ(hero->currentAnim, hero->animIdle2);
    EXPECT_EQ(hero->animPeckedByChicken->length, 1899);
    EXPECT_EQ(hero->animStealEggs->length, 1820);
    EXPECT_EQ(hero->animStirringCaldron->length, 1600);
    EXPECT_EQ(hero->animSmoke->numFrames, 41);
    // Frames 0-19, then 25-62.
    const auto& pecked = *hero->animPeckedByChicken->frames;
    // The strip skips frames 20 to 24: 20 frames (0-19) and 38 frames (25-62) make 58, and index
    // 20 is where the jump shows.
    ASSERT_EQ(pecked.size(), 58u);
    EXPECT_EQ(pecked[19], 19);
    EXPECT_EQ(pecked[20], 25);
    EXPECT_EQ(pecked.back(), 62);
    EXPECT_EQ(imdb->FindImage(u"playeranimwand3.png")->modx, -8);
    EXPECT_EQ(imdb->FindImage(u"playeranimstirringcaldron1.png")->mody, -29);
}

// The fixture's heroine was already made from a complete image store, so the store is replaced and
// a second heroine runs Init against it. The file name passed to the helper is the one picture
// Init then fails to find.
TEST_F(HeroineStart, AMissingPictureIsFatalAndNamesIt) {
    imdb = plat::New<QMImageDB>();
    bwdtest::RegisterHeroinePictures(*imdb, "playeranimsmoke3.png");
    TPlayer fresh;
    try {
        fresh.Init();
        // FAIL leaves the test by a return, not by an exception, so the catch below cannot swallow
        // it.
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_NE(e.Message().find(u"playeranimsmoke3.png"), String::npos);
    }
}

// She is placed from the barn's tiles. With the barn at (19, 6), 9 by 7 tiles, x is its left edge,
// 5 + 29 * 19 = 556, and her feet are on its lower edge, 18 + 27 * (6 + 7) = 369. Her own tile is
// four left of the barn's and three below its top: (15, 9).
TEST_F(HeroineStart, PositionAtTheBarn) {
    auto barn = Object(TMapObject::objTypeBarn, 19, 6, 9, 7);
    hero->SetPositionAsBarn();
    EXPECT_FLOAT_EQ(hero->sx, 556);
    EXPECT_FLOAT_EQ(hero->sy + 50, 369);
    EXPECT_EQ(hero->mx, 15);
    EXPECT_EQ(hero->my, 9);
    // Only the tile fields change; the barn's sx and sy keep their old values. The new result, 5 +
    // 29 * 15 = 440 and 18 + 27 * 15 = 423, shows that she is placed by mx and my alone.
    barn->mx = 15;
    barn->my = 8;
    hero->SetPositionAsBarn();
    EXPECT_FLOAT_EQ(hero->sx, 440);
    EXPECT_FLOAT_EQ(hero->sy + 50, 423);
    // Without a barn she stays where she was.
    farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    // 100 matches neither barn position, so a placement by a remembered barn would show. Her tile
    // x is still 11 from the second placement, 15 - 4.
    hero->sx = 100;
    hero->SetPositionAsBarn();
    EXPECT_FLOAT_EQ(hero->sx, 100);
    EXPECT_EQ(hero->mx, 11);
}

// GetRatio falls from 1 to 0 as the smoke plays. After 149 of 300 ticks it is about 0.503, after
// 151 about 0.497; tick 150 itself is not checked, since rounding could put it on either side.
// Tick 299 is still the entrance and tick 300 ends it.
TEST_F(HeroineStart, EntranceSoundOnceSmokeAtDoubleSizeThenIdle) {
    Tick();
    EXPECT_EQ(trace->asked, (std::vector<std::string>{"miravelreveal"}));
    // The smoke plays 1500 ms (300 ticks); she shows from its middle on.
    Tick(148);
    EXPECT_GE(hero->animSmoke->admin->GetRatio(), 0.5f);
    Tick(2);
    EXPECT_LT(hero->animSmoke->admin->GetRatio(), 0.5f);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateEntrance);
    Tick(148);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateEntrance);
    Tick();
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
    EXPECT_EQ(trace->asked.size(), 1u);
}

// A queued target cuts the entrance short: she runs on the next tick although only 10 of the
// smoke's 300 ticks have passed. The smoke's counter then stands still, which shows that the
// entrance is no longer being run.
TEST_F(HeroineStart, ATargetQueuedInTheEntranceIsTakenOnTheNextTick) {
    Tick(10);
    hero->queue->AddNew(nullptr, 600, 450);
    Tick();
    EXPECT_EQ(hero->playerState, TPlayer::playerStateRunning);
    const float counter = hero->animSmoke->admin->Counter;
    Tick();
    EXPECT_FLOAT_EQ(hero->animSmoke->admin->Counter, counter);
}

// At 5 ms a tick the still pose lasts 1200 ticks, or 6000 ms, and the animation 600 ticks, or 3000
// ms. Each change is checked on the tick before it and on the tick itself, so a shift of one tick
// fails.
TEST_F(HeroineStart, IdleAlternatesStillPoseAndAnimation) {
    StandAt(300, 450);
    Tick(1199);
    EXPECT_EQ(hero->currentAnim, hero->animIdle2);
    Tick();
    EXPECT_EQ(hero->currentAnim, hero->animIdle);
    Tick(599);
    EXPECT_EQ(hero->currentAnim, hero->animIdle);
    Tick();
    EXPECT_EQ(hero->currentAnim, hero->animIdle2);
}

// Ticks until she has arrived at a point 300 pixels to her right.
int TicksToWalk300(HeroineTest& t, TPlayer& hero) {
    // StandAt puts her back at the start and makes her idle, so the helper can be called again on
    // the same heroine after she has arrived.
    t.StandAt(300, 450);
    hero.queue->AddNew(nullptr, 600, 450);
    // Logic is called without moving the clock, so the result counts steps and not time. The limit
    // of 1000 stops the loop if she never arrives, and the -1 then fails the caller's comparison.
    for (int tick = 1; tick < 1000; ++tick) {
        hero.Logic();
        // A ground point has no action to wait for, so its item leaves the queue on the very tick
        // she arrives; the empty queue is the sign of arrival.
        if (hero.queue->items.empty()) return tick;
    }
    return -1;
}

// Speed and wand change at different levels. Level 1 already shortens the walk from 198 to 149
// ticks, roughly from one and a half to two pixels a tick, but the fast wand, with half the slow
// one's length, comes only at level 2.
TEST_F(HeroineStart, SpeedsAndWandsByUnlockedMagic) {
    progress->availableMagic = 0;
    EXPECT_EQ(TicksToWalk300(*this, *hero), 198);
    EXPECT_EQ(hero->GetPlayerWandAnimation(), hero->animWandSlow);
    EXPECT_EQ(hero->GetPlayerWandAnimation()->length, 1000);
    progress->availableMagic = 1;
    EXPECT_EQ(TicksToWalk300(*this, *hero), 149);
    EXPECT_EQ(hero->GetPlayerWandAnimation(), hero->animWandSlow);
    progress->availableMagic = 2;
    EXPECT_EQ(hero->GetPlayerWandAnimation(), hero->animWandFast);
    EXPECT_EQ(hero->GetPlayerWandAnimation()->length, 500);
}

TEST_F(HeroineStart, WalkingStripsBySectorAtMostOnceIn400Ms) {
    struct Case {
        float angle;
        QMAnimationRef TPlayer::*strip;
    };
    // Angles are in degrees and grow clockwise on the screen, so 90 is down and -90 is up. The
    // pairs near 22 and -23 sit on both sides of a sector's edge: 22.0 already belongs to
    // down-right, while -23.0 is still right and -24.0 is up-right.
    const Case cases[] = {{21.9f, &TPlayer::animWalkRight},  {22.0f, &TPlayer::animWalkDownRight},
                          {-23.0f, &TPlayer::animWalkRight}, {-24.0f, &TPlayer::animWalkUpRight},
                          {90.0f, &TPlayer::animWalkDown},   {180.0f, &TPlayer::animWalkLeft},
                          {-90.0f, &TPlayer::animWalkUp}};
    for (const Case& c : cases) {
        hero->currentAnim = hero->animIdle2;
        // The clock does not move inside the loop, so without this reset the 400 ms limit would
        // hold back every strip after the first.
        hero->timeOfLastAnimationChange = 0;
        hero->SetRunningAnimation(c.angle);
        EXPECT_EQ(hero->currentAnim, (*hero).*c.strip) << c.angle;
    }
    // The last case left her on the upward strip, changed at the present clock time. At 399 ms a
    // change is refused and at 400 ms it is accepted, so the limit itself already allows one.
    clock->Advance(399);
    hero->SetRunningAnimation(90.0f);
    EXPECT_EQ(hero->currentAnim, hero->animWalkUp);
    clock->Advance(1);
    hero->SetRunningAnimation(90.0f);
    EXPECT_EQ(hero->currentAnim, hero->animWalkDown);
}

TEST_F(HeroineStart, SetAnimationRestartsOnlyWhenForcedOrNew) {
    hero->SetAnimation(hero->animIdle, 0);
    // Moves the counter away from its start, so that a restart can be told from a strip left
    // alone.
    for (int i = 0; i < 10; ++i) hero->currentAnim->Logic();
    const float counter = hero->animIdle->admin->Counter;
    hero->SetAnimation(hero->animIdle, 0);
    EXPECT_FLOAT_EQ(hero->animIdle->admin->Counter, counter);
    hero->SetAnimation(hero->animIdle, 1);
    // The counter runs downwards: a restarted strip stands at the full length of its phase, not at
    // zero.
    EXPECT_FLOAT_EQ(hero->animIdle->admin->Counter, hero->animIdle->admin->Length[0]);
    hero->SetAnimation(hero->animWandFast, 0);
    EXPECT_EQ(hero->animWandFast->admin->LeaveActive, 1);
}

// --- arrival and actions

using Arrival = HeroineTest;

// Queues the object and lets her walk there; she starts beside its walk point.
void Arrive(HeroineTest& t, TPlayer& hero, const TMapObjectRef& obj, int supply = 0) {
    // The supply flag says whether the click was on the object's product sign, and it is set
    // before the object is queued. With 1 the same object takes another path on arrival: a cow of
    // code 7 gets action kind 1 instead of 0.
    obj->mouseAboveFinishedSupply = supply;
    hero.queue->AddNew(obj, static_cast<int>(obj->harvestX), static_cast<int>(obj->harvestY));
    // The front item is the one she walks to, so the queue must be empty beforehand or begin with
    // the same object. The reference points into the queue and must not be read after Logic, which
    // may drop the item.
    const auto& item = hero.queue->items.front();
    // Two pixels left of the walk point is near enough for the single Logic call below to be her
    // arrival.
    t.StandAt(static_cast<float>(item->sx) - 2, static_cast<float>(item->sy));
    hero.Logic();
}

TEST_F(Arrival, EachActionCodeStartsItsState) {
    struct Case {
        int code;
        int state;
        int action;  // the kind StartAction got, -1 none
    };
    // Code 0 leaves her running until the next tick idles her.
    const Case cases[] = {{0, 1, -1}, {2, 2, 5},   {3, 3, -1}, {7, 6, 0}, {9, 9, -1},
                          {10, 6, 1}, {12, 6, -1}, {13, 6, 2}, {14, 6, 2}};
    // Several codes share state 6 and differ only in the kind passed to StartAction: 7 gives 0, 10
    // gives 1, 13 and 14 give 2, and 12 gives none at arrival.
    for (const Case& c : cases) {
        // An item stays queued while its action runs, so the one from the case before would
        // otherwise be at the front.
        hero->queue->items.clear();
        hero->caldronObjects = 5;
        auto obj = Object(TMapObject::objTypeCow, 10, 10, 2, 2, c.code);
        Arrive(*this, *hero, obj);
        EXPECT_EQ(hero->playerState, c.state) << c.code;
        if (c.action < 0) {
            EXPECT_TRUE(obj->actions.empty()) << c.code;
        } else {
            EXPECT_EQ(obj->actions, std::vector<int>{c.action}) << c.code;
        }
        // Only code 0 drops the item at arrival. In the other states it must stay, because the
        // action is finished on it later.
        EXPECT_EQ(hero->queue->items.empty(), c.code == 0) << c.code;
        // The next case puts its object on the same tiles, so this one has to leave the map first.
        farm->map->mapObjects->Remove(obj->key);
    }
}

// With the sign clicked she needs both a finished product and a free slot. If either is missing,
// the item goes without a StartAction; in the first case she is also seen to be ready for new
// work, so a refused trip does not block the queue.
TEST_F(Arrival, SignWithoutProductOrFullBarDropsTheItem) {
    auto cow = Object(TMapObject::objTypeCow, 10, 10);
    cow->finishedSupply = 0;
    Arrive(*this, *hero, cow, 1);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_EQ(hero->readyForNewAction, 1);
    cow->finishedSupply = 1;
    bar->free = 0;
    Arrive(*this, *hero, cow, 1);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_TRUE(cow->actions.empty());
    bar->free = 1;
    Arrive(*this, *hero, cow, 1);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateWaveWand);
    EXPECT_EQ(cow->actions, std::vector<int>{1});
}

TEST_F(Arrival, CratesTakeUpToThreeWithOneWave) {
    auto crates = Object(TMapObject::objTypeCrates, 10, 10);
    // Ties the crates to the same bar she looks at, so each StartAction uses up one slot and
    // answers 0 when none is left.
    crates->bar = bar.get();
    // Adds two clicks; Arrive adds the third.
    auto queueThree = [&] {
        for (int i = 0; i < 2; ++i) {
            hero->queue->AddNew(crates, static_cast<int>(crates->harvestX),
                                static_cast<int>(crates->harvestY));
        }
    };
    queueThree();
    Arrive(*this, *hero, crates);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateWaveWandAtCrates);
    EXPECT_EQ(crates->actions.size(), 3u);
    EXPECT_EQ(hero->numCratesToGet, 3);
    // The three clicks have been merged into one item, which stays until the wave ends.
    EXPECT_EQ(hero->queue->items.size(), 1u);
    EXPECT_EQ(bar->free, 0);
    // One free slot: one crate, the other clicks go with the wave.
    hero->queue->items.clear();
    crates->actions.clear();
    bar->free = 1;
    // The first wave was never ticked to its end, so its count is still 3 and has to be cleared by
    // hand.
    hero->numCratesToGet = 0;
    queueThree();
    Arrive(*this, *hero, crates);
    EXPECT_EQ(hero->numCratesToGet, 1);
    EXPECT_EQ(hero->queue->items.size(), 1u);
    // 2000 ms outlast the wave; its end drops the item and sets the count back to 0.
    Tick(400);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_EQ(hero->numCratesToGet, 0);
}

// Only clicks next to each other in the queue are merged. The order is crates, well, crates, so
// the first arrival takes one crate and all three items stay. These crates have no bar and answer
// 1 to each action, so it is not a full bar that stops her at one.
TEST_F(Arrival, CratesSeparatedByTheWellAreTwoTrips) {
    auto crates = Object(TMapObject::objTypeCrates, 10, 10);
    auto well = Object(TMapObject::objTypeWell, 20, 10);
    hero->queue->AddNew(crates, static_cast<int>(crates->harvestX),
                        static_cast<int>(crates->harvestY));
    hero->queue->AddNew(well, static_cast<int>(well->harvestX), static_cast<int>(well->harvestY));
    Arrive(*this, *hero, crates);
    EXPECT_EQ(crates->actions.size(), 1u);
    EXPECT_EQ(hero->queue->items.size(), 3u);
}

TEST_F(Arrival, StealingEggsAndBeingPecked) {
    auto chicken = Object(TMapObject::objTypeChicken, 10, 10);
    chicken->finishedSupply = 1;
    Arrive(*this, *hero, chicken, 1);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateStealingEggs);
    EXPECT_EQ(trace->asked.back(), "geteggs");
    // The eggs are taken when the strip ends, not when it starts: 1820 ms are 364 ticks, so after
    // 363 nothing has been asked of the chicken and the next tick brings kind 1.
    Tick(363);
    EXPECT_TRUE(chicken->actions.empty());
    Tick();
    EXPECT_EQ(chicken->actions, std::vector<int>{1});
    EXPECT_TRUE(hero->queue->items.empty());
    // A peck counts only while she takes eggs, and she leaves without them.
    Tick();
    hero->StartPeckedByChicken();
    EXPECT_NE(hero->playerState, TPlayer::playerStatePeckeByChicken);
    chicken->actions.clear();
    Arrive(*this, *hero, chicken, 1);
    hero->StartPeckedByChicken();
    EXPECT_EQ(hero->playerState, TPlayer::playerStatePeckeByChicken);
    // 400 ticks outlast both the pecked strip (379.8 ticks) and the egg strip (364), so a theft
    // that had gone on in spite of the peck would have been recorded by now.
    Tick(400);
    EXPECT_TRUE(chicken->actions.empty());
    EXPECT_TRUE(hero->queue->items.empty());
}

TEST_F(Arrival, StirringAndStopping) {
    auto caldron = Object(TMapObject::objTypeCaldron, 10, 10, 3, 3, 2);
    Arrive(*this, *hero, caldron);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateWaitAtCaldron);
    hero->StartStirringCaldron();
    EXPECT_EQ(hero->currentAnim, hero->animStirringCaldron);
    const float x = hero->sx, y = hero->sy;
    // StopStirring moves her 5 left and 15 down and drops the item at once, but leaves the state
    // as it is; the next tick finds nothing queued and makes her idle.
    hero->StopStirring();
    EXPECT_FLOAT_EQ(hero->sx, x - 5);
    EXPECT_FLOAT_EQ(hero->sy, y + 15);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateStirringCaldron);
    EXPECT_TRUE(hero->queue->items.empty());
    Tick();
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
}

// The fixture object hands its flight to `effect` inside StartAction, so the effect exists only
// from the start of the wave. The item is held until the wave is over and the effect is done,
// however long that takes.
TEST_F(Arrival, TheWaveWaitsForAFlightButNotAtTheBarn) {
    auto cow = Object(TMapObject::objTypeCow, 10, 10);
    cow->flight = std::make_shared<TEffect>();
    Arrive(*this, *hero, cow);
    Tick(400);
    EXPECT_EQ(hero->queue->items.size(), 1u);
    cow->flight->done = 1;
    Tick();
    EXPECT_TRUE(hero->queue->items.empty());
    auto barn = Object(TMapObject::objTypeBarn, 20, 2, 9, 7);
    barn->flight = std::make_shared<TEffect>();
    Arrive(*this, *hero, barn);
    EXPECT_FALSE(hero->waitForEffect);
    // The barn's flight is never marked done. 201 ticks cover even the slow wand's 1000 ms, which
    // are 200 ticks, so the wave alone ends the visit.
    Tick(201);
    EXPECT_TRUE(hero->queue->items.empty());
}

TEST_F(Arrival, AFeatherIsTakenOffTheMapWithTheWave) {
    auto feather = Object(TMapObject::objTypeFeather, 10, 10, 2, 1);
    feather->finishedSupply = 1;
    auto well = Object(TMapObject::objTypeWell, 20, 10);
    Arrive(*this, *hero, feather);
    hero->queue->AddNew(well, static_cast<int>(well->harvestX), static_cast<int>(well->harvestY));
    EXPECT_EQ(hero->playerState, TPlayer::playerStateWaveWand);
    // The feather leaves the map when the wave starts, not when it ends.
    EXPECT_FALSE(farm->map->InStore(feather));
    Tick(201);
    // The wave ended on the feather's own item: the next target is still there.
    ASSERT_EQ(hero->queue->items.size(), 1u);
    EXPECT_EQ(hero->queue->items.front()->objectReference, well);
    // With the bar full the feather stays.
    hero->queue->items.clear();
    auto second = Object(TMapObject::objTypeFeather, 12, 12, 2, 1);
    second->finishedSupply = 1;
    bar->free = 0;
    Arrive(*this, *hero, second);
    EXPECT_TRUE(farm->map->InStore(second));
    EXPECT_TRUE(hero->queue->items.empty());
}

TEST_F(Arrival, ItemsWhoseObjectLeftAreSkipped) {
    // The handlers reach no object; her action ends as usual.
    auto chicken = Object(TMapObject::objTypeChicken, 10, 10);
    chicken->finishedSupply = 1;
    Arrive(*this, *hero, chicken, 1);
    // Empties the reference but keeps the item, as if the object had gone while she was busy. The
    // egg strip still has to run out and drop the item, or she would be stuck on it.
    hero->queue->items.front()->objectReference.reset();
    Tick(400);
    EXPECT_TRUE(chicken->actions.empty());
    EXPECT_TRUE(hero->queue->items.empty());
    auto caldron = Object(TMapObject::objTypeCaldron, 10, 10, 3, 3, 2);
    hero->queue->AddNew(caldron, 100, 300);
    hero->queue->items.front()->objectReference.reset();
    // The four handlers are called directly, one after another, with the same empty reference at
    // the front. Each has to check it before use, and the cauldron still held by the test must
    // record nothing.
    hero->StartWaitingAtCaldron();
    hero->StartSendingWaterBucket();
    hero->StartSendingBroom();
    hero->StartSendingPowder();
    EXPECT_TRUE(caldron->actions.empty());
}

TEST_F(Arrival, AGroundPointSetsHerFeetOnIt) {
    StandAt(300, 450);
    // The point is 2 right and 1 down of her feet, within one step, so she is set exactly on it
    // instead of stopping close by, and she is idle again in the same tick.
    hero->queue->AddNew(nullptr, 302, 451);
    Tick();
    EXPECT_FLOAT_EQ(hero->sx, 302);
    EXPECT_FLOAT_EQ(hero->sy + 50, 451);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
}

// --- record

std::vector<std::uint8_t> Saved(TPlayer& hero) {
    auto bank = plat::New<plat::Bank>();
    auto stream = plat::OpenBankStream(bank);
    // Save is not a pure read: it also sets numCratesToGet to 0, so a heroine saved in the middle
    // of a trip has changed afterwards.
    hero.Save(stream);
    return std::vector<std::uint8_t>(bank->Data(), bank->Data() + bank->Size());
}

TEST_F(HeroineStart, RecordRoundTrip) {
    StandAt(300, 450);
    hero->playerState = TPlayer::playerStateRunning;
    hero->numCratesToGet = 2;
    // Running is saved as the four bytes of the state alone; position and strip follow only for
    // states 3 and 4.
    EXPECT_EQ(Saved(*hero), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(hero->numCratesToGet, 0);

    for (int state : {3, 4}) {
        hero->playerState = state;
        hero->currentAnim = state == 3 ? hero->animStealEggs : hero->animPeckedByChicken;
        hero->currentAnim->admin->Reset();
        // Runs the strip on, so that a Load which merely restarted it would fail the comparison of
        // the counters below.
        for (int i = 0; i < 20; ++i) hero->currentAnim->Logic();
        hero->sx = 123.5f;
        const auto bytes = Saved(*hero);
        // 18 values of four bytes: the state, seven fields, nine for the timeline and the length.
        // The length is therefore the last value, at offset 68.
        EXPECT_EQ(bytes.size(), 72u) << state;
        float length = 0;
        std::memcpy(&length, &bytes[68], 4);
        EXPECT_FLOAT_EQ(length, state == 3 ? 364.0f : 379.8f);

        TPlayer loaded;
        // Init must come before Load: the record holds only a timeline, and the state decides
        // which of the strips made by Init receives it.
        loaded.Init();
        auto stream = plat::OpenBankStream(plat::New<plat::Bank>(bytes));
        // A value other than 0, to show that Load clears the count, which is not part of the
        // record.
        loaded.numCratesToGet = 3;
        loaded.Load(stream);
        EXPECT_EQ(loaded.playerState, state);
        EXPECT_FLOAT_EQ(loaded.sx, 123.5f);
        EXPECT_EQ(loaded.numCratesToGet, 0);
        EXPECT_EQ(loaded.currentAnim,
                  state == 3 ? loaded.animStealEggs : loaded.animPeckedByChicken);
        EXPECT_FLOAT_EQ(loaded.currentAnim->admin->Counter, hero->currentAnim->admin->Counter);
    }
}

// Written out by hand: the state, the seven fields, the timeline of a once-playing strip
// (presence 1, active, counter, phase 0, no cycle, not finished, not held, forward, one
// phase) and its length in ticks: 1820 ms is 364.0, the pecked 1899 ms is 379.8.
TEST_F(HeroineStart, HerRecordInAnActionStateByteForByte) {
    using Bytes = std::vector<std::uint8_t>;
    // Writes each value with its lowest byte first, whatever the byte order of the machine, so the
    // expected bytes do not depend on it.
    auto le = [](std::initializer_list<std::uint32_t> values) {
        Bytes out;
        for (std::uint32_t v : values)
            for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
        return out;
    };
    struct Case {
        int state;
        Bytes length;
    };
    for (const Case& c : {Case{3, {0x00, 0x00, 0xB6, 0x43}}, Case{4, {0x66, 0xE6, 0xBD, 0x43}}}) {
        hero->playerState = c.state;
        hero->currentAnim = c.state == 3 ? hero->animStealEggs : hero->animPeckedByChicken;
        hero->currentAnim->admin->Reset();
        // Set directly to a value with an exact float pattern: 200.0 is 0x43480000, the first
        // value of the second row below.
        hero->currentAnim->admin->Counter = 200.0f;
        hero->sx = 123.5f;   // 0x42F70000
        hero->sy = -40.25f;  // 0xC2210000
        hero->mx = 12;
        hero->my = 7;
        hero->readyForNewAction = 0;
        hero->caldronObjects = 2;
        hero->forceAngleMod = 1;
        Bytes want = le({std::uint32_t(c.state), 0x42F70000, 0xC2210000, 12, 7, 0, 2, 1, 1, 1,
                         0x43480000, 0, 0, 0, 0, 0, 1});
        want.insert(want.end(), c.length.begin(), c.length.end());
        EXPECT_EQ(Saved(*hero), want) << c.state;
    }
}

TEST_F(HeroineStart, ADamagedRecordIsRefusedAndChangesNothing) {
    StandAt(300, 450);
    hero->playerState = 3;
    hero->currentAnim = hero->animStealEggs;
    hero->currentAnim->admin->Reset();
    // A valid record in state 3; each of the damaged ones, apart from the two bare states, is a
    // copy of it with one four-byte value replaced.
    const auto good = Saved(*hero);
    auto with = [&](size_t at, float f) {
        auto bytes = good;
        std::memcpy(&bytes[at], &f, 4);
        return bytes;
    };
    auto withInt = [&](size_t at, std::int32_t v) {
        auto bytes = good;
        std::memcpy(&bytes[at], &v, 4);
        return bytes;
    };
    // The offsets follow the record: 4 and 8 are x and y, 12 and 16 the tile, 20 the readiness, 24
    // caldronObjects and 28 forceAngleMod. The lowest int is a case of its own because it has no
    // positive counterpart, so a range check through its absolute value would overflow.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"x not finite", with(4, std::numeric_limits<float>::infinity())},
        {"y not finite", with(8, std::numeric_limits<float>::quiet_NaN())},
        {"x too far", with(4, 100001.0f)},
        {"y too far", with(8, -100001.0f)},
        {"readiness 2", withInt(20, 2)},
        {"tile x past any farm", withInt(12, 100001)},
        {"tile y at the lowest int", withInt(16, INT32_MIN)},
        {"cauldron pair 4", withInt(24, 4)},
        {"cauldron pair -1", withInt(24, -1)},
        {"a turn of her own", withInt(28, 1)},
        // Saving writes one of her states; any other holds no record behind it.
        {"state 15", std::vector<std::uint8_t>{15, 0, 0, 0}},
        {"state -1", std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [what, bytes] : cases) {
        TPlayer loaded;
        loaded.Init();
        auto stream = plat::OpenBankStream(plat::New<plat::Bank>(bytes));
        EXPECT_THROW(loaded.Load(stream), DamagedRecordError) << what;
        // The state is still the one Init set, so the values have to be checked before the state
        // is taken over.
        EXPECT_EQ(loaded.playerState, TPlayer::playerStateEntrance) << what;
    }
}

// These are the four bytes Save writes while she runs. Load accepts them but does not resume the
// walk: she begins again with the entrance at x 324.
TEST_F(HeroineStart, ARecordOfAnotherStateLeavesHerAsInitMadeHer) {
    auto stream =
        plat::OpenBankStream(plat::New<plat::Bank>(std::vector<std::uint8_t>{1, 0, 0, 0}));
    TPlayer loaded;
    loaded.Init();
    loaded.Load(stream);
    EXPECT_EQ(loaded.playerState, TPlayer::playerStateEntrance);
    EXPECT_FLOAT_EQ(loaded.sx, 324);
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

// An animation that records where it is drawn.
class DrawnAt : public QMAnimation {
public:
    std::vector<std::pair<float, float>> at;
    // Notes the position and draws nothing, so the strip needs no pictures.
    int Draw(float x, float y) override {
        at.emplace_back(x, y);
        return 0;
    }
};

TEST_F(HeroineStart, DrawOffsetsByState) {
    hero->sx = 100;
    hero->sy = 200;
    struct Case {
        int state;
        std::pair<float, float> at;
    };
    // From (100, 200) the cauldron state shifts the drawing by (-32, 55) and both wand states by
    // (5, -21); idle draws at her own position.
    const Case cases[] = {{TPlayer::playerStateStirringCaldron, {68, 255}},
                          {TPlayer::playerStateWaveWand, {105, 179}},
                          {TPlayer::playerStateWaveWandAtCrates, {105, 179}},
                          {TPlayer::playerStateIdle, {100, 200}}};
    for (const Case& c : cases) {
        // A new strip for each case keeps its list empty, so the comparison also proves that she
        // is drawn exactly once.
        auto anim = std::make_shared<DrawnAt>();
        hero->currentAnim = anim;
        hero->playerState = c.state;
        hero->Draw();
        EXPECT_EQ(anim->at, (std::vector<std::pair<float, float>>{c.at})) << c.state;
    }
    // The entrance: the smoke from the start, she herself from its middle on.
    auto anim = std::make_shared<DrawnAt>();
    hero->currentAnim = anim;
    hero->playerState = TPlayer::playerStateEntrance;
    hero->animSmoke->admin->Reset();
    hero->Draw();
    EXPECT_TRUE(anim->at.empty());
    // The counter runs down from the full length, so 0.49 of it lies just past the middle. The
    // first Draw, at the full length, added nothing, so the one entry comes from the second.
    hero->animSmoke->admin->Counter = hero->animSmoke->admin->Length[0] * 0.49f;
    hero->Draw();
    EXPECT_EQ(anim->at.size(), 1u);
}

}  // namespace
}  // namespace farmtest
