// Products waiting on a plank or in a nest, drawn by the real program's pictures: every pixel
// the waiting product adds to the picture takes the pointer as the product (the sign lit, or
// the coop's nest half), and a click there is a click on the object, so the heroine goes to
// collect it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "dize/dize_map.h"
#include "dize/objects/chicken.h"
#include "dize/objects/map_object.h"
#include "framework/widgets/studio_mouse.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

class WaitingProducts : public FarmFrame {
protected:
    void SetUp() override {
        FarmFrame::SetUp();
        farm = StartFarm();
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    }
    void TearDown() override {
        farm.reset();
        FarmFrame::TearDown();
    }
    plat::PixmapPtr Drawn() {
        kmouse->x = 0;
        kmouse->y = 0;
        farm->highlightedObject = nullptr;
        for (const auto& [key, obj] : *farm->map->mapObjects) obj->mouseAboveFinishedSupply = 0;
        return Shot([&] { farm->map->Draw(); });
    }
    // The pointer at (x, y) as the play controller's tick sees it: its tile, then the hover
    // tests of every object.
    void PointAt(int x, int y) {
        kmouse->x = x;
        kmouse->y = y;
        farm->mouseMapX = (x + 1 - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
        farm->mouseMapY = (y + 1 - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
        farm->highlightedObject = nullptr;
        for (const auto& [key, obj] : *farm->map->mapObjects) obj->IsMouseAboveThisObject();
    }
    // Whether the pointer there is on the waiting product.
    bool OnProduct(const TMapObjectRef& obj) {
        if (obj->objType == TMapObject::objTypeFeather) return farm->highlightedObject == obj;
        if (obj->objType == TMapObject::objTypeChicken) {
            const auto& hen = static_cast<const TChicken&>(*obj);
            return farm->highlightedObject == obj && hen.mouseIsAboveFeedingArea == 0;
        }
        return obj->mouseAboveFinishedSupply == 1;
    }

    std::shared_ptr<TFarmplay> farm;
};

TEST_F(WaitingProducts, EveryDrawnPixelOfAWaitingProductTakesTheClick) {
    struct Case {
        const char* product;
        int type;
    };
    // Each object on the same tile, well inside the field.
    constexpr float kColumn = 10, kRow = 8;
    for (const Case c :
         {Case{"milk", TMapObject::objTypeCow}, Case{"wool", TMapObject::objTypeSheep},
          Case{"eggs", TMapObject::objTypeChicken}, Case{"pie", TMapObject::objTypePieMaker},
          Case{"sweater", TMapObject::objTypeSweaterMaker},
          Case{"ice cream", TMapObject::objTypeIceCreamMaker},
          Case{"feather", TMapObject::objTypeFeather}}) {
        SCOPED_TRACE(c.product);
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        // A feather is its own product, lying on the ground.
        const bool feather = c.type == TMapObject::objTypeFeather;
        TMapObjectRef obj;
        if (!feather) obj = farm->map->AddObject(c.type, kColumn, kRow, 0);
        farm->map->UpdateMapLayout(1);
        const plat::PixmapPtr empty = Drawn();
        if (feather) {
            obj = farm->map->AddObject(c.type, kColumn, kRow, 0);
            obj->plankAnimation.reset();
            farm->map->UpdateMapLayout(0);
        }
        ASSERT_TRUE(obj);
        obj->finishedSupply = 1;
        const plat::PixmapPtr full = Drawn();
        int drawn = 0, missed = 0;
        int mx0 = INT_MAX, my0 = INT_MAX, mx1 = -1, my1 = -1;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (empty->ReadPixel(x, y) == full->ReadPixel(x, y)) continue;
                ++drawn;
                PointAt(x, y);
                const int wanted = feather ? TMapObject::objTypeFeather : -1;
                const bool taken = OnProduct(obj) && farm->map->GetObjectAtScreenPos(
                                                         x + 1, y + 1, wanted, -1, -1) == obj;
                if (!taken) {
                    ++missed;
                    mx0 = std::min(mx0, x), my0 = std::min(my0, y), mx1 = std::max(mx1, x),
                    my1 = std::max(my1, y);
                }
            }
        }
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(missed, 0) << "of " << drawn << " drawn pixels, within (" << mx0 << ", " << my0
                             << ")-(" << mx1 << ", " << my1 << ")";
    }
}

}  // namespace
}  // namespace starttest
