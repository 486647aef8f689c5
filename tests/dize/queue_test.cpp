// The queue of clicked targets and the clicks on the field: walk points and marks by
// type, the pointer's object, the list operations, the marks, the gate, the sow check
// and the right button.
#include "dize/objects/objects.h"
#include "tests/dize/heroine_fixture.h"

namespace farmtest {
namespace {

// A map that records where it was asked and answers from a script.
class AskedMap : public TDizeMap {
public:
    std::vector<std::tuple<int, int, int, int, int>> asked;
    std::vector<TMapObjectRef> answers;
    TMapObjectRef GetObjectAtScreenPos(int x, int y, int wanted, int skip1, int skip2) override {
        asked.emplace_back(x, y, wanted, skip1, skip2);
        if (answers.empty()) return nullptr;
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// A mark picture that records where it is drawn.
class MarkRecorder : public QMImage {
public:
    std::vector<std::pair<float, float>> drawn;
    int Draw(float x, float y) override {
        drawn.emplace_back(x, y);
        return 0;
    }
};

class QueueTest : public HeroineTest {
protected:
    QMQueue& queue() { return *hero->queue; }
    QMQueueItemRef Last() { return queue().items.back(); }
};

TEST_F(QueueTest, WalkPointsAndMarksByType) {
    auto soil = Object(TMapObject::objTypeSoil, 2, 2);
    queue().AddNew(soil, 100, 200);
    EXPECT_EQ(Last()->sx, 74);
    EXPECT_EQ(Last()->sy, 180);
    EXPECT_EQ(Last()->drawX, -15);
    EXPECT_EQ(Last()->drawY, -10);
    struct Range {
        int type;
        int x0, x1, y0, y1;
    };
    const Range ranges[] = {{TMapObject::objTypeBarn, 65, 90, -105, -80},
                            {TMapObject::objTypePeacock, 0, 25, -35, -10},
                            {TMapObject::objTypeFeather, -25, -15, -10, 0},
                            {TMapObject::objTypeCow, 0, 25, 0, 25},
                            {TMapObject::objTypeCaldron, -40, -15, 0, 25}};
    for (const Range& r : ranges) {
        auto obj = Object(r.type, 5, 5);
        obj->mouseAboveFinishedSupply = 1;  // never moves a cauldron's mark
        for (int i = 0; i < 50; ++i) {
            queue().AddNew(obj, 100, 200);
            EXPECT_EQ(Last()->sx, 100);
            EXPECT_EQ(Last()->sy, 200);
            EXPECT_GE(Last()->drawX, r.x0) << r.type;
            EXPECT_LE(Last()->drawX, r.x1) << r.type;
            EXPECT_GE(Last()->drawY, r.y0) << r.type;
            EXPECT_LE(Last()->drawY, r.y1) << r.type;
        }
    }
    auto chicken = Add(std::make_shared<TChicken>(), TMapObject::objTypeChicken, 8, 8, 9, 2);
    chicken->mouseIsAboveFeedingArea = 1;
    for (int i = 0; i < 50; ++i) {
        queue().AddNew(chicken, 100, 200);
        EXPECT_GE(Last()->drawX, 220);
        EXPECT_LE(Last()->drawX, 245);
    }
    // A feather is always collected; each item is known to its object.
    auto feather = Object(TMapObject::objTypeFeather, 20, 20, 2, 1);
    queue().AddNew(feather, 1, 2);
    EXPECT_EQ(Last()->wasMouseAboveFinishedSupply, 1);
    ASSERT_EQ(feather->activeQueueItems.size(), 1u);
    EXPECT_EQ(feather->activeQueueItems[0].lock(), Last());
}

TEST_F(QueueTest, GroundPointsInsideTheFieldBoundsOnly) {
    const std::pair<int, int> in[] = {{5, 18}, {1020, 720}};
    const std::pair<int, int> out[] = {{1021, 300}, {300, 17}, {4, 300}, {300, 721}};
    for (auto [x, y] : in) queue().AddNew(nullptr, x, y);
    for (auto [x, y] : out) queue().AddNew(nullptr, x, y);
    ASSERT_EQ(queue().items.size(), 2u);
    EXPECT_EQ(queue().items[1]->drawX, 1020);
    EXPECT_EQ(queue().items[1]->drawY, 720);
    // She walks clear of the bars drawn over the field, while the marks stay on the clicks:
    // her head (100 px above her feet) below the planks' foot at 62, her feet above the tool
    // bar at 660.
    EXPECT_EQ(queue().items[0]->sy, 162);
    EXPECT_EQ(queue().items[0]->drawY, 18);
    EXPECT_EQ(queue().items[1]->sy, 659);
    queue().AddNew(nullptr, 300, 400);
    EXPECT_EQ(queue().items[2]->sy, 400);
}

// Walk points to objects by the bars are kept clear of them as the ground's are; the
// marks stay on the objects. The hen house of a kept farm in the top rows (its top-left
// at y 55) sent her to its feeding place at (262, 55), under the planks. Where the farm
// blocks the place clear of the bars, she walks to the object's own point.
TEST_F(QueueTest, WalkPointsToObjectsByTheBarsStayClearOfThemAsTheGroundsDo) {
    auto hens = Add(std::make_shared<TChicken>(), TMapObject::objTypeChicken, 8, 8, 9, 2);
    hens->sx = 134;
    hens->sy = 55;
    hens->UpdateHarvestPosition();
    hens->mouseIsAboveFeedingArea = 1;
    queue().AddNew(hens, int(hens->harvestX), int(hens->harvestY));
    EXPECT_EQ(Last()->sx, 262);
    EXPECT_EQ(Last()->sy, 162) << "her head at the planks' foot";
    hens->mouseIsAboveFeedingArea = 0;
    queue().AddNew(hens, int(hens->harvestX), int(hens->harvestY));
    EXPECT_EQ(Last()->sx, 7) << "the eggs";
    EXPECT_EQ(Last()->sy, 162);
    // At the eggs the hen house keeps her where that walk ended, also when it is moved
    // or loaded.
    hero->playerState = TPlayer::playerStateStealingEggs;
    hens->UpdateHarvestPosition();
    EXPECT_EQ(hero->sx, 7.0f);
    EXPECT_EQ(hero->sy, 162.0f - TPlayer::collisionModifyY);
    hero->playerState = TPlayer::playerStateIdle;

    const struct {
        int type;
        int y, sy;
    } cases[] = {
        {TMapObject::objTypeCow, 55, 162},   {TMapObject::objTypeCow, 161, 162},
        {TMapObject::objTypeCow, 162, 162},  {TMapObject::objTypeCow, 400, 400},
        {TMapObject::objTypeCow, 659, 659},  {TMapObject::objTypeCow, 700, 659},
        {TMapObject::objTypeSoil, 80, 162},  {TMapObject::objTypeSoil, 300, 280},
        {TMapObject::objTypeSoil, 700, 659}, {TMapObject::objTypeBarn, 20, 162},
    };
    for (const auto& c : cases) {
        auto obj = Object(c.type, 5, 5);
        queue().AddNew(obj, 100, c.y);
        EXPECT_EQ(Last()->sy, c.sy) << c.type << " at " << c.y;
        EXPECT_EQ(Last()->objectReference, obj) << "the mark follows the object";
    }
    // A blocked place clear of the planks: the object's own point, where she can stand.
    Block(590, 150, 20, 20);
    queue().AddNew(Object(TMapObject::objTypeCow, 5, 5), 600, 55);
    EXPECT_EQ(Last()->sy, 55);

    // A queued walk follows its object when it is moved, clear of the bars all the same.
    auto cow = Object(TMapObject::objTypeCow, 5, 5);
    queue().AddNew(cow, 100, 400);
    const auto walk = Last();
    for (const auto& [to, sy] : {std::pair{10.0f, 162}, {700.0f, 659}, {300.0f, -1}}) {
        cow->sy = to;
        cow->UpdateMovement();
        EXPECT_EQ(walk->sy, sy < 0 ? int(cow->harvestY) : sy) << to;
    }
}

TEST_F(QueueTest, ListOperations) {
    auto cow = Object(TMapObject::objTypeCow, 5, 5);
    for (int i = 0; i < 3; ++i) queue().AddNew(cow, 10, 10);
    EXPECT_FALSE(queue().GetItemNo(3));
    EXPECT_FALSE(queue().GetItemNo(-1));
    EXPECT_EQ(queue().GetItemNo(2), queue().items[2]);
    const auto first = queue().GetFirstItem();
    queue().RemoveAllObjectReferences(first);
    EXPECT_EQ(queue().items.size(), 3u);
    EXPECT_EQ(cow->activeQueueItems.size(), 2u);
    const auto second = queue().GetItemNo(1);
    queue().DeleteFirst();
    queue().DeleteFirst();
    EXPECT_EQ(cow->activeQueueItems.size(), 1u);
    EXPECT_EQ(queue().items.size(), 1u);
    queue().DeleteLast();
    queue().DeleteFirst();
    queue().DeleteLast();
    EXPECT_TRUE(queue().items.empty());
    EXPECT_TRUE(cow->activeQueueItems.empty());
}

TEST_F(QueueTest, MarksFollowTheObjectAndAnItemWhoseObjectLeftDrawsNone) {
    auto marks = std::make_shared<MarkRecorder>();
    queue().markImage = marks;
    auto cow = Object(TMapObject::objTypeCow, 5, 5);
    queue().AddNew(cow, static_cast<int>(cow->harvestX), static_cast<int>(cow->harvestY));
    queue().AddNew(nullptr, 500, 400);
    cow->sx += 100;
    cow->UpdateMovement();
    EXPECT_EQ(queue().items[0]->sx, static_cast<int>(cow->harvestX));
    queue().Draw();
    ASSERT_EQ(marks->drawn.size(), 2u);
    EXPECT_FLOAT_EQ(marks->drawn[0].first, cow->harvestX + queue().items[0]->drawX);
    EXPECT_EQ(marks->drawn[1], (std::pair<float, float>{500, 400}));
    marks->drawn.clear();
    queue().items[0]->objectReference.reset();
    queue().Draw();
    EXPECT_EQ(marks->drawn, (std::vector<std::pair<float, float>>{{500, 400}}));
}

class PointerTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        asked = std::make_shared<AskedMap>();
        asked->mapObjects = farm->map->mapObjects;
        asked->collisionMask = farm->map->collisionMask;
        farm->map = asked;
        kmouse->x = 300;
        kmouse->y = 400;
    }
    std::shared_ptr<AskedMap> asked;
};

TEST_F(PointerTest, AsksOnePixelRightAndBelowAndTakesTheGroundPoint) {
    queue().MouseClicked();
    ASSERT_EQ(asked->asked.size(), 1u);
    EXPECT_EQ(asked->asked[0], std::make_tuple(301, 401, -1, -1, -1));
    ASSERT_EQ(queue().items.size(), 1u);
    EXPECT_EQ(Last()->sx, 300);
    EXPECT_EQ(Last()->sy, 400);
}

TEST_F(PointerTest, PeacocksAndClouds) {
    auto peacock = Add(std::make_shared<TPeacock>(), TMapObject::objTypePeacock, 5, 5, 2, 2);
    // Not thirsty and alone: nothing.
    asked->answers = {peacock, nullptr};
    queue().MouseClicked();
    EXPECT_TRUE(queue().items.empty());
    EXPECT_EQ(std::get<3>(asked->asked[1]), TMapObject::objTypePeacock);
    // Thirsty: the peacock.
    peacock->animalState = TPeacock::animalStateNeedWater;
    asked->answers = {peacock};
    queue().MouseClicked();
    ASSERT_EQ(queue().items.size(), 1u);
    EXPECT_EQ(Last()->objectReference, peacock);
    // A cloud gives the field on the pointer's tile, or nothing.
    queue().items.clear();
    auto cloud = Object(TMapObject::objTypeMagicCloud, 12, 12);
    asked->answers = {cloud};
    farm->mouseMapX = 12;
    farm->mouseMapY = 12;
    queue().MouseClicked();
    EXPECT_TRUE(queue().items.empty());
    auto soil = Object(TMapObject::objTypeSoil, 12, 12);
    asked->answers = {cloud};
    queue().MouseClicked();
    ASSERT_EQ(queue().items.size(), 1u);
    EXPECT_EQ(Last()->objectReference, soil);
}

// --- clicks on the field

class ClickTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        StandAt(300, 450);
        kmouse->x = 300;
        kmouse->y = 400;
    }
    void Left() {
        kmouse->MBL = 1;
        kmouse->MBR = 0;
        farm->CheckMouseClick();
    }
    void Right() {
        states->hasJustMadeSelection = 0;
        kmouse->MBL = 0;
        kmouse->MBR = 1;
        farm->CheckMouseClick();
    }
};

class GateShell : public TestShell {
public:
    using TestShell::TestShell;
    int TutorialLetsClickPass() override { return pass; }
    int pass = 1;
};

TEST_F(ClickTest, EachGateRefusesBothButtons) {
    for (int i = 0; i < 3; ++i) queue().AddNew(nullptr, 500, 500);
    auto check = [&](const char* gate) {
        Left();
        kmouse->MBL = 0;
        kmouse->MBR = 1;
        farm->CheckMouseClick();
        EXPECT_EQ(queue().items.size(), 3u) << gate;
    };
    states->hasJustMadeSelection = 1;
    check("selection");
    states->hasJustMadeSelection = 0;
    gameType = 3;
    farm->sideQuest = std::make_shared<TSideQuest>();
    farm->sideQuest->questState = 2;
    check("side quest");
    gameType = 1;
    auto gated = std::make_shared<GateShell>(log);
    gated->farm = farm;
    gated->pass = 0;
    TPlayShell::Current = gated;
    check("tutorial");
    // In free mode the tutorial is never asked.
    gameType = 3;
    farm->sideQuest->questState = 0;
    Left();
    EXPECT_EQ(queue().items.size(), 4u);
}

TEST_F(ClickTest, TheFieldEdgesQueueNothingAndRightIsOnlyAskedWithoutLeft) {
    const std::pair<int, int> edges[] = {{5, 400}, {1020, 400}, {300, 18}, {300, 720}};
    for (auto [x, y] : edges) {
        kmouse->x = x;
        kmouse->y = y;
        Left();
    }
    EXPECT_TRUE(queue().items.empty());
    kmouse->x = 300;
    kmouse->y = 400;
    for (int i = 0; i < 2; ++i) Left();
    kmouse->MBR = 1;  // both down: only the left counts
    Left();
    EXPECT_EQ(queue().items.size(), 3u);
}

TEST_F(ClickTest, TheSowCheck) {
    auto soil = Add(std::make_shared<TSoil>(), TMapObject::objTypeSoil, 10, 10, 2, 2);
    kmouse->x = static_cast<int>(soil->sx);
    kmouse->y = static_cast<int>(soil->sy) - 20;
    // Growing: the item goes again and the seed stays in the hand.
    soil->growth = TAnimation::Create(1000, 0, 0, 0, 0);
    soil->growth->Start();
    soil->growth->Manage();
    hero->isShowingPlantPointer = 2;
    Left();
    EXPECT_TRUE(queue().items.empty());
    EXPECT_TRUE(soil->activeQueueItems.empty());
    EXPECT_EQ(hero->isShowingPlantPointer, 2);
    // Ripe, empty (no phase length) and the ground: queued, seed put away.
    soil->growth->Counter = soil->growth->Length[0];
    Left();
    EXPECT_EQ(queue().items.size(), 1u);
    EXPECT_EQ(hero->isShowingPlantPointer, 0);
    soil->growth = std::make_shared<TAnimation>();
    hero->isShowingPlantPointer = 2;
    Left();
    EXPECT_EQ(queue().items.size(), 2u);
    EXPECT_EQ(hero->isShowingPlantPointer, 0);
    hero->isShowingPlantPointer = 2;
    kmouse->x = 800;
    kmouse->y = 600;
    Left();
    EXPECT_EQ(queue().items.size(), 3u);
    EXPECT_EQ(hero->isShowingPlantPointer, 0);
}

TEST_F(ClickTest, RightButtonRowsInOrder) {
    for (int i = 0; i < 3; ++i) queue().AddNew(nullptr, 400 + i, 500);
    farm->dizeState = TFarmplay::dizeStateSpellbook;
    hero->isShowingDigPointer = 1;
    // A book that takes no input (under a hint's window) keeps the click; an open one
    // closes.
    Right();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStateSpellbook);
    shell->book.active = 1;
    Right();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(hero->isShowingDigPointer, 1);
    farm->dizeState = TFarmplay::dizeStateShop;
    Right();
    EXPECT_EQ(log.back(), "shop.Hide");
    hero->isShowingPlantPointer = 3;
    Right();
    EXPECT_EQ(hero->isShowingDigPointer, 0);
    EXPECT_EQ(hero->isShowingPlantPointer, 3);
    Right();
    EXPECT_EQ(hero->isShowingPlantPointer, 0);
    hero->isShowingSpellPointer = 1;
    hero->isShowingDeletePointer = 1;
    Right();
    EXPECT_EQ(hero->isShowingSpellPointer, 0);
    EXPECT_EQ(hero->isShowingDeletePointer, 1);
    Right();
    EXPECT_EQ(hero->isShowingDeletePointer, 0);
    EXPECT_EQ(queue().items.size(), 3u);
    Right();
    ASSERT_EQ(queue().items.size(), 2u);
    EXPECT_EQ(queue().items[1]->sx, 401);
    Right();
    Right();
    ASSERT_EQ(queue().items.size(), 1u);
    EXPECT_EQ(queue().items[0]->sx, 400);
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

TEST_F(PointerTest, AHighlightedFeatherOrPeacockWins) {
    auto feather = Object(TMapObject::objTypeFeather, 5, 5, 2, 1);
    farm->highlightedObject = feather;
    asked->answers = {feather};
    queue().MouseClicked();
    EXPECT_EQ(std::get<2>(asked->asked[0]), TMapObject::objTypeFeather);
    auto peacock = Add(std::make_shared<TPeacock>(), TMapObject::objTypePeacock, 8, 8, 2, 2);
    auto cow = Object(TMapObject::objTypeCow, 8, 8);
    farm->highlightedObject = peacock;
    asked->answers = {cow};
    queue().MouseClicked();
    ASSERT_EQ(queue().items.size(), 2u);
    EXPECT_EQ(Last()->objectReference, peacock);
}

}  // namespace
}  // namespace farmtest
