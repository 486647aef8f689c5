// What the heroine's actions at a crop field and at the barn start through the real
// carry bar and the real effect handler: water and the broom sent to a field, a harvest
// flying into a crate, a delivery flying into the barn with its doors, its "$" rise, its
// pay and its combo, the particle trails ended when a barn is placed, and the plants
// spell. The running level, the hints, the trophies and the side quest are recorders in
// the shell; the side quest's recorder pays nothing.
#include <algorithm>
#include <set>
#include <tuple>

#include "carry_bar_fixture.h"
#include "dize/objects/barn.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/objects.h"
#include "dize/objects/rodent.h"
#include "dize/player.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "tests/dize/object_pictures.h"
#include "tests/dize/recording_shell.h"

namespace deliverytest {
namespace {

using bartest::RecordingChannels;

class ComboInterface : public farmtest::TestInterface {
public:
    int CreateComboParticle(float x, float y, int amount) override {
        combos.emplace_back(x, y, amount);
        return 0;
    }
    std::vector<std::tuple<float, float, int>> combos;
};

// A picture that records the alpha it is drawn with.
class AlphaRecorder : public QMImage {
public:
    std::vector<float> alphas;
    int Draw(float, float) override {
        alphas.push_back(plat::GetAlpha());
        return 0;
    }
};

class DeliveryTest : public bartest::BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        recShell = std::make_shared<farmtest::RecordingShell>(log);
        recShell->farm = farm;
        recShell->effects = effects;
        shell = recShell;
        TPlayShell::Current = shell;
        combo = std::make_shared<ComboInterface>();
        gui = combo;
        TGameInterface::Current = gui;
        plat::SeedRnd(77);
        for (const char* name : farmtest::kFactoryPictures) Register(name, 20, 40);
        for (const char* crop :
             {"objFlower", "objOrange", "objWheat", "objCorn", "objStrawberry", "objMelon"}) {
            for (int stage = 0; stage < 4; ++stage)
                Register(std::string(crop) + std::to_string(stage), 20, 20);
        }
        for (const char* name : {"SPLASH", "BROOM", "LANDINBARN", "DIG"}) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
    }
    void TearDown() override {
        imgs = nullptr;
        BarTest::TearDown();
    }
    TDizeMap& Map() { return *farm->map; }
    TSoilRef Field() { return std::static_pointer_cast<TSoil>(Map().AddObject(13, 3, 4, 0)); }
    TBarnRef Barn() { return std::static_pointer_cast<TBarn>(Map().AddObject(1, 10, 2, 0)); }
    static void Ripe(TSoil& field, int plant) {
        field.SetPlant(plant, 1);
        field.growth->Counter = field.growth->Length[0];
        field.SetCorrectPlantImage();
    }
    // One tick of play in the order the game runs it: the effects, the map's objects,
    // the carry bar.
    void Play(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            effects->Logic(0, nullptr);
            Map().Logic();
            bar->Logic();
        }
    }
    int Played(const std::string& name) const {
        return int(std::count(channels->played.begin(), channels->played.end(), name));
    }
    TItem& Slot(int i) { return *bar->items[size_t(i)]; }

    std::shared_ptr<farmtest::RecordingShell> recShell;
    std::shared_ptr<ComboInterface> combo;
};

TEST_F(DeliveryTest, AHarvestFliesTheCropIntoTheFirstEmptyCrateAndTheCropRegrows) {
    gameType = 2;
    const std::pair<int, int> products[] = {{1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 3}, {6, 4}};
    for (const auto& [plant, product] : products) {
        auto field = Field();
        Rest(0, TItem::contentsBox, TItem::contents2Corn);
        Rest(1, TItem::contentsBox, TItem::contents2Empty);
        Rest(2, TItem::contentsBox, TItem::contents2Empty);
        Ripe(*field, plant);
        const int lives = field->life;
        const QMImageRef ripePicture = field->plantImage;
        ASSERT_EQ(ripePicture, field->plantImages[size_t(plant)][3]);
        ASSERT_EQ(field->GetAppropriatePlayerAction(0), 7);
        field->StartAction(0);
        TItem& crate = Slot(1);
        EXPECT_EQ(crate.itemState, TItem::itemStateWaitForIncomingObject) << plant;
        EXPECT_EQ(crate.contents2, product) << plant;
        ASSERT_TRUE(field->effect) << plant;
        EXPECT_EQ(field->effect, crate.effect);
        EXPECT_EQ(field->effect->effecttype, TEffectHandler::effectTypeFlyImageTowardsContainer);
        EXPECT_EQ(field->effect->img, ripePicture);
        EXPECT_EQ(field->effect->bezier->ax, field->sx);
        EXPECT_EQ(field->effect->bezier->ay, field->sy);
        EXPECT_EQ(field->effect->bezier->dx, crate.sx);
        EXPECT_EQ(field->effect->bezier->dy, crate.sy);
        EXPECT_EQ(Slot(2).itemState, TItem::itemStateInContainer);
        // The same crop grows again from nothing with one life fewer.
        EXPECT_EQ(field->plant, plant);
        EXPECT_EQ(field->life, lives - 1);
        EXPECT_LT(field->growth->GetRatio(), 0.01f);
        // The crate rests with its crop once the flight is done.
        for (int i = 0; i < 400 && crate.itemState != TItem::itemStateInContainer; ++i) Play();
        EXPECT_EQ(crate.itemState, TItem::itemStateInContainer) << plant;
        EXPECT_EQ(Picture(crate.contents2Image), Picture(bar->GetContents2Image(product)));
        Map().RemoveObject(field);
    }
    // Nothing reached the orders, the money or the trophies.
    EXPECT_TRUE(recShell->delivered.empty());
    EXPECT_TRUE(recShell->trophies.empty());
}

TEST_F(DeliveryTest, WithoutAnEmptyCrateAtRestTheRipeCropStays) {
    auto field = Field();
    Ripe(*field, 2);
    Rest(0, TItem::contentsBox, TItem::contents2Orange);
    Rest(1, TItem::contentsWater, TItem::contents2Empty);
    Slot(1).contents = TItem::contentsBox;  // an empty crate, but still flying in
    Slot(1).itemState = TItem::itemStateFlying;
    const int lives = field->life;
    field->StartAction(0);
    EXPECT_FALSE(field->effect);
    EXPECT_EQ(field->life, lives);
    EXPECT_EQ(field->growth->GetRatio(), 1.0f);
    EXPECT_EQ(Slot(1).itemState, TItem::itemStateFlying);
}

TEST_F(DeliveryTest, TheLastLifeWithersTheFieldAndItsCropStillFlies) {
    gameType = 1;
    auto field = Field();
    Ripe(*field, 6);
    field->life = 1;
    Rest(0, TItem::contentsBox, TItem::contents2Empty);
    field->StartAction(0);
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    EXPECT_EQ(field->plant, 0);
    EXPECT_EQ(field->previousPlant, 6);
    EXPECT_EQ(recShell->events, std::vector<int>{TSoil::CHECK_SOIL_NOMORELIVES});
    EXPECT_EQ(Slot(0).contents2, TItem::contents2Melon);
    ASSERT_TRUE(Slot(0).effect);
    EXPECT_EQ(Slot(0).effect->img, field->plantImages[6][3]);
    Play(400);
    EXPECT_EQ(Slot(0).itemState, TItem::itemStateInContainer);
    EXPECT_EQ(Slot(0).contents2, TItem::contents2Melon);
}

TEST_F(DeliveryTest, WaterGoesFromTheLastBucketAtRestAndARipeFieldIsWateredNotHarvested) {
    gameType = 2;
    progress->soilNeedWater = 1;
    auto field = Field();
    Ripe(*field, 3);
    Rest(0, TItem::contentsWater, TItem::contents2Empty);
    Rest(1, TItem::contentsWater, TItem::contents2Empty);
    Slot(1).itemState = TItem::itemStateFlying;  // still on its way into the bar
    Rest(2, TItem::contentsBox, TItem::contents2Empty);
    ASSERT_EQ(field->GetAppropriatePlayerAction(0), 10);
    field->StartAction(1);
    EXPECT_EQ(Slot(0).goalObj, field);
    EXPECT_EQ(Slot(0).isFlyingTowardsObject, 1);
    EXPECT_EQ(Slot(0).goalx, int(field->sx));
    EXPECT_EQ(Slot(0).goaly, int(field->sy));
    ASSERT_TRUE(field->effect);
    EXPECT_EQ(field->effect, Slot(0).effect);
    EXPECT_FALSE(Slot(1).goalObj);
    EXPECT_EQ(Slot(2).itemState, TItem::itemStateInContainer);
    // A second call finds no bucket at rest: at most one goes.
    Slot(1).itemState = TItem::itemStateNone;
    Slot(1).contents = TItem::contentsNone;
    field->StartAction(1);
    EXPECT_FALSE(Slot(1).goalObj);
    for (int i = 0; i < 400 && field->objState != TSoil::objStateBeingWatered; ++i) Play();
    EXPECT_EQ(field->objState, TSoil::objStateBeingWatered);
    EXPECT_EQ(Played("SPLASH"), 1);
    // Still ripe, not harvested; the crate moved up into the slot the bucket left.
    EXPECT_EQ(field->growth->GetRatio(), 1.0f);
    EXPECT_EQ(field->plant, 3);
    EXPECT_EQ(Slot(0).contents, TItem::contentsBox);
    EXPECT_EQ(Slot(0).contents2, TItem::contents2Empty);
}

TEST_F(DeliveryTest, ABroomChasesTheRodentOnceLessThanHalfOfItsSweepIsLeft) {
    auto field = Field();
    field->SetPlant(4, 1);
    auto rodent = std::make_shared<TRodent>();
    rodent->rodentState = TRodent::rodentStateIdle;
    field->rodent = rodent;
    farm->player->isScaringRodent = rodent;
    Rest(0, TItem::contentsBroom, TItem::contents2Empty);
    Rest(1, TItem::contentsBroom, TItem::contents2Empty);
    Slot(1).itemState = TItem::itemStateFlying;  // a broom goes in any state
    Rest(2, TItem::contentsWater, TItem::contents2Empty);
    ASSERT_EQ(field->GetAppropriatePlayerAction(0), 13);
    field->StartAction(2);
    EXPECT_EQ(Slot(1).goalObj, field);
    EXPECT_FALSE(Slot(0).goalObj);
    // Water landing on a field with a rodent is used up without effect.
    field->ReceivedObject(TItem::contentsWater);
    EXPECT_EQ(field->objState, 0);
    EXPECT_EQ(Played("SPLASH"), 0);
    int ticks = 0;
    while (!field->broomAnim && ticks < 400) {
        Play();
        ++ticks;
    }
    ASSERT_TRUE(field->broomAnim);
    EXPECT_EQ(field->broomAnim->length, 1200);
    // 1200 ms are 240 ticks: the rodent runs at the 120th, with the sound.
    int sweep = 0;
    while (field->Rodent() && sweep < 300) {
        Play();
        ++sweep;
    }
    EXPECT_NEAR(sweep, 120, 1);
    EXPECT_EQ(Played("BROOM"), 1);
    EXPECT_FALSE(farm->player->isScaringRodent.lock());
    EXPECT_TRUE(field->broomAnim);
    Play(130);
    EXPECT_FALSE(field->broomAnim);
    EXPECT_EQ(Played("BROOM"), 1);
    // A broom on a field without a rodent is used up: no sweep.
    field->ReceivedObject(TItem::contentsBroom);
    EXPECT_FALSE(field->broomAnim);
}

TEST_F(DeliveryTest, ThePuddleFadesOverTheWateringAndAWitheredFieldShowsNone) {
    imgs = plat::New<TImages>();
    auto puddle = std::make_shared<AlphaRecorder>();
    imgs->puddle = puddle;
    gameType = 2;
    progress->soilNeedWater = 1;
    auto field = Field();
    field->SetPlant(1, 1);
    field->ReceivedObject(TItem::contentsWater);
    field->Draw();
    Play(300);
    field->Draw();
    Play(299);
    field->Draw();
    ASSERT_EQ(puddle->alphas.size(), 3u);
    EXPECT_FLOAT_EQ(puddle->alphas[0], 1.0f);
    EXPECT_NEAR(puddle->alphas[1], 0.5f, 0.01f);
    EXPECT_NEAR(puddle->alphas[2], 0.0f, 0.01f);
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
    Play(2);
    EXPECT_EQ(field->objState, 0);
    field->Draw();
    EXPECT_EQ(puddle->alphas.size(), 3u);

    // Withered: the splash plays and the watering timer restarts, but no puddle shows
    // and the water level is not refilled.
    field->waterLevel->Counter = 1;
    Play();
    ASSERT_EQ(field->objState, TSoil::objStateWithered);
    const float water = field->waterLevel->Counter;
    const int splashes = Played("SPLASH");
    field->ReceivedObject(TItem::contentsWater);
    EXPECT_EQ(Played("SPLASH"), splashes + 1);
    EXPECT_EQ(field->waterCounter->Counter, field->waterCounter->Length[0]);
    EXPECT_EQ(field->waterLevel->Counter, water);
    field->Draw();
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    EXPECT_EQ(puddle->alphas.size(), 3u);
}

TEST_F(DeliveryTest, ThePlantsSpellRipensWhatWasSownAndStartsTheGrowEffect) {
    gameType = 2;
    progress->soilNeedWater = 1;
    struct Case {
        const char* what;
        bool sown;
        int plant, previous, state;
        bool rodentIn, comesBack;
    };
    const Case cases[] = {
        {"never sown", false, 0, 0, 0, false, false},
        {"crop cleared by the delete tool", true, 0, 0, 0, false, false},
        {"eaten by the rodent", true, 0, 3, TSoil::objStateWithered, false, true},
        {"growing with a rodent in it", true, 5, 5, 0, true, true},
        {"being watered", true, 2, 2, TSoil::objStateBeingWatered, false, true},
    };
    for (const Case& c : cases) {
        auto field = Field();
        if (c.sown) {
            field->SetPlant(c.previous == 0 ? 1 : c.previous, 1);
            field->Logic();  // its water level
            field->waterLevel->Counter = 3;
        }
        field->plant = c.plant;
        field->previousPlant = c.previous;
        field->objState = c.state;
        auto rodent = std::make_shared<TRodent>();
        rodent->rodentState = TRodent::rodentStateIdle;
        if (c.rodentIn) field->rodent = rodent;
        effects->RemoveAllEffects();
        field->GrowPlantFullyUp();
        const size_t started = effects->effects ? effects->effects->Count() : 0;
        if (!c.comesBack) {
            EXPECT_EQ(field->plant, 0) << c.what;
            EXPECT_EQ(started, 0u) << c.what;
        } else {
            EXPECT_EQ(field->plant, c.previous) << c.what;
            EXPECT_EQ(field->objState, 0) << c.what;
            EXPECT_EQ(field->growth->GetRatio(), 1.0f) << c.what;
            EXPECT_EQ(field->life, field->lifeCounter[size_t(c.previous)]) << c.what;
            // Full, less the one step it advances at once.
            EXPECT_EQ(field->waterLevel->Counter, field->waterLevel->Length[0] - 1) << c.what;
            EXPECT_EQ(field->plantImage, field->plantImages[size_t(c.previous)][3]) << c.what;
            EXPECT_EQ(field->Rodent() != nullptr, c.rodentIn) << c.what;
            ASSERT_EQ(started, 1u) << c.what;
            const TEffect& grow = *effects->effects->First();
            EXPECT_EQ(grow.effecttype, TEffectHandler::effectTypePlantGrow);
            EXPECT_EQ(grow.sx, field->sx);
            EXPECT_EQ(grow.sy, field->sy);
        }
        Map().RemoveObject(field);
    }
}

TEST_F(DeliveryTest, ThreeMilkCansFlyWithOneTrailRiseAsOneSumAndMakeACombo) {
    ParticleEffects.fly = bartest::EmittingTrail();
    recShell->wanted = {TItem::contents2MilkCan};
    auto barn = Barn();
    for (int i = 0; i < 3; ++i) Rest(i, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    const TItemRef last = bar->items[2];
    ASSERT_EQ(barn->GetAppropriatePlayerAction(0), 7);
    barn->StartAction(1);  // only 0 delivers
    EXPECT_EQ(barn->objState, 0);
    barn->StartAction(0);
    EXPECT_EQ(barn->objState, TBarn::objStateWaitingForGoods);
    EXPECT_EQ(barn->associatedItem.lock(), last);
    std::array<TEffectRef, 3> f;
    for (int i = 0; i < 3; ++i) {
        f[size_t(i)] = Slot(i).effect;
        ASSERT_TRUE(f[size_t(i)]);
        EXPECT_EQ(f[size_t(i)]->effecttype, TEffectHandler::effectTypeFlyToBarn);
        EXPECT_EQ(f[size_t(i)]->bezier->dx, int(barn->sx - 51));
        EXPECT_EQ(f[size_t(i)]->bezier->dy, int(barn->sy + 50));
        EXPECT_EQ(Slot(i).isFlyingTowardsObject, 1);
        EXPECT_EQ(Slot(i).goalObj, barn);
    }
    // Slot 1's trail is the one that shows; every flight knows the other two.
    EXPECT_EQ(f[0]->drawEffect, 0);
    EXPECT_EQ(f[1]->drawEffect, 1);
    EXPECT_EQ(f[2]->drawEffect, 0);
    EXPECT_EQ(f[0]->ref1.lock(), f[1]);
    EXPECT_EQ(f[0]->ref2.lock(), f[2]);
    EXPECT_EQ(f[1]->ref1.lock(), f[0]);
    EXPECT_EQ(f[1]->ref2.lock(), f[2]);
    EXPECT_EQ(f[2]->ref1.lock(), f[0]);
    EXPECT_EQ(f[2]->ref2.lock(), f[1]);

    // The doors open once the last-sent flight is past 0.3 of its path; past 0.6 the
    // barn plays "landinbarn" and waits no more.
    const int money = progress->Score;
    float before = 0, doorsAt = -1, idleAt = -1;
    std::vector<int> sums;
    size_t landed = 0;
    for (int i = 0; i < 3000 && landed < 3; ++i) {
        Play();
        const float t = f[2]->bezier->t;
        if (doorsAt < 0 && barn->imgDoors->admin->Active) {
            doorsAt = t;
            EXPECT_LE(before, 0.3f);
        }
        if (idleAt < 0 && barn->objState == 0) {
            idleAt = t;
            EXPECT_LE(before, 0.6f);
            EXPECT_EQ(Played("LANDINBARN"), 1);
        }
        before = t;
        if (recShell->delivered.size() > landed) {
            landed = recShell->delivered.size();
            sums.push_back(barn->getPointsScore);
            // Each landing restarts the 150 px, 1000 ms rise from the barn.
            const auto& rise = *barn->getPointsAnimation;
            EXPECT_EQ(rise.StartY, barn->sy);
            EXPECT_EQ(rise.EndY, barn->sy - 150);
            EXPECT_EQ(rise.Length, 1000);
            EXPECT_EQ(barn->getPointsAnimation->GetCurrentY(0), barn->sy);
        }
    }
    EXPECT_GT(doorsAt, 0.3f);
    EXPECT_GT(idleAt, 0.6f);
    EXPECT_EQ(Played("LANDINBARN"), 1);
    EXPECT_EQ(sums, (std::vector<int>{130, 260, 390}));
    EXPECT_EQ(progress->Score, money + 390);
    ASSERT_EQ(combo->combos.size(), 1u);
    EXPECT_EQ(combo->combos[0], std::make_tuple(barn->sx, barn->sy, 50));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).contents, TItem::contentsNone);
}

TEST_F(DeliveryTest, OneTrailForTwoGoodsIsSlotZerosAndEmptySlotsStay) {
    auto barn = Barn();
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    Rest(1, TItem::contentsBox, TItem::contents2Empty);
    Rest(2, TItem::contentsFinishedSupply, TItem::contents2Wool);
    barn->StartAction(0);
    EXPECT_EQ(Slot(0).effect->drawEffect, 1);
    EXPECT_EQ(Slot(2).effect->drawEffect, 0);
    EXPECT_FALSE(Slot(1).goalObj);
    EXPECT_EQ(Slot(1).itemState, TItem::itemStateInContainer);
    EXPECT_EQ(Slot(0).effect->ref1.lock(), nullptr);
    EXPECT_EQ(Slot(0).effect->ref2.lock(), Slot(2).effect);
    EXPECT_EQ(Slot(2).effect->ref1.lock(), Slot(0).effect);
    EXPECT_EQ(Slot(2).effect->ref2.lock(), nullptr);
    // An empty bar sends nothing: the barn stays idle.
    auto other = Barn();
    for (int i = 0; i < 3; ++i) Slot(i).Clear(0);
    other->StartAction(0);
    EXPECT_EQ(other->objState, 0);
}

TEST_F(DeliveryTest, InMoveModeTheWaitEndsAndGoodsScoreWhileTheDoorsStandStill) {
    recShell->wanted = {TItem::contents2Eggs};
    auto barn = Barn();
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    barn->StartAction(0);
    const TEffectRef flight = Slot(1).effect;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    flight->bezier->t = 0.65f;  // where the flight had got to
    const int money = progress->Score;
    Map().LogicMove();
    EXPECT_EQ(barn->objState, 0);
    EXPECT_EQ(Played("LANDINBARN"), 1);
    ASSERT_EQ(barn->imgDoors->admin->Active, 1);
    const float doors = barn->imgDoors->admin->Counter;
    const float rooster = barn->imgRoosterIdle->admin->Counter;
    barn->ReceivedObject(TItem::contents2Eggs);
    EXPECT_EQ(progress->Score, money + 200);
    EXPECT_EQ(barn->getPointsScore, 200);
    for (int i = 0; i < 50; ++i) Map().LogicMove();
    EXPECT_EQ(barn->imgDoors->admin->Counter, doors);
    EXPECT_EQ(barn->imgRoosterIdle->admin->Counter, rooster);
    EXPECT_EQ(barn->getPointsAnimation->GetCurrentY(0), barn->sy);
    // A flight that is done ends the wait without the sound.
    Slot(1).Clear(0);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    barn->StartAction(0);
    Slot(0).effect->done = 1;
    Map().LogicMove();
    EXPECT_EQ(barn->objState, 0);
    EXPECT_EQ(Played("LANDINBARN"), 1);
}

TEST_F(DeliveryTest, ACompleteOrderStopsTheDoorsAndTheFastSwing) {
    recShell->wanted = {TItem::contents2Pie};
    auto barn = Barn();
    barn->imgDoors->admin->Reset();
    barn->StartRoosterSwinging();
    recShell->ordersDone = 1;
    barn->ReceivedObject(TItem::contents2Pie);
    EXPECT_EQ(barn->imgDoors->admin->Active, 0);
    EXPECT_EQ(barn->animRoosterSwingFast->admin->Active, 0);
    recShell->ordersDone = 0;
    barn->ReceivedObject(TItem::contents2Pie);
    EXPECT_EQ(barn->animRoosterSwingFast->admin->Active, 1);
}

TEST_F(DeliveryTest, MakingOrPuttingDownABarnEndsEveryTrailAndClosesItsDoors) {
    ParticleEffects.fly = bartest::EmittingTrail();
    auto barn = Barn();
    auto field = Field();
    // With no effect running, putting the barn down leaves its doors alone.
    barn->imgDoors->admin->Reset();
    barn->UpdateMovement();
    EXPECT_EQ(barn->imgDoors->admin->Active, 1);
    // A bucket flying to a field and a delivery flying to the barn, both with trails.
    Rest(0, TItem::contentsWater, TItem::contents2Empty);
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2Wool);
    field->StartAction(1);
    barn->StartAction(0);
    const TEffectRef water = Slot(0).effect, wool = Slot(1).effect;
    ASSERT_TRUE(water && water->particleEffect && wool && wool->particleEffect);
    Play(5);
    EXPECT_FALSE(water->particleEffect->dying());
    EXPECT_EQ(wool->drawEffect, 1);
    // A second barn is made: every trail on the farm dies away.
    auto second = Barn();
    EXPECT_TRUE(water->particleEffect->dying());
    EXPECT_TRUE(wool->particleEffect->dying());
    EXPECT_EQ(second->imgDoors->admin->Active, 0);
    // The first barn put down after a move: the trail of its delivery is hidden and
    // its doors are cleared.
    barn->imgDoors->admin->Reset();
    barn->sx += 29;
    barn->UpdateMovement();
    EXPECT_EQ(wool->drawEffect, 0);
    EXPECT_EQ(barn->imgDoors->admin->Active, 0);
    EXPECT_EQ(barn->imgDoors->admin->CurrentPhase, 0);
}

// Checked against the side quest's recorder, which pays nothing: run again when the
// side quest lands.
TEST_F(DeliveryTest, FreeModeGoodsGoToTheSideQuestAndTheTrophiesNotToTheOrders) {
    gameType = 3;
    auto barn = Barn();
    const int money = progress->Score;
    barn->ReceivedObject(TItem::contents2Sweater);
    EXPECT_EQ(recShell->sideQuest, std::vector<int>{TItem::contents2Sweater});
    EXPECT_EQ(recShell->trophies, (std::vector<std::pair<int, int>>{{TItem::contents2Sweater, 1}}));
    EXPECT_TRUE(recShell->delivered.empty());
    EXPECT_EQ(barn->getPointsScore, 220);
    EXPECT_EQ(progress->Score, money);
    EXPECT_EQ(barn->animRoosterSwingFast->admin->Active, 1);
    // A good the running quest still needs shows no sum.
    farm->sideQuest = std::make_shared<TSideQuest>();
    farm->sideQuest->questState = 3;
    farm->sideQuest->quest = std::make_shared<TQuest>();
    farm->sideQuest->quest->numGoods[size_t(TQuest::GetQuestItemID(TItem::contents2Wool))].count =
        2;
    barn->getPointsAnimation.reset();
    barn->getPointsScore = 0;
    barn->ReceivedObject(TItem::contents2Wool);
    EXPECT_FALSE(barn->getPointsAnimation);
    EXPECT_EQ(recShell->sideQuest.back(), TItem::contents2Wool);
}

// The barn and the real side quest together: an order drawn as a letter brings it and
// accepted, then cut to one wool. The wanted unit shows no sum and pays nothing; a unit
// beyond the order shows its price and pays it once, into the money and the farm's worth.
TEST_F(DeliveryTest, InFreeModeTheBarnAndTheSideQuestPayEachGoodOnce) {
    class ForwardingShell : public farmtest::RecordingShell {
    public:
        using RecordingShell::RecordingShell;
        int SideQuestHarvestedItem(int product) override {
            RecordingShell::SideQuestHarvestedItem(product);
            return farm && farm->sideQuest ? farm->sideQuest->HarvestedItem(product) : 0;
        }
    };
    auto forwarding = std::make_shared<ForwardingShell>(log);
    forwarding->farm = farm;
    forwarding->effects = effects;
    shell = forwarding;
    TPlayShell::Current = shell;
    gameType = 3;
    auto barn = Barn();
    auto side = std::make_shared<TSideQuest>();
    side->Clear();
    side->quest = TQuest::Create();
    for (TQuestCount& goods : side->quest->numGoods) goods.count = 0;
    side->quest->numGoods[size_t(TQuest::GetQuestItemID(TItem::contents2Wool))].count = 1;
    side->questState = TSideQuest::questStatePlayingQuest;
    farm->sideQuest = side;
    const int money = progress->Score;

    barn->ReceivedObject(TItem::contents2Wool);
    EXPECT_FALSE(barn->getPointsAnimation) << "no sum over the barn";
    EXPECT_EQ(progress->Score, money);
    EXPECT_EQ(side->quest->finished, 1);

    barn->ReceivedObject(TItem::contents2Wool);
    ASSERT_TRUE(barn->getPointsAnimation);
    EXPECT_EQ(barn->getPointsScore, 170);
    EXPECT_EQ(progress->Score, money + 170) << "paid once, by the side quest alone";
    EXPECT_EQ(side->dizeWorth, 170);
    barn->ReceivedObject(TItem::contents2Wool + 100);
    EXPECT_EQ(progress->Score, money + 170 + 370);
    EXPECT_EQ(side->dizeWorth, 170 + 370);
}

TEST_F(DeliveryTest, AShovelledFieldPlaysItsDigOnceAndALoadedOneDigsOnSilently) {
    auto dug = std::static_pointer_cast<TSoil>(Map().AddObject(13, 3, 4, 1));
    dug->playedDiggingSound = 0;  // as the shovel leaves it
    auto quiet = std::static_pointer_cast<TSoil>(Map().AddObject(13, 8, 4, 0));
    int firstDig = -1;
    for (int i = 0; i < 100; ++i) {
        Play();
        if (firstDig < 0 && Played("DIG") > 0) firstDig = i + 1;
    }
    // 1899 ms are 379.8 ticks; the sound comes once 26 % of them have passed.
    EXPECT_EQ(firstDig, 99);
    EXPECT_EQ(quiet->digAnim->admin->Active, 0);
    // Saved half-way, loaded: the dig goes on to its end without the sound.
    Play(100);
    auto record = plat::New<plat::Bank>();
    dug->Save(plat::OpenBankStream(record));
    auto loaded = std::static_pointer_cast<TSoil>(Map().AddObject(13, 12, 4, 0));
    loaded->Load(plat::OpenBankStream(record));
    ASSERT_EQ(loaded->digAnim->admin->Active, 1);
    Play(300);
    EXPECT_EQ(loaded->digAnim->admin->Active, 0);
    EXPECT_EQ(dug->digAnim->admin->Active, 0);
    EXPECT_EQ(Played("DIG"), 1);
}

// The heroine's side, against the real field, barn and carry bar: at a ripe field her
// wave waits for the crop's flight into the crate; at the barn the goods fly and she is
// free at once.
TEST_F(DeliveryTest, HerWaveWaitsForTheHarvestButNotForTheDelivery) {
    farm->map->collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
    farm->map->collisionMask->ClearPixels(TDizeMap::kMaskClear);
    TPlayer& hero = *farm->player;
    auto field = Field();
    Ripe(*field, 1);
    auto barn = Barn();
    Rest(0, TItem::contentsBox, TItem::contents2Empty);
    auto arrive = [&](const TMapObjectRef& obj) {
        hero.queue->AddNew(obj, int(obj->harvestX), int(obj->harvestY));
        const auto& item = hero.queue->items.front();
        hero.playerState = TPlayer::playerStateIdle;
        hero.readyForNewAction = 1;
        hero.sx = float(item->sx) - 2;
        hero.sy = float(item->sy) - 50;
        clock->Advance(5);
        hero.Logic();
    };
    arrive(field);
    ASSERT_EQ(hero.playerState, TPlayer::playerStateWaveWand);
    ASSERT_TRUE(field->effect);
    EXPECT_EQ(hero.waitForEffect, field->effect);
    EXPECT_EQ(Slot(0).itemState, TItem::itemStateWaitForIncomingObject);
    int ticks = 0;
    while (!hero.queue->items.empty() && ticks < 2000) {
        clock->Advance(5);
        Play();
        hero.Logic();
        ++ticks;
        if (field->effect->done == 0) {
            ASSERT_EQ(hero.queue->items.size(), 1u) << ticks;
        }
    }
    EXPECT_TRUE(hero.queue->items.empty());
    EXPECT_EQ(Slot(0).contents2, TItem::contents2Flower);
    EXPECT_EQ(Slot(0).itemState, TItem::itemStateInContainer);

    recShell->wanted = {TItem::contents2Flower};
    arrive(barn);
    EXPECT_EQ(hero.playerState, TPlayer::playerStateWaveWand);
    EXPECT_FALSE(hero.waitForEffect);
    EXPECT_EQ(Slot(0).goalObj, barn);
    EXPECT_EQ(barn->objState, TBarn::objStateWaitingForGoods);
    for (int i = 0; i < 1000 && recShell->delivered.empty(); ++i) Play();
    EXPECT_EQ(recShell->delivered, std::vector<int>{TItem::contents2Flower});
}

}  // namespace
}  // namespace deliverytest
