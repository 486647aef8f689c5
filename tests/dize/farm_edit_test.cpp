// Reshaping the farm: the heroine's pointer modes and how they exclude one another, the
// shovel's rule and its dig, sowing from the bag, delete mode with its refund, taking
// an object off the farm (and the heroine's targets at it), and move mode with its
// put-down, purchase, abort and choice window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dize/game_progress.h"
#include "dize/objects/cat.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "platform/io/data_path.h"
#include "tests/dize/heroine_fixture.h"
#include "tests/support/temp_home.h"

namespace farmtest {
namespace {

// The pointer that notes the pictures loaded by name.
class RecordingPointer : public TMousePointer {
public:
    std::vector<std::string> loads;
    int Load(const String& name) override {
        loads.push_back(plat::ToUtf8(name));
        return 0;
    }
};

// The spell admin that notes each cast.
class RecordingMagic : public TMagicAdmin {
public:
    int casts = 0;
    int StartNewSpell() override { return ++casts; }
};

// A shell that notes the hints raised.
class HintShell : public TestShell {
public:
    using TestShell::TestShell;
    std::vector<int> hints;
    int StartEvent(int n) override {
        hints.push_back(n);
        return 0;
    }
};

// A peacock that notes that it was put down.
class RecordingPeacock : public TPeacock {
public:
    int moved = 0;
    int HasBeenMoved() override { return ++moved; }
};

class FarmEditTest : public HeroineTest {
protected:
    void SetUp() override {
        HeroineTest::SetUp();
        pointer = std::make_shared<RecordingPointer>();
        Game->Mouse = pointer;
        magic = std::make_shared<RecordingMagic>();
        farm->magic = magic;
        hints = std::make_shared<HintShell>(log);
        hints->farm = farm;
        shell = hints;
        TPlayShell::Current = hints;
        StandAt(100, 700);
        progress->numCrops = {0, 15, 15, 15, 15, 15, 15};
        // The windows' buttons, 150 x 54 as the game's.
        Game->MenuPath = plat::FromUtf8(menus.path().string() + "/");
        for (const char* b : {"yes", "yesmo", "no", "nomo", "cancel", "cancelmo"}) {
            auto picture = plat::CreatePixmap(150, 54);
            ASSERT_TRUE(plat::SavePixmapPNG(
                picture, plat::LowerForData(Game->MenuPath + plat::FromUtf8(b) + u".png")));
        }
    }
    void TearDown() override {
        std::fill(KeyStates.begin(), KeyStates.end(), 0);
        std::fill(Keys.begin(), Keys.end(), 0);
        HeroineTest::TearDown();
    }
    void PointAt(int x, int y) {
        kmouse->x = x;
        kmouse->y = y;
    }
    void Left(int x, int y) {
        PointAt(x, y);
        states->hasJustMadeSelection = 0;
        kmouse->MBL = 1;
        kmouse->MBR = 0;
        farm->CheckMouseClick();
        kmouse->MBL = 0;
    }
    void Right() {
        states->hasJustMadeSelection = 0;
        kmouse->MBL = 0;
        kmouse->MBR = 1;
        farm->CheckMouseClick();
        kmouse->MBR = 0;
    }
    // A crop field whose digging runs.
    std::shared_ptr<TSoil> DiggingField(float mx, float my) {
        auto soil = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, mx, my, 2, 2);
        Register("animDigging1.png", 40, 40);
        soil->digAnim = imdb->FindImage(u"animDigging1.png")->AddAnimation(nullptr, 4, 1.9f, 1);
        soil->digAnim->admin->Start();
        return soil;
    }
    int Money() const { return progress->Score; }
    int HeldMx() const { return static_cast<int>(farm->movedObject->objectReference->mx); }
    int HeldMy() const { return static_cast<int>(farm->movedObject->objectReference->my); }

    std::shared_ptr<RecordingPointer> pointer;
    std::shared_ptr<RecordingMagic> magic;
    std::shared_ptr<HintShell> hints;
    bwdtest::TempFolder menus{"bwd-farm-edit-"};
};

// --- Pointer modes.

TEST_F(FarmEditTest, PointerModesAsOneTable) {
    const auto strawberry = Register("pointerStrawberry", 48, 48);
    Register("pointerWheat", 48, 48);
    hero->ToggleSowing(3);
    EXPECT_EQ(hero->isShowingPlantPointer, 3);
    hero->ToggleSowing(3);
    EXPECT_EQ(hero->isShowingPlantPointer, 0) << "the same seed twice disarms it";
    hero->ToggleSowing(3);
    hero->ToggleSowing(5);
    EXPECT_EQ(hero->isShowingPlantPointer, 5);
    EXPECT_EQ(Game->Mouse->Image, strawberry->image->image);
    // A seed outside 1-6 keeps the picture; 0 with none armed still loads "pointer".
    hero->ToggleSowing(7);
    EXPECT_EQ(Game->Mouse->Image, strawberry->image->image);
    hero->isShowingPlantPointer = 0;
    pointer->loads.clear();
    hero->ToggleSowing(0);
    EXPECT_EQ(pointer->loads, std::vector<std::string>{"pointer"});

    // A seed ends the shovel, delete and moving modes and closes the shop.
    hero->isShowingDigPointer = 1;
    hero->isShowingDeletePointer = 1;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    log.clear();
    hero->ToggleSowing(1);
    EXPECT_EQ(hero->isShowingDigPointer, 0);
    EXPECT_EQ(hero->isShowingDeletePointer, 0);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(log, Log{"shop.Hide"});

    // The plants spell casts at once; the cloud spell short of points changes nothing.
    magic->spellPoints = 1.0f;
    pointer->loads.clear();
    EXPECT_EQ(hero->SpellModeTurnOn(2), 1);
    EXPECT_EQ(magic->casts, 1);
    EXPECT_EQ(hero->isShowingSpellPointer, 0);
    EXPECT_TRUE(pointer->loads.empty());
    magic->spellPoints = 0.1f;
    magic->activeSpell = 0;
    EXPECT_EQ(hero->SpellModeTurnOn(4), 0);
    EXPECT_EQ(magic->activeSpell, 0);
    EXPECT_EQ(hero->isShowingSpellPointer, 0);
    magic->spellPoints = 1.0f;
    EXPECT_EQ(hero->SpellModeTurnOn(4), 1);
    EXPECT_EQ(pointer->loads.back(), "pointerMagic");
    // Turning the pointer off while the spell is cast keeps the spell.
    magic->readyForNewSpell = 0;
    hero->SpellModeTurnOff();
    EXPECT_EQ(magic->activeSpell, 4);
    EXPECT_EQ(hero->isShowingSpellPointer, 0);
    magic->readyForNewSpell = 1;
    hero->SpellModeTurnOff();
    EXPECT_EQ(magic->activeSpell, 0);

    // Delete off without delete on keeps the mode but always reloads the pointer.
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    pointer->loads.clear();
    hero->TurnOffDeleteMode();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(pointer->loads, std::vector<std::string>{"pointer"});
    hero->TurnOnDeleteMode();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateDeleteItem);
    hero->TurnOffDeleteMode();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(FarmEditTest, WhereTheShovelCanDig) {
    // (x - 19) / 29 and (y - 38) / 27: the point (100, 200) covers tiles 2-3, 6-7.
    EXPECT_EQ(hero->CanDigAtLocation(5, 200), 0);
    EXPECT_EQ(hero->CanDigAtLocation(100, 720), 0);
    EXPECT_EQ(hero->CanDigAtLocation(100, 200), 1);
    auto well = Object(TMapObject::objTypeWell, 3, 7, 2, 2);
    EXPECT_EQ(hero->CanDigAtLocation(100, 200), 0);
    farm->map->RemoveObject(well);
    auto digging = DiggingField(3, 7);
    EXPECT_EQ(hero->CanDigAtLocation(100, 200), 1) << "a field still being dug gives way";
    digging->digAnim->admin->Active = 0;
    EXPECT_EQ(hero->CanDigAtLocation(100, 200), 0);
}

// --- Digging and sowing.

TEST_F(FarmEditTest, DiggingPlacesTheFieldAndNothingBlocksItUnnoticed) {
    hero->isShowingDigPointer = 1;
    Left(100, 45);
    EXPECT_EQ(farm->map->mapObjects->Count(), 0u) << "nothing at y 45 or less";
    const struct {
        int x, y, mx, my;
    } cases[] = {{100, 200, 2, 6}, {100, 50, 2, 1}, {100, 715, 2, 24}, {1015, 300, 33, 9}};
    for (const auto& c : cases) {
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        Left(c.x, c.y);
        const auto objects = farm->map->StoreSnapshot();
        ASSERT_EQ(objects.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(objects[0]->objType, TMapObject::objTypeSoil);
        EXPECT_EQ(static_cast<int>(objects[0]->mx), c.mx) << c.x << "," << c.y;
        EXPECT_EQ(static_cast<int>(objects[0]->my), c.my) << c.x << "," << c.y;
    }
    // Anything on one of the four tiles blocks, the objects left out of the walk mask too.
    for (int type : {TMapObject::objTypeFeather, TMapObject::objTypeMagicCloud,
                     TMapObject::objTypeCatObject, TMapObject::objTypeWell}) {
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        Object(type, 3, 7, 1, 1);
        Left(100, 200);
        EXPECT_EQ(farm->map->mapObjects->Count(), 1u) << type;
    }
    // The dig leaves the walk mask as it was.
    farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    farm->map->collisionMask->WritePixel(10, 10, TDizeMap::kMaskBlocked);
    Left(300, 300);
    EXPECT_EQ(farm->map->collisionMask->ReadPixel(10, 10), TDizeMap::kMaskBlocked);
}

TEST_F(FarmEditTest, SowingTakesASeedOnceAndTheEmptyBagSendsHerThere) {
    for (const char* s :
         {"animSowing1.png", "animSowing2.png", "animSowing3.png", "animSowing4.png"})
        Register(s, 40, 40);
    auto soil = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 10, 10, 2, 2);
    const int x = static_cast<int>(soil->sx), y = static_cast<int>(soil->sy) - 20;
    hero->isShowingPlantPointer = 1;
    progress->numCrops[1] = 1;
    Left(x, y);
    EXPECT_EQ(soil->plant, 1);
    EXPECT_EQ(progress->numCrops[1], 0);
    EXPECT_EQ(hints->hints, std::vector<int>{25}) << "the last seed raises the hint once";
    EXPECT_EQ(trace->asked.back(), "sow");
    // A second click while the sowing runs takes no seed and is used up.
    progress->numCrops[1] = 3;
    EXPECT_EQ(farm->map->SowPlant(x, y, 1), 1);
    EXPECT_EQ(progress->numCrops[1], 3);
    EXPECT_TRUE(hero->queue->items.empty());

    // An empty bag: "nomoreseed", and the click goes on to send her to the field.
    auto empty = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 20, 10, 2, 2);
    progress->numCrops[2] = 0;
    hero->isShowingPlantPointer = 2;
    Left(static_cast<int>(empty->sx), static_cast<int>(empty->sy) - 20);
    EXPECT_EQ(trace->asked.back(), "nomoreseed");
    ASSERT_EQ(hero->queue->items.size(), 1u);
    EXPECT_EQ(hero->queue->items[0]->objectReference, empty);
    EXPECT_EQ(hints->hints.size(), 1u);
}

TEST_F(FarmEditTest, AFieldStillBeingDugTakesTheClickButNoSeed) {
    auto soil = DiggingField(10, 10);
    trace->asked.clear();
    EXPECT_EQ(farm->map->SowPlant(static_cast<int>(soil->sx), static_cast<int>(soil->sy) - 20, 4),
              1);
    EXPECT_EQ(progress->numCrops[4], 15);
    EXPECT_EQ(soil->plant, 0);
    EXPECT_TRUE(trace->asked.empty());
}

// --- Delete mode.

class DeleteTest : public FarmEditTest {
protected:
    void SetUp() override {
        FarmEditTest::SetUp();
        hero->TurnOnDeleteMode();
    }
    // Chooses the object at the point and confirms with Y held over as many ticks.
    void ChooseAndConfirm(int x, int y, int ticks = 2) {
        Left(x, y);
        ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateAskDeleteItem);
        KeyStates[89] = 1;
        for (int i = 0; i < ticks; ++i) farm->LogicAskDeleteItem();
        KeyStates[89] = 0;
    }
};

TEST_F(DeleteTest, RefundsAreThreeQuartersInWholeNumbers) {
    const int before = Money();
    auto well = Object(TMapObject::objTypeWell, 10, 10);
    const int x = static_cast<int>(well->sx), y = static_cast<int>(well->sy) - 10;
    ChooseAndConfirm(x, y);
    EXPECT_FALSE(farm->map->InStore(well));
    EXPECT_EQ(Money(), before + 750);
    EXPECT_EQ(trace->asked.back(), "buy");
    EXPECT_EQ(plat::ToUtf8(farm->buyAnimationText), "+$750");
    ASSERT_TRUE(farm->buyAnimation);
    EXPECT_EQ(farm->buyAnimation->StartX, x);
    EXPECT_EQ(farm->buyAnimation->StartY, y - 40);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->hasJustMadeSelection, 1);

    // The buttons exist now: Y held confirms on the window's first tick.
    hero->TurnOnDeleteMode();
    auto cow = Object(TMapObject::objTypeCow, 20, 10);
    ChooseAndConfirm(static_cast<int>(cow->sx), static_cast<int>(cow->sy) - 10, 1);
    EXPECT_EQ(Money(), before + 750 + 3750);

    // Large sums are exact: a float sum would round them.
    progress->Score = 20000001;
    hero->TurnOnDeleteMode();
    auto caldron = Object(TMapObject::objTypeCaldron, 20, 18, 3, 3);
    ChooseAndConfirm(static_cast<int>(caldron->sx), static_cast<int>(caldron->sy) - 10, 1);
    EXPECT_EQ(Money(), 20015001);
}

TEST_F(DeleteTest, YesOnlyOnTheSecondTickOfTheFirstOpeningAndNoRefuses) {
    auto well = Object(TMapObject::objTypeWell, 10, 10);
    Left(static_cast<int>(well->sx), static_cast<int>(well->sy) - 10);
    KeyStates[89] = 1;
    farm->LogicAskDeleteItem();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateAskDeleteItem) << "the buttons are being made";
    KeyStates[89] = 0;
    for (int key : {78, 27}) {
        KeyStates[static_cast<size_t>(key)] = 1;
        farm->LogicAskDeleteItem();
        KeyStates[static_cast<size_t>(key)] = 0;
        EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying) << key;
        EXPECT_TRUE(farm->map->InStore(well)) << key;
        farm->dizeState = TFarmplay::dizeStateAskDeleteItem;
    }
}

TEST_F(DeleteTest, WhatCanBeChosenAndWhatGoes) {
    const int before = Money();
    // The only barn and the waiting cat cannot be chosen; delete mode stays.
    auto barn = Object(TMapObject::objTypeBarn, 2, 2, 4, 4);
    Left(static_cast<int>(barn->sx), static_cast<int>(barn->sy) - 20);
    auto cat = Object(TMapObject::objTypeCatObject, 12, 2, 1, 1);
    Left(static_cast<int>(cat->sx), static_cast<int>(cat->sy) - 5);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateDeleteItem);
    // A planted field is only cleared; then, empty, it goes for nothing.
    auto soil = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 10, 10, 2, 2);
    soil->plant = soil->previousPlant = 3;
    const int x = static_cast<int>(soil->sx), y = static_cast<int>(soil->sy) - 20;
    trace->asked.clear();
    ChooseAndConfirm(x, y);
    EXPECT_TRUE(farm->map->InStore(soil));
    EXPECT_EQ(soil->plant, 0);
    EXPECT_EQ(soil->previousPlant, 0);
    hero->TurnOnDeleteMode();
    ChooseAndConfirm(x, y, 1);
    EXPECT_FALSE(farm->map->InStore(soil));
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(std::count(trace->asked.begin(), trace->asked.end(), "buy"), 0)
        << "no sound for nothing paid";
    EXPECT_FALSE(farm->buyAnimation);
    // A peacock on a field goes, the field stays.
    auto field = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 20, 10, 2, 2);
    auto peacock = Add(std::make_shared<TPeacock>(), TMapObject::objTypePeacock, 20, 10, 2, 2);
    // A peacock takes its tile from where it stands: here on the field's upper row.
    peacock->sx = field->sx;
    peacock->sy = farm->MapToScreenY(10) + 5;
    peacock->UpdateHarvestPosition();
    hero->TurnOnDeleteMode();
    ChooseAndConfirm(static_cast<int>(field->sx), static_cast<int>(field->sy) - 20, 1);
    EXPECT_FALSE(farm->map->InStore(peacock));
    EXPECT_TRUE(farm->map->InStore(field));
    EXPECT_EQ(Money(), before + 1500);
}

TEST_F(FarmEditTest, FeathersAndCloudsLeaveTheWalkMaskAlone) {
    auto feather = Object(TMapObject::objTypeFeather, 10, 10, 2, 1);
    auto cloud = Object(TMapObject::objTypeMagicCloud, 20, 10);
    auto well = Object(TMapObject::objTypeWell, 25, 10);
    farm->map->collisionMask->WritePixel(10, 10, TDizeMap::kMaskBlocked);
    farm->map->RemoveObject(feather);
    farm->map->RemoveObject(cloud);
    EXPECT_EQ(farm->map->collisionMask->ReadPixel(10, 10), TDizeMap::kMaskBlocked);
    farm->map->RemoveObject(well);
    EXPECT_EQ(farm->map->collisionMask->ReadPixel(10, 10), TDizeMap::kMaskClear);
    EXPECT_EQ(farm->map->mapCount, 0);
}

// --- The heroine's targets at an object that leaves.

TEST_F(FarmEditTest, RemovalKeepsTheTargetSheActsOnDropsTheOneSheWalksToAndAllOthers) {
    auto cow = Object(TMapObject::objTypeCow, 10, 10);
    auto well = Object(TMapObject::objTypeWell, 20, 10);
    auto queueOf = [&] { return hero->queue->items; };
    // Acting on it: the first target stays, without its object.
    hero->queue->AddNew(cow, 300, 300);
    hero->queue->AddNew(well, 300, 300);
    hero->queue->AddNew(cow, 300, 300);
    hero->playerState = TPlayer::playerStateWaveWand;
    hero->readyForNewAction = 0;
    farm->map->RemoveObject(cow);
    ASSERT_EQ(queueOf().size(), 2u);
    EXPECT_EQ(queueOf()[0]->objectReference, nullptr);
    EXPECT_EQ(queueOf()[1]->objectReference, well);
    EXPECT_TRUE(cow->activeQueueItems.empty());
    EXPECT_EQ(hero->readyForNewAction, 0);

    // Walking to it: the target goes and she stands still, ready.
    hero->queue->items.clear();
    auto sheep = Object(TMapObject::objTypeSheep, 10, 20);
    hero->queue->AddNew(sheep, 300, 300);
    hero->queue->AddNew(well, 300, 300);
    hero->playerState = TPlayer::playerStateRunning;
    hero->readyForNewAction = 0;
    farm->map->RemoveObject(sheep);
    ASSERT_EQ(queueOf().size(), 1u);
    EXPECT_EQ(queueOf()[0]->objectReference, well);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
    EXPECT_EQ(hero->readyForNewAction, 1);
    EXPECT_EQ(hero->currentAnim, hero->animIdle2);

    // Neither: every target at it goes, the others stay.
    auto crates = Object(TMapObject::objTypeCrates, 25, 20);
    hero->queue->AddNew(crates, 300, 300);
    hero->queue->AddNew(crates, 300, 300);
    farm->map->RemoveObject(crates);
    ASSERT_EQ(queueOf().size(), 1u);
    EXPECT_EQ(queueOf()[0]->objectReference, well);
    EXPECT_EQ(well->activeQueueItems.size(), 1u);
}

TEST_F(FarmEditTest, TheFeatherWaveDropsOnlyItsOwnTarget) {
    // She stands at the feather; the well waits behind it.
    auto feather = Object(TMapObject::objTypeFeather, 10, 10, 2, 1, 5);
    auto well = Object(TMapObject::objTypeWell, 20, 10);
    StandAt(feather->harvestX, feather->harvestY);
    hero->queue->AddNew(feather, static_cast<int>(feather->harvestX),
                        static_cast<int>(feather->harvestY));
    hero->queue->AddNew(well, 300, 300);
    hero->readyForNewAction = 0;
    hero->StartWaveWandState(0, hero->queue->GetFirstItem());
    EXPECT_FALSE(farm->map->InStore(feather));
    ASSERT_EQ(hero->queue->items.size(), 2u);
    Tick(400);
    ASSERT_FALSE(hero->queue->items.empty());
    EXPECT_EQ(hero->queue->items[0]->objectReference, well) << "the well's target survives";
}

// --- Move mode.

class MoveTest : public FarmEditTest {
protected:
    void SetUp() override {
        FarmEditTest::SetUp();
        farm->ToggleMoveMode();
    }
    // Holds the object as a pick-up does and lets the move tick follow the pointer.
    void Hold(const TMapObjectRef& obj) {
        farm->movedObject->objectReference = obj;
        obj->SetPreviousPositions();
    }
    void Follow(int x, int y) {
        PointAt(x, y);
        farm->Logic();
    }
};

TEST_F(MoveTest, TheHeldObjectFollowsThePointerTileInsideTheGrid) {
    auto well = Object(TMapObject::objTypeWell, 10, 10);
    auto wide = Object(TMapObject::objTypeCaldron, 2, 20, 3, 3);
    Hold(well);
    const struct {
        int x, y, mx, my;
    } cases[] = {
        // ((x - 4) div 29 - w div 2, (y - 17) div 27 - h div 2)
        {300, 300, 9, 9},
        {0, 300, 0, 9},
        {1019, 300, 33, 9},  // right edge
        // Clear of the bars drawn over the field: from row 4, where the heroine at its walk
        // point (its foot, 180) has her head below the customers' planks (62), to row 21,
        // its foot (639) 12 px and more above the tool bar (660).
        {300, 18, 9, 4},
        {300, 160, 9, 4},
        {300, 719, 9, 21},
    };
    for (const auto& c : cases) {
        Follow(c.x, c.y);
        EXPECT_EQ(HeldMx(), c.mx) << c.x << "," << c.y;
        EXPECT_EQ(HeldMy(), c.my) << c.x << "," << c.y;
    }
    Follow(300, 300);
    EXPECT_EQ(well->sx, farm->map->GetScreenPositionX(9, well));
    EXPECT_EQ(well->sy, farm->map->GetScreenPositionY(9, well));
    // Three wide: minus one as well.
    Hold(wide);
    Follow(300, 300);
    EXPECT_EQ(HeldMx(), 9);
    // Three high with its walk point 30 px above its foot: rows 4 to 20.
    wide->harvestY = wide->sy - 30;
    Hold(wide);
    for (const auto& [y, my] : {std::pair{18, 4}, std::pair{719, 20}}) {
        Follow(300, y);
        EXPECT_EQ(HeldMy(), my) << y;
    }
}

TEST_F(MoveTest, CloudsSnapToFieldsAndHideAtTheEdge) {
    auto cloud = Add(std::make_shared<TMagicCloud>(), TMapObject::objTypeMagicCloud, 2, 2, 2, 2);
    auto field = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 10, 10, 2, 2);
    Hold(cloud);
    // Over the field: its top-left tile and its position.
    Follow(static_cast<int>(farm->MapToScreenX(11)) + 3,
           static_cast<int>(farm->MapToScreenY(11)) + 3);
    EXPECT_EQ(HeldMx(), 10);
    EXPECT_EQ(HeldMy(), 10);
    EXPECT_EQ(cloud->drawX, field->sx);
    EXPECT_EQ(cloud->drawY, field->sy);
    EXPECT_EQ(farm->crashesWithObject, 0);
    // Elsewhere: one tile down-right of an ordinary object's tile.
    Follow(600, 300);
    EXPECT_EQ(HeldMx(), 20);
    EXPECT_EQ(HeldMy(), 10);
    EXPECT_EQ(cloud->drawX, farm->map->GetScreenPositionX(19, cloud));
    EXPECT_EQ(farm->movedObject->doNotDraw, 0);
    // There it is not put down: no field under it.
    Left(600, 300);
    EXPECT_EQ(farm->movedObject->objectReference, cloud);
    Follow(1018, 300);
    EXPECT_EQ(farm->movedObject->doNotDraw, 1);
    Follow(300, 1);
    EXPECT_EQ(farm->movedObject->doNotDraw, 1);
}

TEST_F(MoveTest, OnlyRealObjectsAreInTheWay) {
    auto well = Object(TMapObject::objTypeWell, 20, 20);
    Object(TMapObject::objTypeMagicCloud, 9, 9);
    Object(TMapObject::objTypeCatObject, 9, 9, 1, 1);
    Hold(well);
    Follow(300, 300);
    EXPECT_EQ(farm->crashesWithObject, 0);
    auto cow = Object(TMapObject::objTypeCow, 9, 9);
    Follow(300, 300);
    EXPECT_EQ(farm->crashesWithObject, 1);
    EXPECT_EQ(cow->markAsCrashObject, 1);
    // A held object in the way ignores the left button.
    Left(300, 300);
    EXPECT_EQ(farm->movedObject->objectReference, well);
}

TEST_F(MoveTest, PickUpPutDownAndRightClickRestoresThePixel) {
    auto well = Object(TMapObject::objTypeWell, 20, 20);
    const float sx = well->sx, sy = well->sy;
    farm->highlightedObject = well;
    Left(static_cast<int>(sx), static_cast<int>(sy) - 10);
    EXPECT_EQ(farm->movedObject->objectReference, well);
    EXPECT_EQ(trace->asked.back(), "move1");
    Follow(300, 300);
    Right();
    EXPECT_EQ(well->sx, sx);
    EXPECT_EQ(well->sy, sy);
    EXPECT_EQ(well->mx, 20);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_FALSE(farm->movedObject->objectReference);
    // Picked up again and put down: "move2", and move mode stays on.
    farm->ToggleMoveMode();
    Hold(well);
    Follow(300, 300);
    Left(300, 300);
    EXPECT_EQ(trace->asked.back(), "move2");
    EXPECT_FALSE(farm->movedObject->objectReference);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(well->mx, 9);
}

// What the shop does to hand a purchase over.
TMapObjectRef BuyIntoTheHand(TFarmplay& farm, int type, int price) {
    TMapObjectRef obj = farm.map->AddObject(type, 0, 0, 0);
    farm.movedObject->objectReference = obj;
    obj->SetPreviousPositions();
    farm.movedObject->doNotDraw = 0;
    farm.map->UpdateMapLayout(1);
    states->hasJustMadeSelection = 1;
    farm.dizeState = TFarmplay::dizeStateMovingObjects;
    farm.hasBoughtAnObject = 1;
    farm.buyAnimationSum = price;
    return obj;
}

TEST_F(MoveTest, APurchaseIsPaidOnPutDownAndCostsNothingWhenAborted) {
    const int before = Money();
    auto caldron = BuyIntoTheHand(*farm, TMapObject::objTypeCaldron, 20000);
    Follow(300, 300);
    Left(300, 300);
    EXPECT_EQ(Money(), before - 20000);
    EXPECT_EQ(trace->asked.back(), "buy");
    EXPECT_EQ(plat::ToUtf8(farm->buyAnimationText), "-$20,000");
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(farm->hasBoughtAnObject, 0);
    EXPECT_EQ(hints->hints, std::vector<int>{28});
    EXPECT_TRUE(farm->map->InStore(caldron));

    farm->ToggleMoveMode();
    auto well = BuyIntoTheHand(*farm, TMapObject::objTypeWell, 1000);
    Follow(600, 300);
    Right();
    EXPECT_FALSE(farm->map->InStore(well));
    EXPECT_EQ(Money(), before - 20000);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(farm->hasBoughtAnObject, 0);
}

// A farm cat that keeps still on its own ticks and after the farm's layout changes, so
// only the push moves it.
class StillCat : public TCat {
public:
    int Logic() override { return 0; }
    int UpdatedMapLocations() override { return 0; }
};

TEST_F(MoveTest, WhoStandsInTheWayIsPushedToTheCorner) {
    Register("objWellMask", 60, 60, 0xFF000000u);
    auto well = Object(TMapObject::objTypeWell, 20, 20);
    well->imageMask = imdb->FindImage(u"objWellMask");
    auto cat = std::make_shared<StillCat>();
    farm->cat = cat;
    Hold(well);
    Follow(300, 300);
    const float fx = farm->MapToScreenX(HeldMx()), fy = farm->MapToScreenY(HeldMy());
    StandAt(well->sx, well->sy);
    hero->playerState = TPlayer::playerStateIdle;
    cat->sx = well->sx;
    cat->sy = well->sy;
    cat->catState = 1;  // walking
    Left(300, 300);
    EXPECT_EQ(hero->sx, fx);
    EXPECT_EQ(hero->sy, fy);
    EXPECT_EQ(hero->mx, farm->ScreenToMapX(static_cast<int>(fx)));
    EXPECT_NE(cat->sx, fx) << "a walking cat stays";
    // A running cat is pushed.
    Hold(well);
    Follow(300, 300);
    cat->catState = TCat::catStateRunning;
    Left(300, 300);
    EXPECT_EQ(cat->sx, fx);
    EXPECT_EQ(cat->sy, fy);
}

TEST_F(MoveTest, TheChoiceWindowBetweenAFieldAndItsCloud) {
    auto field = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 10, 10, 2, 2);
    auto cloud = Add(std::make_shared<TMagicCloud>(), TMapObject::objTypeMagicCloud, 10, 10, 2, 2);
    farm->highlightedObject = cloud;
    Left(static_cast<int>(field->sx), static_cast<int>(field->sy) - 10);
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateAskWhatToMove);
    EXPECT_EQ(farm->askObject1, field);
    EXPECT_EQ(farm->askObject2, cloud);
    // Its first tick only makes Cancel, yet a candidate click on that tick counts.
    PointAt(445, 395);
    kmouse->MBL = 1;
    farm->LogicAskWhatToMove();
    ASSERT_TRUE(farm->btnCancel);
    EXPECT_EQ(farm->movedObject->objectReference, field);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(trace->asked.back(), "move1");
    // The right candidate's area is 540 < x < 610; 490 lies between them.
    farm->movedObject->objectReference.reset();
    farm->dizeState = TFarmplay::dizeStateAskWhatToMove;
    for (int x : {490, 540, 610}) {
        PointAt(x, 395);
        farm->LogicAskWhatToMove();
        EXPECT_FALSE(farm->movedObject->objectReference) << x;
    }
    PointAt(575, 395);
    farm->LogicAskWhatToMove();
    EXPECT_EQ(farm->movedObject->objectReference, cloud);
    // Escape: move mode with nothing held.
    farm->movedObject->objectReference.reset();
    farm->dizeState = TFarmplay::dizeStateAskWhatToMove;
    kmouse->MBL = 0;
    Keys[KEY_ESCAPE] = 1;
    farm->LogicAskWhatToMove();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_FALSE(farm->movedObject->objectReference);
}

TEST_F(MoveTest, APeacockStandsOneTileUpLeftAndIsToldWhenPutDown) {
    auto peacock =
        Add(std::make_shared<RecordingPeacock>(), TMapObject::objTypePeacock, 20, 20, 2, 2);
    Hold(peacock);
    Follow(300, 300);
    EXPECT_EQ(HeldMx(), 10);
    EXPECT_EQ(HeldMy(), 10);
    EXPECT_EQ(peacock->sx, farm->map->GetScreenPositionX(9, peacock));
    Left(300, 300);
    EXPECT_EQ(peacock->moved, 1);
}

}  // namespace
}  // namespace farmtest
