// The map objects' base, the factories of the crop field, the barn and the supply
// stands, the crop field's life and the barn's scoring, headless on a fake clock with
// the seeded generator. The running level, trophies and hints are recorders in the
// test shell; the carry bar is the empty one the play controller starts with.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "dize/objects/barn.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/objects.h"
#include "dize/objects/supply_stands.h"
#include "dize/player.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/game_text.h"
#include "studio/save_records.h"
#include "tests/dize/farm_fixture.h"
#include "tests/dize/object_pictures.h"
#include "tests/dize/recording_shell.h"

namespace farmtest {
namespace {

// A controller whose price list is a table.
class PricedFarm : public TFarmplay {
public:
    int GetScoreForItem(int product, int, int) override {
        const auto it = prices.find(product);
        return it == prices.end() ? 0 : it->second;
    }
    std::map<int, int> prices;
};

class ObjectsTest : public FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        recShell = std::make_shared<RecordingShell>(log);
        shell = recShell;
        TPlayShell::Current = shell;
        farm = Install(std::make_shared<PricedFarm>());
        // The pointer on the field; the hover tests set the tile under it.
        kmouse->x = 300;
        kmouse->y = 300;
        plat::SeedRnd(77);
        // Strips and stills the factories look up, one small picture each.
        for (const char* name : kFactoryPictures) {
            Register(name, 20, 40);
        }
    }
    TDizeMap& Map() { return *farm->map; }
    TSoilRef Field(int dig = 0) {
        return std::static_pointer_cast<TSoil>(Map().AddObject(13, 3, 4, dig));
    }
    static void Ticks(TMapObject& obj, int n) {
        for (int i = 0; i < n; ++i) obj.Logic();
    }
    struct Record {
        plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
        plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
        std::vector<std::uint8_t> Bytes() const {
            return {bank->Bytes().begin(), bank->Bytes().end()};
        }
        plat::Ref<plat::Stream> Reader() const { return plat::OpenBankStream(bank); }
    };
    static plat::Ref<plat::Stream> StreamOf(std::vector<std::uint8_t> bytes) {
        return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
    }
    std::shared_ptr<RecordingShell> recShell;
    std::shared_ptr<PricedFarm> farm;
};

TEST_F(ObjectsTest, FactoriesOfTheFieldBarnAndStands) {
    struct Want {
        int type;
        float sxAtOrigin;
        float masky, maskx;
        size_t anchors;
    };
    const Want table[] = {{1, 135, 25, 0, 19}, {9, 63, 13, 0, 10}, {10, 63, 10, 0, 9},
                          {13, 34, 0, 0, 0},   {12, 34, 0, 0, 0},  {17, 48, -4, 5, 10}};
    int n = 0;
    for (const Want& w : table) {
        const auto obj = Map().AddObject(w.type, 2, 3, 0);
        ASSERT_TRUE(obj) << w.type;
        EXPECT_EQ(obj->objType, w.type);
        EXPECT_EQ(obj->sx - 29 * 2, w.sxAtOrigin) << w.type;
        EXPECT_EQ(obj->masky, w.masky) << w.type;
        EXPECT_EQ(obj->maskx, w.maskx) << w.type;
        EXPECT_EQ(obj->AnchorPoints->Count(), w.anchors) << w.type;
        EXPECT_EQ(obj->key, plat::FromUtf8("000" + std::to_string(n++)));
    }
    const auto barn = std::static_pointer_cast<TBarn>(Map().mapObjects->ValueForKey(u"0000"));
    const auto first = barn->AnchorPoints->First();
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, -65);
    EXPECT_FALSE(Map().mapObjects->ValueForKey(u"0004")->GetNearestAnchor(0, 0));
    EXPECT_EQ(barn->harvestX, barn->sx - 115);
    EXPECT_EQ(barn->harvestY, barn->sy + 80);
    EXPECT_EQ(barn->ppy, barn->sy + 40);

    ASSERT_TRUE(barn->imgRoosterIdle && barn->animRoosterSwingFast && barn->imgDoors);
    EXPECT_EQ(barn->imgRoosterIdle->frames->size(), 82u);
    EXPECT_EQ(barn->imgRoosterIdle->length, 3000);
    EXPECT_EQ(barn->imgRoosterIdle->admin->Active, 1);
    const auto& swing = *barn->animRoosterSwingFast->frames;
    ASSERT_EQ(swing.size(), 262u);
    EXPECT_EQ(swing[260], 60);
    EXPECT_EQ(swing[261], 60);
    EXPECT_EQ(barn->animRoosterSwingFast->length, 2599);
    EXPECT_EQ(barn->animRoosterSwingFast->admin->Active, 0);
    EXPECT_EQ(barn->imgDoors->numFrames, 21);
    EXPECT_EQ(barn->imgDoors->frames->back(), 20);
    EXPECT_EQ(barn->imgDoors->length, 899);
    Map().AddObject(1, 10, 10, 0);
    const auto rooster = imdb->FindImage(u"objBarnAnimRooster1.png");
    EXPECT_EQ(rooster->modx, -29);
    EXPECT_EQ(rooster->mody, -70);
    const auto jar = std::static_pointer_cast<TMagicPowder>(Map().mapObjects->ValueForKey(u"0005"));
    EXPECT_EQ(jar->powderLevel, 10);
}

TEST_F(ObjectsTest, ANewFieldDigsOnlyWhenAsked) {
    const auto quiet = Field(0);
    ASSERT_TRUE(quiet->digAnim);
    EXPECT_EQ(quiet->digAnim->admin->Active, 0);
    const auto dug = Field(1);
    EXPECT_EQ(dug->digAnim->numFrames, 41);
    EXPECT_EQ(dug->digAnim->length, 1899);
    EXPECT_EQ(dug->digAnim->admin->Active, 1);
    EXPECT_EQ(dug->growth != nullptr, true);
    dug->playedDiggingSound = 0;
    // "dig" plays once the dig is a quarter through (ratio below 0.74).
    int ticks = 0;
    while (dug->playedDiggingSound == 0 && ticks < 400) {
        dug->Logic();
        ++ticks;
    }
    EXPECT_NEAR(dug->digAnim->admin->GetRatio(), 0.74, 0.01);
    Ticks(*dug, 400);
    EXPECT_EQ(dug->digAnim->admin->Active, 0);
}

TEST_F(ObjectsTest, HoverRules) {
    Map().AddObject(13, 4, 4, 0);
    const auto a = Map().mapObjects->ValueForKey(u"0000");
    Map().AddObject(13, 5, 4, 0);
    const auto b = Map().mapObjects->ValueForKey(u"0001");
    farm->mouseMapX = 5;
    farm->mouseMapY = 4;
    // Overlapping objects: the higher key ends the tick highlighted.
    EXPECT_EQ(a->IsMouseAboveThisObject(), 1);
    EXPECT_EQ(b->IsMouseAboveThisObject(), 1);
    EXPECT_EQ(farm->highlightedObject, b);
    // Outside the footprint's last tile.
    farm->highlightedObject = nullptr;
    farm->mouseMapX = 7;
    EXPECT_EQ(b->IsMouseAboveThisObject(), 0);
    EXPECT_FALSE(farm->highlightedObject);
    farm->mouseMapX = 6;
    // With the crops menu open the rectangle right of x 958 below y 411 takes no hover.
    struct MenuOpen : TestInterface {
        int ShowCropsMenu() override { return 1; }
    };
    TGameInterface::Current = std::make_shared<MenuOpen>();
    for (const auto& [x, y, hit] : std::vector<std::tuple<int, int, int>>{
             {959, 412, 0}, {958, 412, 1}, {959, 411, 1}, {1023, 767, 0}}) {
        kmouse->x = x;
        kmouse->y = y;
        EXPECT_EQ(b->IsMouseAboveThisObject(), hit) << x << "," << y;
    }
    TGameInterface::Current = gui;
    // Off the field, where the pointer tile stays the last one crossed, nothing is hovered:
    // on the field's edges and past them.
    for (const auto& [x, y, hit] : std::vector<std::tuple<int, int, int>>{{6, 19, 1},
                                                                          {1019, 719, 1},
                                                                          {5, 300, 0},
                                                                          {1020, 300, 0},
                                                                          {300, 18, 0},
                                                                          {300, 720, 0},
                                                                          {860, 745, 0}}) {
        kmouse->x = x;
        kmouse->y = y;
        farm->highlightedObject = nullptr;
        EXPECT_EQ(b->IsMouseAboveThisObject(), hit) << x << "," << y;
        EXPECT_EQ(farm->highlightedObject == b, hit == 1) << x << "," << y;
    }
    kmouse->x = 300;
    kmouse->y = 300;
    farm->mouseMapX = 5;
    // A sign under the pointer with a product waiting takes no highlight.
    struct Signed : TMapObject {
        int IsMouseAboveFinishedSupply() override { return 1; }
    };
    auto sign = std::make_shared<Signed>();
    sign->mx = 5;
    sign->my = 4;
    sign->finishedSupply = 1;
    farm->highlightedObject = nullptr;
    EXPECT_EQ(sign->IsMouseAboveThisObject(), 0);
    EXPECT_EQ(sign->mouseAboveFinishedSupply, 1);
    EXPECT_FALSE(farm->highlightedObject);
    sign->finishedSupply = 0;
    EXPECT_EQ(sign->IsMouseAboveThisObject(), 1);
    EXPECT_EQ(sign->mouseAboveFinishedSupply, 0);
    // In move mode the waiting cat is never highlighted.
    auto cat = std::make_shared<TMapObject>();
    cat->objType = TMapObject::objTypeCatObject;
    cat->mx = 5;
    cat->my = 4;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    EXPECT_EQ(cat->IsMouseAboveThisObject(), 0);
    farm->dizeState = TFarmplay::dizeStatePlaying;
    EXPECT_EQ(cat->IsMouseAboveThisObject(), 1);
}

TEST_F(ObjectsTest, PeacockHoverKeepsOrGivesBackTheHighlight) {
    auto field = Field();
    auto peacock = std::make_shared<TPeacock>();
    peacock->objType = TMapObject::objTypePeacock;
    peacock->mx = field->mx;
    peacock->my = field->my;
    farm->mouseMapX = static_cast<int>(field->mx);
    farm->mouseMapY = static_cast<int>(field->my);
    field->IsMouseAboveThisObject();
    EXPECT_EQ(peacock->IsMouseAboveThisObject(), 1);
    EXPECT_EQ(farm->highlightedObject, field);  // it does not need water
    peacock->animalState = TPeacock::animalStateNeedWater;
    EXPECT_EQ(peacock->IsMouseAboveThisObject(), 1);
    EXPECT_EQ(farm->highlightedObject, peacock);
    // A peacock holding the highlight keeps it from a later object on its tile.
    EXPECT_EQ(field->IsMouseAboveThisObject(), 0);
    EXPECT_EQ(farm->highlightedObject, peacock);
    // With the delete pointer any peacock is highlighted.
    farm->player = std::make_shared<TPlayer>();
    farm->player->isShowingDeletePointer = 1;
    peacock->animalState = 0;
    farm->highlightedObject = field;
    peacock->IsMouseAboveThisObject();
    EXPECT_EQ(farm->highlightedObject, peacock);
}

TEST_F(ObjectsTest, MovedObjectRetargetsQueueAndLoadRecomputesPlacement) {
    auto field = Field();
    auto item = std::make_shared<QMQueueItem>();
    field->AddNewQueueReference(item);
    field->SetPreviousPositions();
    field->sx += 58;
    field->sy += 27;
    field->UpdateMovement();
    EXPECT_EQ(item->sx, static_cast<int>(field->sx + 15));
    EXPECT_EQ(item->sy, static_cast<int>(field->sy + 40));
    field->RemoveQueueReference(nullptr);
    field->RemoveQueueReference(item);
    EXPECT_TRUE(field->activeQueueItems.empty());
    field->RestorePreviousPosition();
    EXPECT_EQ(field->sx, field->prevsx);

    // A record with wrong derived values: loading runs the placement update after it.
    Record record;
    field->harvestX = 1;
    field->ppy = 2;
    field->Save(record.stream);
    auto loaded = std::static_pointer_cast<TSoil>(Map().AddObject(13, 0, 0, 0));
    loaded->Load(record.Reader());
    loaded->UpdateMovement();
    EXPECT_EQ(loaded->harvestX, loaded->sx + 15);
    EXPECT_EQ(loaded->ppy, loaded->sy + 15);
    EXPECT_FALSE(loaded->effect);
    EXPECT_FALSE(loaded->plankAnimation);
}

TEST_F(ObjectsTest, SignFlashRepeatsEvery22Seconds) {
    TMapObject obj;
    obj.StartPlankAnimation();
    auto& flash = *obj.plankAnimation;
    // 100 + 100 + 4200 ticks of 5 ms.
    for (int i = 0; i < 100; ++i) obj.LogicAnimations();
    EXPECT_EQ(flash.CurrentPhase, 1);
    for (int i = 0; i < 100; ++i) obj.LogicAnimations();
    EXPECT_EQ(flash.CurrentPhase, 2);
    for (int i = 0; i < 4200; ++i) obj.LogicAnimations();
    EXPECT_EQ(flash.CurrentPhase, 0);
    EXPECT_EQ(flash.Active, 1);
    for (int i = 0; i < 150; ++i) obj.LogicAnimations();
    EXPECT_EQ(flash.CurrentPhase, 1);
    obj.StartPlankAnimation();
    EXPECT_EQ(obj.plankAnimation->CurrentPhase, 0);
}

TEST_F(ObjectsTest, NearestAnchorTakesTheFirstOfEquals) {
    TMapObject obj;
    obj.sx = 100;
    obj.sy = 100;
    obj.AnchorPoints->AddLast(TVector::Create(-10, 0));
    obj.AnchorPoints->AddLast(TVector::Create(10, 0));
    obj.AnchorPoints->AddLast(TVector::Create(0, 30));
    EXPECT_EQ(obj.GetNearestAnchor(100, 100)->Value()->x, -10);
    EXPECT_EQ(obj.GetNearestAnchor(108, 100)->Value()->x, 10);
    EXPECT_EQ(obj.GetNearestAnchor(100, 125)->Value()->y, 30);
}

TEST_F(ObjectsTest, GrowthLivesAndWaterRanges) {
    auto field = Field();
    struct Mode {
        int gameType, chapter, level, month;
        int lo, hi;
    };
    for (const Mode& m : {Mode{2, 3, 2, 1, 9599, 14400}, Mode{0, 1, 1, 1, 6000, 9000},
                          Mode{1, 1, 1, 1, 6000, 9000}, Mode{3, 1, 1, 5, 13438, 20160}}) {
        gameType = m.gameType;
        progress->CurrentChapter = m.chapter;
        progress->CurrentLevel = m.level;
        progress->currentMonth = m.month;
        int lo = 1 << 30, hi = 0;
        for (int i = 0; i < 4000; ++i) {
            const int t = field->GetGrowthTime(1);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        EXPECT_GE(lo, m.lo);
        EXPECT_LE(hi, m.hi);
        EXPECT_LT(lo, m.lo + 100) << m.gameType;
        EXPECT_GT(hi, m.hi - 100) << m.gameType;
    }
    int lo = 99, hi = 0, wlo = 1 << 30, whi = 0;
    for (int i = 0; i < 4000; ++i) {
        lo = std::min(lo, field->GetLifeCount(1));
        hi = std::max(hi, field->GetLifeCount(1));
        wlo = std::min(wlo, field->GetWaterLevelLength(1));
        whi = std::max(whi, field->GetWaterLevelLength(1));
    }
    EXPECT_EQ(lo, 9);
    EXPECT_EQ(hi, 16);
    EXPECT_GE(wlo, 62399);
    EXPECT_LE(whi, 249600);
}

TEST_F(ObjectsTest, DryingStopsGrowthThenWithers) {
    gameType = 2;
    progress->soilNeedWater = 1;
    auto field = Field();
    field->SetPlant(1, 1);
    field->Logic();  // makes the water level
    ASSERT_TRUE(field->waterLevel);
    // Just under 0.3 of the water left: no growth, the thirsty sign asks for its hint.
    field->waterLevel->Counter = field->waterLevel->Length[0] * 0.29f;
    const float before = field->growth->Counter;
    field->Logic();
    EXPECT_EQ(field->growth->Counter, before);
    field->Draw();
    EXPECT_EQ(recShell->events, std::vector<int>{TSoil::CHECK_SOIL_THIRSTY});
    field->waterLevel->Counter = 1;
    field->Logic();
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    EXPECT_EQ(field->plant, 0);
    EXPECT_EQ(field->previousPlant, 1);
    EXPECT_EQ(recShell->events.back(), TSoil::CHECK_SOIL_DRIEDUP);
    EXPECT_EQ(field->ppy, field->sy - 15);
    // Watering a withered field plays the splash, shows no puddle and changes nothing.
    field->ReceivedObject(103);
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    // The plants spell brings it back ripe with its base lives.
    field->GrowPlantFullyUp();
    EXPECT_EQ(field->plant, 1);
    EXPECT_EQ(field->objState, 0);
    EXPECT_EQ(field->life, 13);
    EXPECT_EQ(field->growth->GetRatio(), 1.0f);
}

TEST_F(ObjectsTest, BeforeWateringIsRequiredNothingDries) {
    gameType = 1;
    progress->soilNeedWater = 0;
    auto field = Field();
    field->SetPlant(1, 1);
    Ticks(*field, 4000);
    EXPECT_EQ(field->waterLevel->GetRatio(), 1.0f);
    EXPECT_EQ(field->growth->GetRatio(), 1.0f);
    field->Draw();
    EXPECT_TRUE(recShell->events.empty());
}

TEST_F(ObjectsTest, WateringLastsThreeSecondsAndLastLifeWithers) {
    gameType = 2;
    progress->soilNeedWater = 1;
    auto field = Field();
    field->SetPlant(3, 1);
    field->ReceivedObject(103);
    EXPECT_EQ(field->objState, TSoil::objStateBeingWatered);
    Ticks(*field, 599);
    EXPECT_EQ(field->objState, TSoil::objStateBeingWatered);
    Ticks(*field, 2);
    EXPECT_EQ(field->objState, 0);
    field->life = 1;
    field->SetPlant(3, 2);
    EXPECT_EQ(field->objState, TSoil::objStateWithered);
    EXPECT_EQ(recShell->events.back(), TSoil::CHECK_SOIL_NOMORELIVES);
}

TEST_F(ObjectsTest, SowingTakesTwoSecondsAndResumesAfterLoading) {
    auto field = Field();
    EXPECT_EQ(field->GetAppropriatePlayerAction(1), 6);
    field->AddSpecial(5);
    EXPECT_EQ(field->GetAppropriatePlayerAction(1), 0);
    ASSERT_TRUE(field->sowAnim);
    Ticks(*field, 200);
    Record record;
    field->Save(record.stream);
    auto loaded = std::static_pointer_cast<TSoil>(Map().AddObject(13, 0, 0, 0));
    loaded->Load(record.Reader());
    ASSERT_TRUE(loaded->sowAnim);
    Ticks(*loaded, 199);
    EXPECT_TRUE(loaded->sowAnim);
    Ticks(*loaded, 2);
    EXPECT_FALSE(loaded->sowAnim);
    EXPECT_EQ(loaded->plant, 5);
    EXPECT_GE(loaded->life, 4);
}

TEST_F(ObjectsTest, FieldRecordsByteForByteAndDamage) {
    auto field = Field();
    Record record;
    field->Save(record.stream);
    const auto bytes = record.Bytes();
    // 36 common, plant, growth 40, harvest stage, container, two absent timers,
    // previous plant, life, dig flag and timer 40, two flags, cloud flag.
    ASSERT_EQ(bytes.size(), 36u + 4 + 40 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 40 + 4 + 4 + 4);
    auto intAt = [&](size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(intAt(36 + 4 + 40), 0);       // harvest stage
    EXPECT_EQ(intAt(36 + 4 + 40 + 4), -1);  // associated container
    EXPECT_EQ(intAt(36 + 4 + 40 + 8), 0);   // no watering timer
    EXPECT_EQ(intAt(36 + 4 + 40 + 24), 1);  // a dig animation
    // Saved, loaded and saved again: the same bytes.
    auto loaded = std::static_pointer_cast<TSoil>(Map().AddObject(13, 0, 0, 0));
    loaded->Load(record.Reader());
    Record again;
    loaded->Save(again.stream);
    EXPECT_EQ(again.Bytes(), bytes);

    struct Damage {
        const char* what;
        size_t at;
        std::int32_t value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::int32_t nanBits;
    std::memcpy(&nanBits, &nan, 4);
    const float far = 1.2e12f;
    std::int32_t farBits;
    std::memcpy(&farBits, &far, 4);
    for (const Damage& d :
         {Damage{"plant 7", 36, 7}, Damage{"finishedSupply 2", 32, 2}, Damage{"state 5", 28, 5},
          Damage{"dig flag 2", 36 + 4 + 40 + 24, 2}, Damage{"NaN sx", 0, nanBits},
          Damage{"sx off any farm", 0, farBits}, Damage{"depth off any farm", 24, farBits},
          // Two fields play never changes, and the harvests left.
          Damage{"harvest stage 1", 36 + 4 + 40, 1}, Damage{"container 0", 36 + 4 + 40 + 4, 0},
          Damage{"life 18", 36 + 4 + 40 + 20, 18}, Damage{"life -2", 36 + 4 + 40 + 20, -2}}) {
        auto broken = bytes;
        std::memcpy(broken.data() + d.at, &d.value, 4);
        auto in = StreamOf(broken);
        auto target = std::static_pointer_cast<TSoil>(Map().AddObject(13, 0, 0, 0));
        EXPECT_THROW(target->Load(in), DamagedRecordError) << d.what;
    }
}

TEST_F(ObjectsTest, BarnRecordHoldsStateZeroAndTheRooster) {
    auto barn = std::static_pointer_cast<TBarn>(Map().AddObject(1, 0, 0, 0));
    barn->objState = TBarn::objStateWaitingForGoods;
    Record record;
    barn->Save(record.stream);
    const auto bytes = record.Bytes();
    ASSERT_EQ(bytes.size(), 76u);
    std::int32_t state;
    std::memcpy(&state, bytes.data() + 28, 4);
    EXPECT_EQ(state, 0);
    // The rooster's single phase: 3000 ms as 600 ticks.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x16, 0x44}));
    auto broken = bytes;
    broken[28] = 2;
    auto in = StreamOf(broken);
    EXPECT_THROW(std::static_pointer_cast<TBarn>(Map().AddObject(1, 0, 0, 0))->Load(in),
                 DamagedRecordError);
}

class ComboInterface : public TestInterface {
public:
    int CreateComboParticle(float x, float y, int amount) override {
        combos.push_back(amount);
        return 0;
    }
    std::vector<int> combos;
};

TEST_F(ObjectsTest, BarnCombosPointsAndPay) {
    auto combo = std::make_shared<ComboInterface>();
    TGameInterface::Current = combo;
    auto barn = std::static_pointer_cast<TBarn>(Map().AddObject(1, 0, 0, 0));
    farm->prices = {{7, 130}, {8, 200}, {9, 50}};
    recShell->wanted = {7, 8};
    const int money = progress->Score;
    for (int i = 0; i < 3; ++i) barn->ReceivedObject(7);
    EXPECT_EQ(combo->combos, std::vector<int>{50});
    EXPECT_EQ(barn->getPointsScore, 390);
    EXPECT_EQ(progress->Score, money + 390);
    barn->ReceivedObject(7);
    EXPECT_EQ(barn->LastReceivedCount, 1);
    // Egg, flower, egg, egg: no combo.
    combo->combos.clear();
    for (int product : {9, 1, 9, 9}) barn->ReceivedObject(product);
    EXPECT_TRUE(combo->combos.empty());
    // An unwanted good earns nothing and is still handed on.
    const int before = progress->Score;
    barn->getPointsAnimation.reset();
    barn->getPointsScore = 0;
    barn->ReceivedObject(9);
    EXPECT_EQ(progress->Score, before);
    EXPECT_FALSE(barn->getPointsAnimation);
    EXPECT_EQ(recShell->delivered.back(), 9);
    // 130 then 200 within a second: 130, then 330 rising again from the barn.
    barn->ReceivedObject(7);
    EXPECT_EQ(barn->getPointsScore, 130);
    Ticks(*barn, 100);
    barn->ReceivedObject(8);
    EXPECT_EQ(barn->getPointsScore, 330);
    EXPECT_EQ(progress->Score, before + 330);
    Ticks(*barn, 199);
    EXPECT_TRUE(barn->getPointsAnimation);
    Ticks(*barn, 3);
    EXPECT_FALSE(barn->getPointsAnimation);
    EXPECT_EQ(barn->getPointsScore, 0);
    // A complete order stops the doors and the swing.
    barn->StartRoosterSwinging();
    recShell->ordersDone = 1;
    barn->ReceivedObject(7);
    EXPECT_EQ(barn->animRoosterSwingFast->admin->Active, 0);
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

TEST_F(ObjectsTest, DisplayNamesByTypeAndPlant) {
    const auto before = GameText;
    GameText = std::make_shared<QMGameText>();
    GameText->ReadText(
        u"[TEXT]\nName Barn\nBarn\n[TEXT]\nName Soil\nEmpty field\n"
        u"[TEXT]\nName Corn\nCorn field\n");
    auto barn = Map().AddObject(1, 0, 0, 0);
    auto field = Field();
    EXPECT_EQ(barn->GetObjectName(), u"Barn");
    EXPECT_EQ(field->GetObjectName(), u"Empty field");
    field->plant = 4;
    EXPECT_EQ(field->GetObjectName(), u"Corn field");
    field->plant = 9;
    EXPECT_EQ(field->GetObjectName(), u"");
    TMapObject cat;
    cat.objType = TMapObject::objTypeCatObject;
    EXPECT_EQ(cat.GetObjectName(), u"");
    GameText = before;
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

// Fields played with the seeded generator (sowing, watering, a rodent swept out by a
// broom, the plants spell, a cloud linked), saved at random ticks: each loads and saves
// back the same.
TEST_F(ObjectsTest, SeededPlaySavesBackIdentical) {
    gameType = 2;
    progress->soilNeedWater = 1;
    plat::Random dice(2024);
    Register("magicCloudIdle.png", 40, 40);
    auto field = Field(1);
    auto barn = Map().AddObject(1, 10, 2, 0);
    Map().AddObject(15, field->mx, field->my, 0);
    field->UpdateMovement();
    ASSERT_TRUE(field->associatedCloud.lock());
    auto rodent = std::make_shared<TRodent>();
    rodent->rodentState = TRodent::rodentStateIdle;
    for (int round = 0; round < 40; ++round) {
        switch (dice.Rand(0, 5)) {
            case 3:
                // A rodent settles and a broom lands on it.
                field->rodent = rodent;
                field->ReceivedObject(104);
                break;
            case 0:
                field->AddSpecial(dice.Rand(1, 6));
                break;
            case 1:
                field->ReceivedObject(103);
                break;
            case 2:
                field->GrowPlantFullyUp();
                break;
            default:
                break;
        }
        const int ticks = dice.Rand(1, 900);
        for (int i = 0; i < ticks; ++i) {
            field->Logic();
            barn->Logic();
        }
        for (const TMapObjectRef& obj : {TMapObjectRef(field), barn}) {
            Record first;
            obj->Save(first.stream);
            auto copy = Map().AddObject(obj->objType, 0, 0, 0);
            copy->Load(first.Reader());
            copy->UpdateMovement();
            Record second;
            copy->Save(second.stream);
            EXPECT_EQ(second.Bytes(), first.Bytes())
                << "round " << round << " type " << obj->objType;
            Map().RemoveObject(copy);
        }
    }
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

// A carry bar that only answers what it holds at rest.
class HeldBar : public TContainer {
public:
    int HasBoxWithContents(int query) override { return holds.count(query) ? 1 : 0; }
    int GetEmptyBox() override { return emptyCrate; }
    std::set<int> holds;
    int emptyCrate = -1;
};

TEST_F(ObjectsTest, WhatTheHeroineDoesAtAFieldAndTheBarn) {
    auto bar = std::make_shared<HeldBar>();
    farm->container = bar;
    auto field = Field();
    auto barn = Map().AddObject(1, 10, 2, 0);
    auto rodent = std::make_shared<TRodent>();
    field->SetPlant(2, 1);
    field->growth->Counter = field->growth->Length[0];  // ripe
    struct Case {
        const char* what;
        std::set<int> holds;
        int emptyCrate;
        bool rodentIn;
        int mode, want;
    };
    for (const Case& c : {Case{"ripe with water: water first", {10}, 1, false, 0, 10},
                          Case{"ripe with a crate", {}, 1, false, 0, 7},
                          Case{"ripe without a crate", {}, -1, false, 0, 0},
                          Case{"rodent and a broom", {11, 10}, 1, true, 0, 13},
                          Case{"rodent without a broom", {10}, 1, true, 0, 0},
                          Case{"sowing on a planted field", {}, -1, false, 1, 0}}) {
        bar->holds = c.holds;
        bar->emptyCrate = c.emptyCrate;
        field->rodent = c.rodentIn ? rodent : nullptr;
        EXPECT_EQ(field->GetAppropriatePlayerAction(c.mode), c.want) << c.what;
    }
    bar->holds = {};
    EXPECT_EQ(barn->GetAppropriatePlayerAction(0), 0);
    bar->holds = {0};
    EXPECT_EQ(barn->GetAppropriatePlayerAction(0), 7);
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

// A record written out by hand, little-endian.
class Bytes {
public:
    Bytes& I(std::int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t((std::uint32_t(v) >> (8 * i)) & 255u));
        return *this;
    }
    Bytes& F(float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return I(bits);
    }
    Bytes& C(const char* text) {
        for (; *text; ++text) b.push_back(std::uint8_t(*text));
        return *this;
    }
    // A timer's record: presence, Active, Counter, CurrentPhase, Cycle, Finished,
    // LeaveActive, Reverse, the phase count and the lengths (in ticks of 5 ms).
    Bytes& Timer(int active, float counter, int cycle, int finished, int leaveActive, int reverse,
                 float length) {
        I(1).I(active).F(counter).I(0).I(cycle).I(finished).I(leaveActive).I(reverse);
        return I(1).F(length);
    }
    Bytes& NoTimer() { return I(0); }
    // The common record of a field at tile (3, 4) of 20 x 40 pictures.
    Bytes& FieldCommon(int state, float ppy) {
        F(121).F(160).F(3).F(4).F(136).F(200).F(ppy);
        return I(state).I(0);
    }
    std::vector<std::uint8_t> b;
};

class FieldRecords : public ObjectsTest {
protected:
    std::vector<std::uint8_t> Saved(TMapObject& obj) {
        Record record;
        obj.Save(record.stream);
        return record.Bytes();
    }
    // The growth timer of a field that has never been sown: no length, at its end.
    static Bytes& Unsown(Bytes& out) { return out.Timer(1, 0, 0, 0, 1, 1, 0); }
    // A dig animation that never ran, or that has run out.
    static Bytes& IdleDig(Bytes& out) { return out.I(1).Timer(0, 0, 0, 0, 0, 0, 379.8f); }
    // Loads the bytes into a fresh field and saves it again.
    std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& bytes) {
        auto copy = std::static_pointer_cast<TSoil>(Map().AddObject(13, 3, 4, 0));
        copy->Load(StreamOf(bytes));
        copy->UpdateMovement();
        auto again = Saved(*copy);
        Map().RemoveObject(copy);
        return again;
    }
};

TEST_F(FieldRecords, ANewField) {
    auto field = Field(0);
    Bytes want;
    want.FieldCommon(0, 175).I(0);
    Unsown(want).I(0).I(-1).NoTimer().NoTimer().I(0).I(0);
    IdleDig(want).I(0).I(0).I(0);
    EXPECT_EQ(Saved(*field), want.b);
    EXPECT_EQ(RoundTrip(want.b), want.b);
}

TEST_F(FieldRecords, AWateredField) {
    auto field = Field(0);
    field->ReceivedObject(103);
    Ticks(*field, 100);
    Bytes want;
    want.FieldCommon(TSoil::objStateBeingWatered, 175).I(0);
    Unsown(want).I(0).I(-1);
    want.Timer(1, 500, 0, 0, 0, 0, 600);  // the watering, a sixth gone
    want.Timer(1, 0, 0, 0, 0, 0, 0);      // the water level of an empty field
    want.I(0).I(0);
    IdleDig(want).I(0).I(0).I(0);
    EXPECT_EQ(Saved(*field), want.b);
    EXPECT_EQ(RoundTrip(want.b), want.b);
}

TEST_F(FieldRecords, AFieldBeingSown) {
    gameType = 2;
    auto field = Field(0);
    field->AddSpecial(5);
    Ticks(*field, 100);
    // The water level drawn for strawberries on the first tick, in ticks.
    ASSERT_TRUE(field->waterLevel);
    const float water = field->waterLevel->Length[0];
    EXPECT_GE(water, 115199 / 5.0f);
    EXPECT_LE(water, 460800 / 5.0f);
    Bytes want;
    want.FieldCommon(0, 175).I(5);
    // The old growth timer kept until the crop starts, run to its end by the ticks.
    want.Timer(1, 0, 0, 1, 1, 1, 0).I(0).I(-1).NoTimer();
    want.Timer(1, water, 0, 0, 0, 0, water);  // full: nothing dries while sowing
    want.I(5).I(0);
    IdleDig(want).I(1).Timer(1, 300, 0, 0, 0, 0, 400).I(0).I(0);
    EXPECT_EQ(Saved(*field), want.b);
    EXPECT_EQ(RoundTrip(want.b), want.b);
}

TEST_F(FieldRecords, AFieldBeingSwept) {
    auto field = Field(0);
    auto rodent = std::make_shared<TRodent>();
    rodent->rodentState = TRodent::rodentStateIdle;
    field->rodent = rodent;
    field->ReceivedObject(104);
    Ticks(*field, 40);
    Bytes want;
    want.FieldCommon(0, 175).I(0);
    Unsown(want).I(0).I(-1).NoTimer();
    want.Timer(1, 0, 0, 0, 0, 0, 0).I(0).I(0);
    IdleDig(want).I(0).I(1).Timer(1, 200, 0, 0, 0, 0, 240).I(0);
    EXPECT_EQ(Saved(*field), want.b);
    EXPECT_EQ(RoundTrip(want.b), want.b);
}

TEST_F(FieldRecords, AFieldWithItsCloudSavesTheCloudsKey) {
    Register("magicCloudIdle.png", 40, 40);
    auto field = Field(0);
    const auto cloud = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 3, 4, 0));
    ASSERT_EQ(cloud->key, u"0001");
    field->UpdateMovement();
    ASSERT_EQ(field->associatedCloud.lock(), cloud);
    EXPECT_EQ(cloud->associatedSoil.lock(), field);
    Bytes want;
    want.FieldCommon(0, 175).I(0);
    Unsown(want).I(0).I(-1).NoTimer().NoTimer().I(0).I(0);
    IdleDig(want).I(0).I(0).I(1).C("0001");
    EXPECT_EQ(Saved(*field), want.b);

    // Loading links the field to the cloud under the key; the cloud's side is left.
    auto copy = std::static_pointer_cast<TSoil>(Map().AddObject(13, 6, 6, 0));
    copy->Load(StreamOf(want.b));
    EXPECT_EQ(copy->associatedCloud.lock(), cloud);
    EXPECT_EQ(cloud->associatedSoil.lock(), field);
    // A key that names no cloud (here the field itself) loads unlinked; one that is not
    // four digits is a damaged record.
    auto notCloud = want.b;
    std::memcpy(notCloud.data() + notCloud.size() - 4, "0000", 4);
    copy->Load(StreamOf(notCloud));
    EXPECT_FALSE(copy->associatedCloud.lock());
    auto letters = want.b;
    std::memcpy(letters.data() + letters.size() - 4, "00a1", 4);
    EXPECT_THROW(copy->Load(StreamOf(letters)), DamagedRecordError);
    // Once the cloud has left the farm the link is saved as none.
    Map().RemoveObject(cloud);
    const auto saved = Saved(*field);
    Bytes none;
    none.FieldCommon(0, 175).I(0);
    Unsown(none).I(0).I(-1).NoTimer().NoTimer().I(0).I(0);
    IdleDig(none).I(0).I(0).I(0);
    EXPECT_EQ(saved, none.b);
}

}  // namespace
}  // namespace farmtest
