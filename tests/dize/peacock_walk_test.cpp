// The peacock's walk and its goals over test farms with hand-made walk masks: the
// straight step, arrival, detours round an obstacle's anchor ring, the walking pictures
// and their 400 ms gate, the depth-order refresh, and the free-spot search with its
// limits. The generated farm masks fit the anchor rings only with the farm's own art,
// so the obstacles here are plain objects with a masked block and a ring of our own.
#include <algorithm>
#include <set>

#include "dize/action_queue.h"
#include "framework/globals.h"

#include "platform/system/system_services.h"
#include "tests/dize/peacock_fixture.h"

namespace peacocktest {
namespace {

class PeacockWalkTest : public PeacockTest {
protected:
    void SetUp() override {
        PeacockTest::SetUp();
        // Tiles (10, 8) to (13, 11): x 295-411, y 234-342; the mask inside them.
        block = Obstacle(TMapObject::objTypeWell, 10, 8, 4, 4);
        block->sx = 353;
        block->sy = 288;
        Block(305, 244, 401, 332);
        // Top, right, bottom and left of the block.
        for (auto [x, y] : {std::pair{0, -50}, {54, 0}, {0, 50}, {-54, 0}}) {
            block->AnchorPoints->AddLast(TVector::Create(x, y));
        }
        bird = Bird(0, 0);
    }
    // Puts the foot point at (x, y) and sets off towards the goal.
    void SetOff(float x, float y, float gx, float gy) {
        bird->sx = x + 10;
        bird->sy = y - 35;
        bird->goalx = gx;
        bird->goaly = gy;
        bird->animalState = TPeacock::animalStateWalkToRestingPlace;
        bird->StartWalking();
    }
    TVector Anchor(int index) const { return *block->AnchorPoints->ValueAtIndex(index); }
    TVector PathPoint(size_t i) const { return *(*bird->walkPath)[i]->Value(); }

    TMapObjectRef block;
    TPeacockRef bird;
};

TEST_F(PeacockWalkTest, AGoalOnTheMaskIsRefusedAndNothingMoves) {
    SetOff(100, 300, 350, 300);
    const float x = bird->sx;
    EXPECT_EQ(bird->Walk(), 0);
    EXPECT_EQ(bird->sx, x);
    EXPECT_FALSE(bird->walkPath);
}

TEST_F(PeacockWalkTest, ArrivalSnapsOnceTheFootBeforeTheStepIsWithinThreePixels) {
    struct Case {
        float dx, dy;
        bool arrives;
    };
    // Whole pixels: 146.5 truncates to 146, four short of 150.
    const Case table[] = {{3.9f, 0, true},
                          {-2.9f, 3.9f, true},
                          {-3.5f, 0, false},
                          {4.0f, 0, false},
                          {0, 4.2f, false}};
    for (const Case& c : table) {
        SetOff(150 + c.dx, 420 + c.dy, 150, 420);
        walkCount = 7;
        bird->walkCountPrivate = 0;
        ASSERT_EQ(bird->Walk(), 1);
        EXPECT_EQ(bird->hasReachedGoal == 1, c.arrives) << c.dx << "," << c.dy;
        if (c.arrives) {
            EXPECT_EQ(bird->sx, 160);
            EXPECT_EQ(bird->sy, 385);
            EXPECT_EQ(walkCount, 1);  // every arrival starts the count again
        }
    }
}

TEST_F(PeacockWalkTest, DetoursRoundTheRing) {
    // Straight down onto the block's top: both ways need three anchors, and the tie
    // goes backwards (left, then bottom).
    SetOff(353, 243.9f, 353, 500);
    ASSERT_EQ(bird->Walk(), 1);
    ASSERT_TRUE(bird->walkPath);
    ASSERT_EQ(bird->walkPath->size(), 2u);
    EXPECT_EQ(PathPoint(0).x, Anchor(3).x);
    EXPECT_EQ(PathPoint(1).y, Anchor(2).y);
    EXPECT_EQ(bird->walkPathObj.lock(), block);
    // It then walks to the left anchor, round to the bottom and on to the goal.
    int ticks = 0;
    while (bird->hasReachedGoal == 0 && ticks < 5000) {
        ASSERT_EQ(bird->Walk(), 1);
        ++ticks;
    }
    EXPECT_EQ(bird->FootY(), 500);
    EXPECT_LT(ticks, 5000);

    // The line tests do not depend on the tick's length: a tick of no length (the
    // logic clock before its first restart) plans the same way and ends.
    Delta = 0;
    SetOff(353, 243.9f, 353, 500);
    bird->FindShortestPath();
    Delta = 1;
    ASSERT_TRUE(bird->walkPath);
    EXPECT_EQ(bird->walkPath->size(), 2u);
    EXPECT_EQ(PathPoint(0).x, Anchor(3).x);

    // Down to the right of the block: the right anchor sees the goal, one way of two
    // anchors; only the second is kept.
    SetOff(353, 243.95f, 500, 320);
    bird->FindShortestPath();
    ASSERT_TRUE(bird->walkPath);
    ASSERT_EQ(bird->walkPath->size(), 1u);
    EXPECT_EQ(PathPoint(0).x, Anchor(1).x);
}

TEST_F(PeacockWalkTest, ADetourLeadingBackFromTheGoalIsWalkedToItsEnd) {
    // Met head on at the block's top-left corner, going down-right: the way round starts
    // straight back up-left, ten pixels to its first anchor, then down the left side.
    // The depth order's re-sort every 20 steps must not drop that detour, or the straight
    // step walks the peacock back onto the corner and it turns there for good.
    block->AnchorPoints = std::make_shared<plat::TList<TVector>>();
    for (auto [x, y] : {std::pair{300, 240}, {297, 237}, {297, 340}, {380, 240}, {350, 240}}) {
        block->AnchorPoints->AddLast(TVector::Create(x - block->sx, y - block->sy));
    }
    SetOff(303.9f, 243.9f, 500, 440);
    ASSERT_EQ(bird->Walk(), 1);
    ASSERT_TRUE(bird->walkPath);
    ASSERT_EQ(bird->walkPath->size(), 2u);
    EXPECT_EQ(PathPoint(0).x, 297 - block->sx);
    const int layoutsBefore = map->layouts;
    int ticks = 0;
    while (bird->hasReachedGoal == 0 && ticks < 5000) {
        ASSERT_EQ(bird->Walk(), 1);
        ++ticks;
    }
    EXPECT_GT(map->layouts - layoutsBefore, 2);
    EXPECT_LT(ticks, 5000);
    EXPECT_EQ(bird->FootX(), 500);
    EXPECT_EQ(bird->FootY(), 440);
    // A plain re-sort of the depth order keeps it.
    SetOff(303.9f, 243.9f, 500, 440);
    bird->Walk();
    ASSERT_TRUE(bird->walkPath);
    map->UpdateMapLayout(0);
    EXPECT_TRUE(bird->walkPath);
}

TEST_F(PeacockWalkTest, WhenTheNearestAnchorSeesTheGoalItPassesThroughTheObstacle) {
    // A clear gap in the block at x 358-362, the top anchor moved over it.
    for (int y = 244 / 2; y < 332 / 2; ++y)
        map->collisionMask->WritePixel(180, y, TDizeMap::kMaskClear);
    block->AnchorPoints->First()->x = 7;
    SetOff(353, 243.9f, 360, 500);
    bird->Walk();
    EXPECT_FALSE(bird->walkPath);
    EXPECT_EQ(bird->avoidCrashDetectionWithinObject.lock(), block);
    const float y0 = bird->sy;
    for (int i = 0; i < 100; ++i) bird->Walk();
    // Straight through the masked block.
    EXPECT_NEAR(bird->sy - y0, 100 * 0.2f, 0.3f);
}

TEST_F(PeacockWalkTest, NoWayRoundInEitherDirectionChoosesANewGoal) {
    // The whole footprint masked: no anchor sees the goal.
    Block(295, 234, 411, 342);
    SetOff(353, 233.9f, 353, 500);
    ASSERT_EQ(bird->Walk(), 1);
    const auto lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"RestartWalk() - A"), lines.end());
    EXPECT_FALSE(bird->walkPath);
    // The walk to rest started again with a new goal.
    EXPECT_NE(bird->goaly, 500);
}

TEST_F(PeacockWalkTest, AMaskedPatchWithoutAnObjectChoosesANewGoal) {
    // A blocked step that plans no detour must not hold the peacock at the step for good.
    Block(100, 400, 200, 500);
    SetOff(150, 399.9f, 150, 600);
    const float goal = bird->goaly;
    ASSERT_EQ(bird->Walk(), 1);
    EXPECT_FALSE(bird->walkPath);
    EXPECT_NE(bird->goaly, goal);
}

TEST_F(PeacockWalkTest, AnObjectWithoutAnchorsIsWalkedStraightThrough) {
    // The broom stand has no ring. A new goal at every refused step kept a peacock whose
    // fields all lay beyond the stand turning at its side for good; it walks through it,
    // from whichever side it meets it, and keeps its goal.
    struct Case {
        float x, y, gx, gy;
    };
    const Case table[] = {{353, 243.9f, 353, 500}, {420, 288, 200, 300}, {300, 340, 420, 236}};
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        while (block->AnchorPoints->First()) block->AnchorPoints->RemoveFirst();
        SetOff(c.x, c.y, c.gx, c.gy);
        int ticks = 0;
        while (bird->hasReachedGoal == 0 && ticks < 5000) {
            ASSERT_EQ(bird->Walk(), 1);
            ++ticks;
        }
        EXPECT_LT(ticks, 5000);
        EXPECT_NEAR(bird->FootX(), c.gx, 4);
        EXPECT_NEAR(bird->FootY(), c.gy, 4);
    }
}

TEST_F(PeacockWalkTest, WalkingPicturesByAngleAndTheirGate) {
    struct Case {
        float angle;
        QMAnimationRef TPeacock::*picture;
    };
    const Case table[] = {{22, &TPeacock::animWalkDownRight}, {21.9f, &TPeacock::animWalkRight},
                          {337, &TPeacock::animWalkRight},    {-90, &TPeacock::animWalkUp},
                          {90, &TPeacock::animWalkDown},      {180, &TPeacock::animWalkLeft},
                          {-45, &TPeacock::animWalkUpRight},  {135, &TPeacock::animWalkDownLeft},
                          {-135, &TPeacock::animWalkUpLeft}};
    for (const Case& c : table) {
        bird->SetAnimation(bird->animIdle);
        bird->StartWalking();
        bird->SetWalkingAnimation(c.angle);
        EXPECT_EQ(bird->currentAnim, (*bird).*c.picture) << c.angle;
    }
    // A new picture at most every 400 ms of the clock; the first of a walk always
    // passes, even while the clock reads less than 400.
    clock->Set(100);
    bird->StartWalking();
    bird->SetWalkingAnimation(0);
    EXPECT_EQ(bird->currentAnim, bird->animWalkRight);
    clock->Advance(399);
    bird->SetWalkingAnimation(90);
    EXPECT_EQ(bird->currentAnim, bird->animWalkRight);
    clock->Advance(1);
    bird->SetWalkingAnimation(90);
    EXPECT_EQ(bird->currentAnim, bird->animWalkDown);
    // Across the clock's 32-bit wrap the gate still measures 400 ms.
    clock->Set(-300);
    bird->SetAnimation(bird->animIdle);
    clock->Advance(399);
    bird->SetWalkingAnimation(180);
    EXPECT_EQ(bird->currentAnim, bird->animIdle);
    clock->Advance(1);
    bird->SetWalkingAnimation(180);
    EXPECT_EQ(bird->currentAnim, bird->animWalkLeft);
}

TEST_F(PeacockWalkTest, TwoWalkingPeacocksCountOneStepATickAndRefreshTheOrderEvery20) {
    const auto other = Bird(20, 18);
    SetOff(100, 150, 100, 650);
    other->goalx = other->FootX();
    other->goaly = 150;
    other->StartWalking();
    walkCount = 1;
    bird->walkCountPrivate = other->walkCountPrivate = 1;
    const int before = map->layouts;
    for (int i = 0; i < 40; ++i) {
        bird->Walk();
        other->Walk();
    }
    EXPECT_EQ(walkCount, 41);
    EXPECT_EQ(bird->walkCountPrivate, 41);
    EXPECT_EQ(other->walkCountPrivate, 41);
    EXPECT_EQ(map->layouts - before, 2);
    // Its tile follows it.
    EXPECT_EQ(bird->mx, farm->ScreenToMapX(int(bird->sx)));
    EXPECT_EQ(bird->ppy, bird->sy + 30);
}

TEST_F(PeacockWalkTest, ItsDepthSlotFollowsTheFieldBelowOrTheBarn) {
    const auto field = Field(3, 14);
    bird->sx = field->sx - 10;
    bird->sy = field->sy - 60;
    bird->calculateDrawOrder();
    EXPECT_EQ(bird->drawAfterObject.lock(), field);
    bird->sx = 800;
    bird->sy = 150;
    bird->calculateDrawOrder();
    EXPECT_FALSE(bird->drawAfterObject.lock());
    const auto barn = Obstacle(TMapObject::objTypeBarn, 20, 15, 9, 7);
    barn->ppy = 1000;
    map->UpdateMapLayout(0);
    bird->calculateDrawOrder();
    ASSERT_FALSE(map->mapDrawOrder->empty());
    EXPECT_EQ(bird->drawAfterObject.lock(), map->mapDrawOrder->at(map->mapDrawOrder->size() - 2));
}

class PeacockGoalTest : public PeacockTest {
protected:
    // Objects of that type on every tile the search draws from, but the one left out.
    void FillFarm(int type, int c0 = 1, int c1 = 32, int r0 = 2, int r1 = 25, int skipC = -1,
                  int skipR = -1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (c != skipC || r != skipR) Obstacle(type, c, r, 1, 1);
    }
};

TEST_F(PeacockGoalTest, SpotsNeverLieInColumnOneOrRowsTwoAndThree) {
    const auto bird = Bird(0, 0);
    // Rest spots reach the last row; a spot to shed at leaves its feather, two rows below
    // its tile, clear of the tool bar.
    std::set<int> columns, rows, shedRows, featherRows;
    for (int i = 0; i < 800; ++i) {
        float gx = 0, gy = 0;
        const int shed = i % 2;
        ASSERT_EQ(bird->GetWalk(0, 0, 0, gx, gy, shed), 1);
        columns.insert(farm->ScreenToMapX(int(gx + 10)));
        (shed ? shedRows : rows).insert(farm->ScreenToMapY(int(gy - 35)));
        if (shed) featherRows.insert(farm->ScreenToMapY(int(gy + 35)));
    }
    EXPECT_EQ(*columns.begin(), 2);
    EXPECT_EQ(*columns.rbegin(), 32);
    EXPECT_EQ(*rows.begin(), 4);
    EXPECT_EQ(*rows.rbegin(), 25);
    EXPECT_EQ(*shedRows.begin(), 4);
    EXPECT_EQ(*featherRows.rbegin(), TFarmplay::kRowsClearOfToolBar - 1);
    EXPECT_EQ(*shedRows.rbegin(), TFarmplay::kRowsClearOfToolBar - 3);
}

TEST_F(PeacockGoalTest,
       ObjectCornersCountFromTheEleventhHitBroomStandsFromTheSeventiethFieldsNever) {
    struct Case {
        int type;
        int fewestLookups;  // -1: never accepted
    };
    const Case table[] = {{TMapObject::objTypeWell, 11},
                          {TMapObject::objTypeBroom, 70},
                          {TMapObject::objTypeSoil, -1}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.type);
        map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        map->mapCountUnique = 0;
        FillFarm(c.type);
        const auto bird = Bird(0, 0);
        bird->sx = 40;
        bird->sy = 40;
        int fewest = 1 << 30;
        for (int i = 0; i < 30; ++i) {
            map->anyTypeLookups = 0;
            bird->animalState = TPeacock::animalStateRest;
            const int found = bird->StartWalkToRest();
            (void)found;
            if (bird->animalState == TPeacock::animalStateWalkToRestingPlace) {
                fewest = std::min(fewest, map->anyTypeLookups);
            } else {
                // The search gave up after 100 object hits: it rests where it stands.
                EXPECT_EQ(map->anyTypeLookups, 101);
                EXPECT_EQ(bird->animalState, TPeacock::animalStateRest);
                EXPECT_EQ(bird->sx, 40);
                EXPECT_EQ(bird->previousSheddingPosX, -1);
            }
        }
        if (c.fewestLookups < 0) {
            EXPECT_EQ(fewest, 1 << 30);
        } else {
            EXPECT_GE(fewest, c.fewestLookups);
            EXPECT_LT(fewest, c.fewestLookups + 15);
        }
    }
}

TEST_F(PeacockGoalTest, ARestSearchWhereNothingPassesStopsAtItsCapAndItRestsWhereItStands) {
    // A screen too narrow for any spot: no candidate passes, none lands on an object.
    const int width = ScreenWidth;
    ScreenWidth = 100;
    const auto bird = Bird(10, 10);
    const float x = bird->sx, y = bird->sy;
    map->anyTypeLookups = 0;
    bird->animalState = TPeacock::animalStateWalkToRestingPlace;
    bird->StartWalkToRest();
    ScreenWidth = width;
    EXPECT_EQ(map->anyTypeLookups, TPeacock::kSpotCandidateCap);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateRest);
    EXPECT_EQ(bird->sx, x);
    EXPECT_EQ(bird->sy, y);
    EXPECT_TRUE(bird->stateCounter);
}

TEST_F(PeacockGoalTest, ASpotBesideAnotherPeacockIsRejected) {
    const auto bird = Bird(0, 0);
    // The spots whose right-hand neighbour tile the other peacock will cover.
    const std::set<std::pair<int, int>> beside{{10, 10}, {11, 10}, {10, 11}, {11, 11}};
    auto spotsTaken = [&] {
        int n = 0;
        for (int i = 0; i < 3000; ++i) {
            float gx = 0, gy = 0;
            bird->GetWalk(0, 0, 0, gx, gy, 0);
            n += beside.count({farm->ScreenToMapX(int(gx + 10)), farm->ScreenToMapY(int(gy - 35))});
        }
        return n;
    };
    EXPECT_GT(spotsTaken(), 0);
    const auto other = Bird(10, 9);
    ASSERT_TRUE(other->CoversTile(11, 10));
    ASSERT_TRUE(other->CoversTile(12, 11));
    EXPECT_EQ(spotsTaken(), 0);
}

TEST_F(PeacockGoalTest, AShedSearchOnAFarmWhereNothingPassesStopsAtItsCap) {
    // Every pixel masked: every spot fails, and no object is ever hit.
    Block(0, 0, 1024, 768);
    const auto bird = Bird(10, 10);
    map->anyTypeLookups = 0;
    bird->StartWalkToShed();
    // 2000 candidates, then the walk to rest, whose own search finds an empty tile.
    EXPECT_GE(map->anyTypeLookups, 2001);
    EXPECT_LE(map->anyTypeLookups, 2010);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToRestingPlace);
    // Its goal is masked: the walk to rest plans anew every tick, never hanging.
    for (int i = 0; i < 5; ++i) bird->Logic();
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToRestingPlace);
}

TEST_F(PeacockGoalTest, ASpotBehindTheSeedMenuSurvivesHalfTheTime) {
    // Every spot's heroine point is masked but round (991, 450), the remembered spot
    // that the search tries at its 50th object hit.
    Block(0, 0, 1024, 768);
    for (int y = 430 / 2; y < 500 / 2; ++y)
        for (int x = 980 / 2; x < 1024 / 2; ++x)
            map->collisionMask->WritePixel(x, y, TDizeMap::kMaskClear);
    FillFarm(TMapObject::objTypeWell, 4, 31, 4, 23);
    const auto bird = Bird(0, 0);
    int survived = 0;
    const int runs = 200;
    for (int i = 0; i < runs; ++i) {
        bird->previousSheddingPosX = 1000;
        bird->previousSheddingPosY = 450;
        float gx = 0, gy = 0;
        if (bird->GetRandomWalk(gx, gy, 1) == 1) {
            EXPECT_EQ(gx, 991 - 10);
            EXPECT_EQ(gy, 450 + 35);
            ++survived;
        }
    }
    // Each draw behind the seed menu writes its line; a spot left standing is taken.
    int skip = 0, stay = 0;
    for (const String& line : ConsoleLines()) {
        skip += line == u"Behind seed menu: skip!" ? 1 : 0;
        stay += line == u"Behind seed menu: Don't skip" ? 1 : 0;
    }
    EXPECT_EQ(stay, survived);
    ASSERT_GT(skip + stay, 150);
    EXPECT_NEAR(double(stay) / (skip + stay), 0.5, 0.1);
}

TEST_F(PeacockGoalTest, NoFeatherIsShedWhereOneLies) {
    const auto bird = Bird(0, 0);
    float gx = 0, gy = 0;
    // Feathers' pictures over every tile's test points.
    for (int r = 2; r <= 25; ++r) plat::CollideRect(0, float(r * 27 + 18 + 15), 1024, 1, 0, 1);
    EXPECT_EQ(bird->GetRandomWalk(gx, gy, 1), 0);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToRestingPlace);
}

TEST_F(PeacockGoalTest, NearestWalkAndNearestPlantAreBounded) {
    const auto bird = Bird(0, 0);
    float gx = -1, gy = -1;
    Block(0, 0, 1024, 768);
    EXPECT_EQ(bird->GetWalk(1, 400, 400, gx, gy, 0), 0);
    ClearMask();
    Block(380, 380, 420, 420);
    EXPECT_EQ(bird->GetWalk(1, 400, 400, gx, gy, 0), 1);
    EXPECT_EQ(map->IsCrash(gx, gy), 0);

    EXPECT_FALSE(bird->GetPlant(1, 5, 5));
    const auto near = Field(8, 5);
    Field(20, 20);
    EXPECT_EQ(bird->GetPlant(1, 5, 5), near);
    // A click that has gone does not count; one still queued does.
    near->AddNewQueueReference(std::make_shared<QMQueueItem>());
    EXPECT_EQ(bird->GetPlant(1, 5, 5), near);
    auto held = std::make_shared<QMQueueItem>();
    near->AddNewQueueReference(held);
    EXPECT_FALSE(bird->GetPlant(1, 5, 5));
}

}  // namespace
}  // namespace peacocktest
