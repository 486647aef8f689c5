// The heroine on the starting farm on a real display, against golden pictures of our
// content: stepping out of her puff of smoke, walking to a point clicked on free ground
// with her queue marks there, on a ripe field and on the barn, waving her wand at the
// field, and stirring (drawn at her
// stirring offset).
#include <gtest/gtest.h>

#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/objects/crop_field.h"
#include "dize/player.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

TEST_F(FarmFrame, TheHeroineEntersWalksWavesAndStirsWithHerQueueMarks) {
    const auto farm = StartSeededFarm();
    ASSERT_TRUE(farm->player);
    TPlayer& hero = *farm->player;
    const TEffectHandlerRef effects = gameplay->effectHandler;
    ASSERT_TRUE(effects);
    auto tick = [&] { TickFarm(*farm, *effects); };
    auto draw = [&] { return ShotOfFarm(*farm, *effects); };

    // Past half of the smoke she shows inside it.
    ASSERT_EQ(hero.playerState, TPlayer::playerStateEntrance);
    for (int i = 0; i < 1000 && hero.animSmoke->admin->GetRatio() >= 0.4f; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateEntrance);
    ExpectGolden(draw(), "heroine_entrance");
    for (int i = 0; i < 1000 && hero.playerState == TPlayer::playerStateEntrance; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateIdle);

    // The ripe flowers of the starting farm and an empty crate at rest; she is sent to the field,
    // then the barn.
    const auto field =
        std::dynamic_pointer_cast<TSoil>(farm->map->GetObjectAtMapPosition(7, 11, 13));
    ASSERT_TRUE(field && field->growth && field->plant == TSoil::plantFlower);
    field->growth->Counter = field->growth->Length[0];
    field->SetCorrectPlantImage();
    farm->container->SetNewObject(0, 646, 748, 1, TItem::contentsBox, 0);
    tick();
    ASSERT_EQ(farm->container->GetEmptyBox(), 0);
    // A click on free ground far off, then the field, then the barn: three marks.
    hero.queue->AddNew(nullptr, 480, 640);
    const TMapObjectRef barn = farm->map->GetFirstBarnForCat();
    for (const TMapObjectRef& target : {TMapObjectRef(field), barn}) {
        hero.queue->AddNew(target, int(target->harvestX), int(target->harvestY));
    }
    ASSERT_EQ(hero.queue->items.size(), 3u);
    for (int i = 0; i < 80; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateRunning);
    ExpectGolden(draw(), "heroine_walking");
    for (int i = 0; i < 3000 && hero.queue->items.size() == 3; ++i) tick();
    ASSERT_EQ(hero.queue->items.size(), 2u);

    for (int i = 0; i < 3000 && hero.playerState != TPlayer::playerStateWaveWand; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateWaveWand);
    for (int i = 0; i < 20; ++i) tick();
    ExpectGolden(draw(), "heroine_waving");

    // Stirring where she stands now.
    hero.StartStirringCaldron();
    for (int i = 0; i < 40; ++i) hero.currentAnim->admin->Manage();
    ExpectGolden(draw(), "heroine_stirring");
}

}  // namespace
}  // namespace starttest
