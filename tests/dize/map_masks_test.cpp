// The walk mask and the feather masks on small fixture pictures, and the depth order.
#include "dize/objects/objects.h"
#include "platform/graphics/graphics.h"
#include "tests/dize/farm_fixture.h"

namespace farmtest {
namespace {

class MaskTest : public FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        farm = Install();
        map().mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    }
    TDizeMap& map() { return *farm->map; }
    // A wall: a broom stand (painted into the walk mask) with this mask picture whose
    // centre lands on the screen point (sx, sy).
    TMapObjectRef Wall(float sx, float sy, const plat::ImagePtr& mask, int type = 12) {
        auto obj = std::make_shared<TMapObject>();
        obj->objType = type;
        obj->sx = sx;
        obj->sy = sy;
        obj->ppy = sy;
        obj->imageMask = imdb->AddAndLoadFromTImage(mask, u"mask", 0, 0);
        map().Insert(obj);
        ++map().mapCountUnique;
        ++map().mapCount;
        return obj;
    }
    std::shared_ptr<TFarmplay> farm;
};

TEST_F(MaskTest, OpaqueBlackBlocksAndHalfTransparentOnlyWhenItAddsUp) {
    Wall(100, 100, Picture(4, 4, 0xFF000000u));
    Wall(300, 100, Picture(4, 4, 0x80000000u));
    Wall(300, 100, Picture(4, 4, 0x7F000000u));
    Wall(500, 100, Picture(4, 4, 0x80000000u));
    Wall(700, 100, Picture(4, 4, 0xFF202020u));  // opaque, but not black
    map().UpdateMapLayout(1);
    EXPECT_EQ(map().IsCrash(100, 100), 1);
    EXPECT_EQ(map().IsCrash(300, 100), 1);  // 128 + 127 = 255
    EXPECT_EQ(map().IsCrash(500, 100), 0);  // one alone does not block
    EXPECT_EQ(map().IsCrash(700, 100), 0);
    EXPECT_EQ(map().IsCrash(120, 100), 0);
}

TEST_F(MaskTest, MaskPlacementClampsTheTopAndClipsTheOtherEdges) {
    // 10 x 10 mask pixels centred on mask point (sx / 2, sy / 2) = (50, 2): its top would
    // be at row -3 and is moved to row 0, so it reaches row 9 (screen y 18..19).
    Wall(100, 4, Picture(10, 10, 0xFF000000u));
    // Past the left, right and bottom edges the picture is cut off.
    Wall(0, 300, Picture(10, 10, 0xFF000000u));
    Wall(1022, 600, Picture(10, 10, 0xFF000000u));
    Wall(600, 766, Picture(10, 10, 0xFF000000u));
    map().UpdateMapLayout(1);
    EXPECT_EQ(map().IsCrash(100, 0), 1);
    EXPECT_EQ(map().IsCrash(100, 19), 1);
    EXPECT_EQ(map().IsCrash(100, 20), 0);
    // The left wall covers mask columns -5..4: column 0 to 4 remain.
    EXPECT_EQ(map().IsCrash(0, 300), 1);
    EXPECT_EQ(map().IsCrash(9, 300), 1);
    EXPECT_EQ(map().IsCrash(10, 300), 0);
    EXPECT_EQ(map().IsCrash(1023, 600), 1);
    EXPECT_EQ(map().IsCrash(600, 767), 1);
    // Truncation toward zero: -1.5 reads column 0, -2 lies outside and is free.
    EXPECT_EQ(map().IsCrash(-1.5f, 300), 1);
    EXPECT_EQ(map().IsCrash(-2, 300), 0);
    EXPECT_EQ(map().IsCrash(1024, 600), 0);
    EXPECT_EQ(map().IsCrash(600, 768), 0);
}

TEST_F(MaskTest, LayoutWithoutMasksLeavesTheWalkMask) {
    const auto wall = Wall(100, 100, Picture(4, 4, 0xFF000000u));
    map().UpdateMapLayout(1);
    wall->sx = 400;
    Wall(200, 200, Picture(4, 4, 0xFF000000u));
    map().UpdateMapLayout(0);
    EXPECT_EQ(map().IsCrash(100, 100), 1);
    EXPECT_EQ(map().IsCrash(400, 100), 0);
    EXPECT_EQ(map().IsCrash(200, 200), 0);
    map().UpdateMapLayout(1);
    EXPECT_EQ(map().IsCrash(100, 100), 0);
    EXPECT_EQ(map().IsCrash(400, 100), 1);
}

TEST_F(MaskTest, TypesThatNeverBlockAndTheHeldObject) {
    for (int type : {13, 15, 2, 18, 16})
        Wall(100.0f + 40 * type, 100, Picture(4, 4, 0xFF000000u), type);
    const auto held = Wall(100, 300, Picture(4, 4, 0xFF000000u), 1);
    held->image = imdb->AddAndLoadFromTImage(Picture(6, 6, 0xFFFF0000u), u"barn", 0, 1);
    farm->movedObject->objectReference = held;
    map().UpdateMapLayout(1);
    for (int type : {13, 15, 2, 18, 16})
        EXPECT_EQ(map().IsCrash(100.0f + 40 * type, 100), 0) << type;
    // Out of the walk mask while in the hand, but in the feather masks.
    EXPECT_EQ(map().IsCrash(100, 300), 0);
    EXPECT_FALSE(plat::CollideRect(100, 300, 1, 1, 1, 0).empty());
    EXPECT_TRUE(plat::CollideRect(200, 300, 1, 1, 1, 0).empty());
    farm->movedObject->objectReference.reset();
    map().UpdateMapLayout(1);
    EXPECT_EQ(map().IsCrash(100, 300), 1);
}

TEST_F(MaskTest, BeforeTheFirstLayoutNothingIsBlocked) {
    Wall(100, 100, Picture(4, 4, 0xFF000000u));
    EXPECT_EQ(map().IsCrash(100, 100), 0);
    EXPECT_EQ(ConsoleLines(), (std::vector<String>{u"Exception is crash"}));
}

TEST_F(MaskTest, DepthOrderIsStableAndCloudsSortLower) {
    auto add = [&](int type, float ppy, float my) {
        auto obj = std::make_shared<TMapObject>();
        obj->objType = type;
        obj->ppy = ppy;
        obj->my = my;
        map().Insert(obj);
        ++map().mapCountUnique;
        ++map().mapCount;
        return obj;
    };
    const auto a = add(12, 300.7f, 5);
    const auto b = add(12, 200, 5);
    const auto c = add(12, 300.2f, 5);       // same integer depth as a: key order
    const auto cloud = add(15, 260, 23);     // sorts at 314
    const auto lowCloud = add(15, 250, 24);  // rows 24 and 25 sort by ppy
    map().UpdateMapLayout(0);
    EXPECT_EQ(*map().mapDrawOrder, (TDizeMap::ObjectList{b, lowCloud, a, c, cloud}));
    EXPECT_EQ(cloud->drawIndex, 314);
    EXPECT_FLOAT_EQ(cloud->ppy, 260);
    EXPECT_EQ(map().CompareMapObjectDrawOrder(*a, *c), 0);
    EXPECT_EQ(map().CompareMapObjectDrawOrder(*cloud, *a), 1);
}

}  // namespace
}  // namespace farmtest
