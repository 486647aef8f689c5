// Sprites that belong to a list: moving off the screen or being killed takes them out,
// also in the middle of the list's own walk; one-shot explosions play their frames
// once and leave.
#include <gtest/gtest.h>

#include "framework/explosions.h"
#include "framework/game_objects.h"
#include "pics_support.h"

namespace pics {
namespace {

class SpriteListsTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        auto image = plat::CreateImage(16, 8, 10, -1);
        for (int f = 0; f < 10; ++f) image->Lock(f)->ClearPixels(0xffffffffu);
        picture = TGameImage::CreateFromImage(image, u"strip", 0);
    }
    TGameImageRef picture;
};

TEST_F(SpriteListsTest, ObjectsJoinAtTheEndAndLeaveWhenOffScreen) {
    auto list = TGameObjectList::Create();
    auto first = list->AddNew(10, 20, picture);
    EXPECT_FLOAT_EQ(first->x, 10.0f);
    EXPECT_FLOAT_EQ(first->y, 20.0f);
    EXPECT_EQ(first->w, 16);
    EXPECT_EQ(first->h, 8);
    EXPECT_EQ(first->GameObjects.lock(), list);

    // The first one leaves the screen in this move; the ones behind it still move.
    first->x = 1020;
    first->dx = 10;
    auto second = list->AddNew(100, 100, picture);
    second->dy = 2;
    auto third = list->AddNew(200, 100, picture);
    third->dx = -1;
    third->ygravity = 0.5f;
    ASSERT_EQ(list->Last(), third);
    list->Move();
    EXPECT_FALSE(list->Contains(first));
    EXPECT_EQ(first->GameObjects.lock(), nullptr);
    EXPECT_FLOAT_EQ(second->y, 102.0f);
    EXPECT_FLOAT_EQ(third->x, 199.0f);
    EXPECT_FLOAT_EQ(third->dy, 0.5f);  // position first, then gravity on the speed
    EXPECT_EQ(list->Count(), 2u);

    // A kill outside any list changes nothing.
    first->x = 5;
    first->Kill();
    EXPECT_FLOAT_EQ(first->x, 5.0f);
    EXPECT_EQ(list->Count(), 2u);

    list->Draw();
    EXPECT_EQ(gfx->quads.size(), 2u);

    list->Kill();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(second->GameObjects.lock(), nullptr);
    EXPECT_EQ(third->GameObjects.lock(), nullptr);
}

TEST_F(SpriteListsTest, KillLeavesAnAttachedSpriteAlone) {
    auto list = TGameObjectList::Create();
    auto o = list->AddNew(0, 0, picture);
    auto rider = TSprite::Create(picture, 0, 0);
    o->AttachedSprite = rider;
    o->Kill();
    EXPECT_EQ(o->AttachedSprite, rider);
}

TEST_F(SpriteListsTest, CollideStampsEachObjectIntoLayerOne) {
    auto list = TGameObjectList::Create();
    list->Collide();  // empty: nothing written
    EXPECT_TRUE(plat::CollideRect(0, 0, 1024, 768, 1, 0).empty());

    auto a = list->AddNew(100, 100, picture);
    a->x = 100.9f;  // whole pixels: stamped at 100
    list->AddNew(500, 300, picture);
    list->Collide();
    auto hits = plat::CollideRect(100, 100, 1, 1, 1, 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], a);
    EXPECT_TRUE(plat::CollideRect(116, 100, 1, 1, 1, 0).empty());
    EXPECT_EQ(plat::CollideRect(0, 0, 1024, 768, 1, 0).size(), 2u);
    // Layer 1 only, and nothing was tested.
    EXPECT_TRUE(plat::CollideRect(0, 0, 1024, 768, 2, 0).empty());
}

TEST_F(SpriteListsTest, ExplosionPlaysItsFramesOnceWhileMoving) {
    auto list = TExplosionList::Create();
    auto e = list->AddNew(100, 200, picture);
    e->StartAnim(500, 10);  // 100 ticks at 5 ms a tick
    EXPECT_EQ(e->AnimLength, 100);
    e->dx = 1;
    e->ygravity = 0.1f;
    std::vector<int> frames;
    int ticks = 0;
    while (list->Contains(e) && ticks < 1000) {
        gfx->quads.clear();
        list->Draw();
        ASSERT_EQ(gfx->quads.size(), 1u);
        frames.push_back(static_cast<int>(gfx->quads[0].frame - picture->image->FrameAt(0)));
        list->Manage();
        ++ticks;
    }
    EXPECT_EQ(ticks, 100);  // removed in its 100th Manage
    EXPECT_EQ(e->Explosions.lock(), nullptr);
    ASSERT_EQ(frames.size(), 100u);
    // A new frame every 10 ticks, first to last (at a tenth the float ratio may round
    // the step a tick late).
    for (int i = 0; i < 100; ++i) {
        const int f = frames[static_cast<size_t>(i)];
        EXPECT_TRUE(f == i / 10 || (i % 10 == 0 && f == i / 10 - 1)) << i << ": " << f;
    }
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames.back(), 9);
    EXPECT_FLOAT_EQ(e->x, 200.0f);
    EXPECT_NEAR(e->dy, 10.0f, 1e-3);
}

TEST_F(SpriteListsTest, UnstartedExplosionEndsAtItsFirstManageAndOthersGoOn) {
    auto list = TExplosionList::Create();
    auto quick = list->AddNew(0, 0, picture);
    auto slow = list->AddNew(0, 0, picture);
    slow->StartAnim(50, 2);
    list->Manage();
    EXPECT_FALSE(list->Contains(quick));
    EXPECT_TRUE(list->Contains(slow));
    EXPECT_FLOAT_EQ(slow->AnimCounter, 9.0f);

    // An explosion made outside a list is killed without harm.
    auto lone = TExplosion::Create(picture, 0, 0);
    lone->Manage();
    EXPECT_EQ(lone->Explosions.lock(), nullptr);
}

}  // namespace
}  // namespace pics
