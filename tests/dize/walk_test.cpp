// Her walk in a tick harness round fixture obstacles: a 4 x 4-tile object at tiles
// (10, 10) whose mask covers the screen rectangle (320, 300)-(390, 380) inside its
// tiles, with hand-made rings of anchor points.
#include "tests/dize/heroine_fixture.h"

namespace farmtest {
namespace {

class WalkTest : public HeroineTest {
protected:
    void SetUp() override {
        HeroineTest::SetUp();
        Block(320, 300, 70, 80);
    }
    // The obstacle, with anchors given as screen points.
    std::shared_ptr<FixtureObject<>> Obstacle(std::vector<std::pair<int, int>> anchors,
                                              int type = TMapObject::objTypeWell) {
        auto obj = Object(type, 10, 10, 4, 4);
        for (const auto& [x, y] : anchors) {
            obj->AnchorPoints->AddLast(TVector::Create(x - obj->sx, y - obj->sy));
        }
        return obj;
    }
    // Walks until the queue is empty or the tick limit; the ticks taken.
    int Walk(int limit = 2000) {
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (hero->queue->items.empty()) return tick;
        }
        return -1;
    }
    // Off the farm without laying it out again (which would repaint the walk mask).
    void Drop(const TMapObjectRef& obj) { farm->map->mapObjects->Remove(obj->key); }
    // The screen point of a walk-path anchor.
    std::pair<int, int> Anchor(size_t i) const {
        const auto& v = *(*hero->walkPath)[i]->Value();
        return {static_cast<int>(hero->walkPathObj->sx + v.x),
                static_cast<int>(hero->walkPathObj->sy + v.y)};
    }
};

TEST_F(WalkTest, ArrivalWithinThreePixelsXAfterTheStepFeetYBefore) {
    StandAt(300, 450);
    hero->queue->AddNew(nullptr, 300, 453);
    EXPECT_EQ(Walk(), 1);
    StandAt(300, 450);
    hero->queue->AddNew(nullptr, 300, 454);
    EXPECT_EQ(Walk(), 2);
}

TEST_F(WalkTest, AnAnchorCountsAsReachedWithinTwoPixels) {
    auto obj = Obstacle({{305, 292}});
    for (int off : {2, 3}) {
        StandAt(305, 292 + off);
        hero->queue->AddNew(nullptr, 600, 600);
        hero->StartRunning();
        hero->walkPath =
            std::make_shared<TPlayer::WalkPath>(TPlayer::WalkPath{obj->AnchorPoints->FirstLink()});
        hero->walkPathNext = 0;
        hero->walkPathObj = obj;
        hero->WalkTheLine();
        EXPECT_EQ(hero->walkPath == nullptr, off == 2) << off;
        hero->queue->items.clear();
    }
}

TEST_F(WalkTest, TheFewerAnchorPassIsTakenWithoutItsNearestAnchor) {
    // Forward TL -> TR (two anchors), backward TL -> BL -> BR (three).
    Obstacle({{305, 292}, {405, 292}, {405, 390}, {305, 390}});
    StandAt(250, 340);
    hero->queue->AddNew(nullptr, 470, 340);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    ASSERT_TRUE(hero->walkPath);
    ASSERT_EQ(hero->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(0), (std::pair<int, int>{405, 292}));
    EXPECT_GT(Walk(), 0);
    EXPECT_FLOAT_EQ(hero->sx, 470);
}

TEST_F(WalkTest, EqualPassesTakeTheBackwardOne) {
    // From the left middle both neighbours have a free line.
    Obstacle({{305, 340}, {395, 292}, {395, 388}});
    StandAt(250, 340);
    hero->queue->AddNew(nullptr, 470, 340);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    ASSERT_TRUE(hero->walkPath);
    ASSERT_EQ(hero->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(0), (std::pair<int, int>{395, 388}));
}

TEST_F(WalkTest, ANearestAnchorWithAFreeLineIsTheWholeDetour) {
    Obstacle({{395, 292}, {305, 292}});
    StandAt(330, 290);
    hero->queue->AddNew(nullptr, 470, 330);
    Block(330, 292, 2, 10);  // her first step is refused
    for (int i = 0; i < 50 && !hero->walkPath; ++i) Tick();
    ASSERT_TRUE(hero->walkPath);
    ASSERT_EQ(hero->walkPath->size(), 1u);
    EXPECT_EQ(Anchor(0), (std::pair<int, int>{395, 292}));
}

TEST_F(WalkTest, PeacocksAndFeathersAreNeverObstaclesTheBarnOnlyAsFallback) {
    for (int type : {TMapObject::objTypePeacock, TMapObject::objTypeFeather}) {
        auto obj = Obstacle({{305, 292}, {405, 292}}, type);
        StandAt(250, 340);
        hero->queue->AddNew(nullptr, 470, 340);
        Walk(200);
        EXPECT_FALSE(hero->walkPathObj) << type;
        EXPECT_TRUE(hero->queue->items.empty()) << type;
        Drop(obj);
    }
    auto barn = Obstacle({{305, 292}, {405, 292}}, TMapObject::objTypeBarn);
    auto well = Obstacle({{305, 292}, {405, 292}});
    StandAt(250, 340);
    hero->queue->AddNew(nullptr, 470, 340);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    EXPECT_EQ(hero->walkPathObj, well);
    Drop(well);
    hero->queue->items.clear();
    hero->walkPath.reset();
    StandAt(250, 340);
    hero->queue->AddNew(nullptr, 470, 340);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    EXPECT_EQ(hero->walkPathObj, barn);
}

TEST_F(WalkTest, NoFreeLineSetsHerDownAtTheWalkPointWithoutTheAction) {
    auto target = Object(TMapObject::objTypeCow, 20, 10);
    Obstacle({{305, 340}});
    StandAt(250, 340);
    hero->queue->AddNew(target, 470, 390);
    Walk(200);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_TRUE(target->actions.empty());
    EXPECT_FLOAT_EQ(hero->sx, 470);
    EXPECT_FLOAT_EQ(hero->sy, 340);
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
}

TEST_F(WalkTest, ABlockedWalkPointIsDroppedWithItsConsoleLine) {
    auto target = Object(TMapObject::objTypeCow, 20, 20);
    StandAt(250, 340);
    hero->queue->AddNew(target, 0, 0);
    hero->queue->items.back()->sx = 350;
    hero->queue->items.back()->sy = 340;
    EXPECT_EQ(Walk(1), 1);
    EXPECT_FLOAT_EQ(hero->sx, 250);
    ASSERT_FALSE(ConsoleLines().empty());
    EXPECT_EQ(ConsoleLines().back(),
              u"Not available: 3: 350, 340; " + plat::FromUtf8(std::to_string(plat::MilliSecs())));
}

TEST_F(WalkTest, AnAnchorJustOutsideTheTilesSeesNoWayThroughTheObstacle) {
    // The tiles run from y 288; the anchor stands 2 px above them, and the line from it to a
    // goal on the far side crosses the blocked rectangle. Only a line that stays clear once it
    // has crossed the tiles counts, so she is not sent from that anchor into the obstacle
    // again and again.
    auto obj = Obstacle({{305, 286}, {420, 286}, {420, 400}});
    auto goal = std::make_shared<QMQueueItem>();
    goal->sx = 380;
    goal->sy = 405;
    const TVector& blockedAnchor = *obj->AnchorPoints->FirstLink()->Value();
    EXPECT_EQ(hero->CanProceedToGoal(blockedAnchor, goal, obj), 0);
    const TVector& clearAnchor = *obj->AnchorPoints->LastLink()->Value();
    EXPECT_EQ(hero->CanProceedToGoal(clearAnchor, goal, obj), 1);
    StandAt(300, 270);
    hero->queue->AddNew(nullptr, 380, 405);
    EXPECT_GT(Walk(4000), 0) << "she never arrived";
}

TEST_F(WalkTest, WithoutAnchorsOrObstacleSheDropsTheTargetAndIdles) {
    // A broom stand has no anchors; a mask beyond every object's tiles has no object.
    auto broom = Obstacle({}, TMapObject::objTypeBroom);
    for (int round = 0; round < 2; ++round) {
        StandAt(250, 340);
        auto target = Object(TMapObject::objTypeCow, 20, 10);
        hero->queue->AddNew(target, 470, 390);
        hero->queue->AddNew(nullptr, 200, 700);
        const int ticks = Walk(200);
        EXPECT_EQ(ticks, -1) << round;  // the next target is taken
        ASSERT_EQ(hero->queue->items.size(), 1u);
        EXPECT_FALSE(hero->queue->items.front()->objectReference);
        EXPECT_TRUE(target->actions.empty());
        EXPECT_LT(hero->sx, 320) << round;  // not set down at the walk point
        hero->queue->items.clear();
        Drop(target);
        Drop(broom);
    }
}

}  // namespace
}  // namespace farmtest

namespace farmtest {
namespace {

TEST_F(WalkTest, SetDownWithoutAFreeLineSheDoesNotActOnTheNextTargetThatTick) {
    auto target = Object(TMapObject::objTypeCow, 20, 10);
    auto next = Object(TMapObject::objTypeWell, 25, 20);
    Obstacle({{305, 340}});
    StandAt(250, 340);
    hero->queue->AddNew(target, 470, 390);
    hero->queue->AddNew(next, static_cast<int>(next->harvestX), static_cast<int>(next->harvestY));
    for (int i = 0; i < 300 && hero->queue->items.size() == 2; ++i) Tick();
    EXPECT_FLOAT_EQ(hero->sx, 470);
    EXPECT_TRUE(next->actions.empty());
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
    // The next tick sets off to it.
    Tick();
    EXPECT_EQ(hero->playerState, TPlayer::playerStateRunning);
}

TEST_F(WalkTest, TheFirstHeadingAfterSettingOffAppliesAtOnce) {
    StandAt(300, 450);
    hero->SetAnimation(hero->animIdle2, 1);  // a change just now
    hero->queue->AddNew(nullptr, 300, 600);
    Tick();
    EXPECT_EQ(hero->currentAnim, hero->animWalkDown);
}

TEST_F(WalkTest, RefusedAgainWhereHerDetourBeganSheIsSetDownAtTheWalkPoint) {
    // The nearest anchor's free line is not quite hers: the detour brings her back to the
    // refused step, which would repeat for good.
    Obstacle({{305, 292}, {405, 292}});
    auto target = Object(TMapObject::objTypeCow, 20, 10);
    StandAt(250, 290);
    hero->queue->AddNew(target, 470, 390);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    ASSERT_TRUE(hero->walkPath);
    const float refusedX = hero->sx, refusedFeetY = hero->sy + 50;
    // Back where the detour began, with no progress made.
    hero->walkPath.reset();
    hero->walkPathNext = -1;
    StandAt(refusedX, refusedFeetY);
    hero->FindShortestPath(hero->queue->GetFirstItem());
    EXPECT_FALSE(hero->walkPath);
    EXPECT_TRUE(hero->queue->items.empty());
    EXPECT_FLOAT_EQ(hero->sx, 470);
    EXPECT_TRUE(target->actions.empty());
    EXPECT_EQ(hero->playerState, TPlayer::playerStateIdle);
    // A detour begun for a new target is walked as before.
    StandAt(250, 290);
    hero->queue->AddNew(target, 470, 390);
    for (int i = 0; i < 200 && !hero->walkPath; ++i) Tick();
    EXPECT_TRUE(hero->walkPath);
}

}  // namespace
}  // namespace farmtest
