// The animals and the peacock stand inside their anchor rings: each one made by its real
// factory, its animation drawn alone where the object draws it, and every pixel of its feet
// and ground shadow (the lowest rows of what it draws) lies inside the ring the heroine walks
// round it by. Otherwise she would walk through its feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/peacock.h"
#include "dize/objects/sheep.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

class AnchorFit : public FarmFrame {
protected:
    void SetUp() override {
        FarmFrame::SetUp();
        farm = StartFarm();
        // An empty farm: only the object under test.
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->player.reset();
    }
    void TearDown() override {
        farm.reset();
        FarmFrame::TearDown();
    }

    // Is (x, y) inside the ring of anchors around the object's point?
    static bool InsideRing(const TMapObject& obj, double x, double y) {
        std::vector<std::pair<double, double>> ring;
        for (auto link = obj.AnchorPoints->FirstLink(); link; link = link->NextLink()) {
            ring.push_back({obj.sx + link->Value()->x, obj.sy + link->Value()->y});
        }
        bool inside = false;
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const auto [xi, yi] = ring[i];
            const auto [xj, yj] = ring[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    }

    // The feet and the shadow: the covered pixels of the picture's lowest ten rows. Returns
    // how many there are and how many of them lie outside the ring.
    static std::pair<int, int> FeetOutside(const TMapObject& obj, const plat::PixmapPtr& shot) {
        int lowest = -1;
        auto covered = [&](int x, int y) { return (shot->ReadPixel(x, y) & 0xFFFFFFu) != 0; };
        for (int y = 767; y >= 0 && lowest < 0; --y) {
            for (int x = 0; x < 1024; ++x) {
                if (covered(x, y)) {
                    lowest = y;
                    break;
                }
            }
        }
        int feet = 0, outside = 0;
        for (int y = std::max(0, lowest - 9); y <= lowest; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (!covered(x, y)) continue;
                ++feet;
                outside += InsideRing(obj, x + 0.5, y + 0.5) ? 0 : 1;
            }
        }
        return {feet, outside};
    }

    std::shared_ptr<TFarmplay> farm;
};

TEST_F(AnchorFit, EachAnimalAndThePeacockStandsInsideItsRing) {
    struct Case {
        int type;
        float column, row;
    };
    for (const Case c :
         {Case{TMapObject::objTypeCow, 10, 10}, Case{TMapObject::objTypeSheep, 10, 10},
          Case{TMapObject::objTypeChicken, 12, 10}, Case{TMapObject::objTypePeacock, 12, 12}}) {
        SCOPED_TRACE(c.type);
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        const TMapObjectRef obj = farm->map->AddObject(c.type, c.column, c.row, 0);
        ASSERT_TRUE(obj);
        ASSERT_GT(obj->AnchorPoints->Count(), 2u);
        // Where each object draws its animation (its own Draw adds the pens and signs).
        float x = obj->sx, y = obj->sy;
        QMAnimationRef anim;
        switch (c.type) {
            case TMapObject::objTypeCow:
                anim = static_cast<TCow&>(*obj).currentAnim;
                break;
            case TMapObject::objTypeSheep:
                anim = static_cast<TSheep&>(*obj).currentAnim;
                break;
            case TMapObject::objTypeChicken: {
                const auto& hen = static_cast<const TChicken&>(*obj);
                anim = hen.currentAnim;
                x += hen.cx;
                y += 12 + hen.cy - 5;
                break;
            }
            default: {
                auto& bird = static_cast<TPeacock&>(*obj);
                anim = bird.animIdle;
                x += 5;
                y += 10;
                break;
            }
        }
        ASSERT_TRUE(anim);
        if (anim->admin) anim->admin->Start();
        const plat::PixmapPtr shot = Shot([&] { anim->Draw(x, y); });
        const auto [feet, outside] = FeetOutside(*obj, shot);
        EXPECT_GT(feet, 20);
        EXPECT_EQ(outside, 0) << outside << " of " << feet << " feet and shadow pixels";
    }
}

}  // namespace
}  // namespace starttest
