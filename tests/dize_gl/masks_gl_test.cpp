// The walk masks of the generated pictures with the real map and factories: each masked object
// alone on an empty farm, beside a barn, at several places. Its mask blocks its base, none of
// its anchor points or its work point is blocked, and the heroine walks from the barn to every
// one of its anchors round whatever stands in her way; and what a mask blocks is drawn over.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "dize/dize_map.h"
#include "dize/objects/map_object.h"
#include "dize/player.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

using Factory = TMapObjectRef (TDizeMap::*)(float, float);

struct MaskedType {
    const char* name;
    Factory add;
};

const MaskedType kTypes[] = {
    {"well", &TDizeMap::AddWell},
    {"crates", &TDizeMap::AddCrates},
    {"broom stand", &TDizeMap::AddBroom},
    {"powder jar", &TDizeMap::AddMagicPowder},
    {"ice-cream maker", &TDizeMap::AddIceCreamMaker},
    {"sweater maker", &TDizeMap::AddSweaterMaker},
    {"cauldron", &TDizeMap::AddCaldron},
    {"pie maker", &TDizeMap::AddPieMaker},
    {"cow", &TDizeMap::AddCow},
    {"sheep", &TDizeMap::AddSheep},
    {"chicken coop", &TDizeMap::AddChicken},
};

// Tiles for the object, clear of the barn at (1, 1) (9 x 7 tiles) and of the screen's edges.
const std::pair<float, float> kPlaces[] = {{14, 9}, {22, 3}, {11, 15}};

std::vector<std::pair<float, float>> Anchors(const TMapObject& obj) {
    std::vector<std::pair<float, float>> points;
    for (auto link = obj.AnchorPoints->FirstLink(); link; link = link->NextLink()) {
        points.emplace_back(obj.sx + static_cast<float>(link->Value()->x),
                            obj.sy + static_cast<float>(link->Value()->y));
    }
    return points;
}

// Whether (x, y) lies within the drawing's span on its row: between drawn pixels to its left
// and to its right (within 2 px), as the open frame of a machine stands over its floor.
bool UnderDrawing(const plat::PixmapPtr& shot, int x, int y) {
    auto drawn = [&](int px) {
        return px >= 0 && px < 1024 && (shot->ReadPixel(px, y) & 0xFFFFFFu) != 0;
    };
    bool left = false, right = false;
    for (int d = -2; d <= 150 && !(left && right); ++d) {
        left = left || drawn(x - d);
        right = right || drawn(x + d);
    }
    return left && right;
}

// The ground a mask blocks lies under the object as drawn: no invisible wall beside it.
TEST_F(FarmFrame, EveryMaskLiesUnderItsDrawnObject) {
    const auto farm = StartFarm();
    TDizeMap& map = *farm->map;
    std::vector<MaskedType> types(std::begin(kTypes), std::end(kTypes));
    types.push_back({"barn", &TDizeMap::AddBarn});
    for (const MaskedType& type : types) {
        SCOPED_TRACE(type.name);
        map.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        const TMapObjectRef obj = (map.*type.add)(14, 9);
        ASSERT_TRUE(obj);
        map.UpdateMapLayout(1);
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        obj->Draw();
        const plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        int blocked = 0, bare = 0;
        for (int y = -150; y <= 150; y += 2) {
            for (int x = -150; x <= 150; x += 2) {
                const int sx = static_cast<int>(obj->sx) + x, sy = static_cast<int>(obj->sy) + y;
                if (!map.IsCrash(static_cast<float>(sx), static_cast<float>(sy))) continue;
                ++blocked;
                if (!UnderDrawing(shot, sx, sy)) {
                    ++bare;
                    ADD_FAILURE() << "blocked but not drawn at " << x << ", " << y
                                  << " from the object's point";
                    if (bare > 5) break;
                }
            }
            if (bare > 5) break;
        }
        EXPECT_GT(blocked, 0);
    }
}

TEST_F(FarmFrame, EveryMaskBlocksItsBaseAndLeavesItsAnchorsAndWorkPointFree) {
    const auto farm = StartFarm();
    TDizeMap& map = *farm->map;
    ASSERT_TRUE(farm->player);
    TPlayer& hero = *farm->player;
    auto tick = [&] {
        clock->Advance(5);
        map.Logic();
        hero.Logic();
    };
    // Ends her entrance.
    for (int i = 0; i < 3000 && hero.playerState == TPlayer::playerStateEntrance; ++i) tick();
    ASSERT_EQ(hero.playerState, TPlayer::playerStateIdle);

    for (const MaskedType& type : kTypes) {
        for (const auto& [mx, my] : kPlaces) {
            SCOPED_TRACE(std::string(type.name) + " at tile " + std::to_string(int(mx)) + ", " +
                         std::to_string(int(my)));
            map.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
            const TMapObjectRef barn = map.AddBarn(1, 1);
            const TMapObjectRef obj = (map.*type.add)(mx, my);
            ASSERT_TRUE(barn && obj && obj->imageMask);
            map.UpdateMapLayout(1);

            int blocked = 0;
            for (int y = -150; y <= 150; y += 2) {
                for (int x = -150; x <= 150; x += 2)
                    blocked += map.IsCrash(obj->sx + x, obj->sy + y);
            }
            EXPECT_GT(blocked, 0) << "the mask blocks nothing";
            EXPECT_EQ(map.IsCrash(obj->harvestX, obj->harvestY), 0) << "the work point";
            EXPECT_EQ(map.IsCrash(barn->harvestX, barn->harvestY), 0) << "the barn's work point";
            for (const TMapObjectRef& o : {barn, obj}) {
                for (const auto& [ax, ay] : Anchors(*o)) {
                    EXPECT_EQ(map.IsCrash(ax, ay), 0) << "anchor " << ax << ", " << ay;
                }
            }
            // From the barn to every anchor of the object.
            for (const auto& [ax, ay] : Anchors(*obj)) {
                hero.queue->items.clear();
                hero.playerState = TPlayer::playerStateIdle;
                hero.readyForNewAction = 1;
                hero.walkPath.reset();
                hero.sx = barn->harvestX;
                hero.sy = barn->harvestY - hero.collisionModifyY;
                // Her walk point set straight: a ground click is kept clear of the bars over
                // the field, and the anchors of an object high on it lie above that.
                auto target = std::make_shared<QMQueueItem>();
                target->sx = target->drawX = static_cast<int>(ax);
                target->sy = target->drawY = static_cast<int>(ay);
                hero.queue->items.push_back(target);
                int ticks = 0;
                for (; ticks < 6000 && !hero.queue->items.empty(); ++ticks) tick();
                const float feetY = hero.sy + hero.collisionModifyY;
                EXPECT_TRUE(hero.queue->items.empty() && std::abs(hero.sx - ax) <= 4 &&
                            std::abs(feetY - ay) <= 4)
                    << "she did not reach " << ax << ", " << ay << ": she stands at " << hero.sx
                    << ", " << feetY << " after " << ticks << " ticks, " << hero.queue->items.size()
                    << " left";
            }
        }
    }
}

}  // namespace
}  // namespace starttest
