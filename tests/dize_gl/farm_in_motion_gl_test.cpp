// The whole farm caught in motion on a real display: the heroine walking to a point she
// was sent to, the cow eating the wheat it was fed, the sheep at its own meal, the hen
// eating the corn in its bowl, the peacock walking to a field to graze, the farm cat
// running at a rodent it noticed, the waiting cat meowing and a rodent running in, all
// on the fake clock and the seeded generator, against one golden picture
// (BWD_UPDATE_GOLDEN=1 writes it anew). Each animation must be past its first frame, so
// a creature that stands still fails the test even where the picture would hide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dize/item.h"
#include "dize/objects/cat.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/peacock.h"
#include "dize/objects/rodent.h"
#include "dize/objects/sheep.h"
#include "framework/widgets/studio_mouse.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

// The frame the animation draws now, as its own drawing picks it; -1 while it stands.
int FrameDrawn(const QMAnimationRef& anim) {
    if (!anim || !anim->admin || !anim->admin->Active || anim->numFrames <= 0) return -1;
    const int i = static_cast<int>(std::floor(float(anim->numFrames) * anim->admin->GetRatioInv()));
    return std::clamp(i, 0, anim->numFrames - 1);
}

TEST_F(FarmFrame, EveryCreatureCaughtMidAnimation) {
    const auto farm = StartSeededFarm();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    ASSERT_TRUE(farm->player);
    TPlayer& hero = *farm->player;
    const TEffectHandlerRef effects = gameplay->effectHandler;
    ASSERT_TRUE(effects);
    Delta = 1.0f;

    auto cat = std::make_shared<TCat>();
    farm->cat = cat;
    cat->Init();
    ASSERT_EQ(cat->active, 1);
    std::shared_ptr<TRodent> runner;
    auto tick = [&] {
        TickFarm(*farm, *effects);
        cat->Logic();
        if (runner) runner->Logic();
    };

    // The hen is slow: fed a full bowl while the heroine steps out of her smoke, she has
    // reached it by the end.
    const auto hen = std::static_pointer_cast<TChicken>(
        farm->map->AddObject(TMapObject::objTypeChicken, 24, 20, 0));
    ASSERT_TRUE(hen);
    farm->map->UpdateMapLayout(1);
    for (int i = 0; i < 3; ++i) hen->ReceivedObject(TItem::contents2Corn);
    for (int i = 0; i < 1000 && hero.playerState == TPlayer::playerStateEntrance; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateIdle);

    const auto cow =
        std::static_pointer_cast<TCow>(farm->map->AddObject(TMapObject::objTypeCow, 1, 1, 0));
    const auto sheep =
        std::static_pointer_cast<TSheep>(farm->map->AddObject(TMapObject::objTypeSheep, 1, 14, 0));
    const auto bird = std::static_pointer_cast<TPeacock>(farm->map->AddObject(2, 20, 12, 0));
    const auto waiting = std::static_pointer_cast<TCatObject>(
        farm->map->AddObject(TMapObject::objTypeCatObject, 8, 17, 0));
    ASSERT_TRUE(cow && sheep && bird && waiting);
    farm->map->UpdateMapLayout(1);

    // A full trough for the cow (no supply sign to hide it), the peacock off to a field,
    // a rodent sat in the cat's sight and one more due to run in from the left.
    for (int i = 0; i < 3; ++i) cow->ReceivedObject(TItem::contents2Wheat);
    bird->StartWalkToEat();
    auto quarry = std::make_shared<TRodent>();
    quarry->sx = 200;
    quarry->sy = cat->sy;
    quarry->rodentState = TRodent::rodentStateIdle;
    farm->rodents->AddLast(quarry);
    runner = std::make_shared<TRodent>();
    runner->Init(500, 500);
    farm->rodents->AddLast(runner);

    for (int i = 0; i < 240; ++i) {
        // She is quick: sent later, she is still on her way at the end.
        if (i == 160) hero.queue->AddNew(nullptr, 120, 650);
        tick();
    }
    kmouse->x = 0;
    kmouse->y = 0;
    farm->highlightedObject = nullptr;

    ExpectGolden(ShotOfFarm(*farm, *effects), "farm_in_motion");

    // Each in the state it was put in, its animation past the first frame.
    EXPECT_EQ(hero.playerState, TPlayer::playerStateRunning);
    EXPECT_GT(FrameDrawn(hero.currentAnim), 0);
    EXPECT_EQ(cow->animalState, TAnimal::animalStateEating);
    EXPECT_EQ(cow->currentAnim, cow->animEating);
    EXPECT_GT(FrameDrawn(cow->currentAnim), 0);
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateEating);
    EXPECT_EQ(sheep->currentAnim, sheep->animEating[0]);
    EXPECT_GT(FrameDrawn(sheep->currentAnim), 0);
    EXPECT_EQ(hen->animalState, TAnimal::animalStateEating);
    EXPECT_EQ(hen->currentAnim, hen->animEating);
    EXPECT_GT(FrameDrawn(hen->currentAnim), 0);
    EXPECT_EQ(bird->animalState, TPeacock::animalStateWalkToPlant);
    EXPECT_GT(FrameDrawn(bird->currentAnim), 0);
    EXPECT_EQ(cat->catState, TCat::catStateRunning);
    EXPECT_GT(FrameDrawn(cat->currentAnim), 0);
    EXPECT_EQ(waiting->currentAnim, waiting->animMeowing);
    EXPECT_GT(FrameDrawn(waiting->currentAnim), 0);
    EXPECT_EQ(runner->rodentState, TRodent::rodentStateRunning);
    EXPECT_EQ(runner->currentAnim, runner->animRunRight);
    EXPECT_GT(runner->sx, 0);
    EXPECT_GT(FrameDrawn(runner->currentAnim), 0);
}

}  // namespace
}  // namespace starttest
