// Picking up what waits on a plank or in a nest, in the real program with pushed input: on an
// expert level the pens, the coop, the makers and a shed feather stand with their product
// waiting; a click on the product's drawn pixels at each end of it sends the heroine, and the
// product comes into the carry bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/player.h"
#include "level_on_screen.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

struct Point {
    int x, y;
};

class PickUpOnScreen : public LevelOnScreen {
protected:
    TFarmplay& Farm() { return *gameplay->farmplay; }
    bool InTheBar(int product) {
        for (const TItemRef& item : Farm().container->items)
            if (item && item->contents2 == product &&
                item->itemState == TItem::itemStateInContainer)
                return true;
        return false;
    }
    // The pixels the waiting product adds to the screen: its first and last columns' and rows'
    // ends (where the plank or the nest may reach past what takes the pointer).
    std::vector<Point> Ends(const plat::PixmapPtr& without, const plat::PixmapPtr& with) {
        std::vector<Point> drawn;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (without->ReadPixel(x, y) != with->ReadPixel(x, y)) drawn.push_back({x, y});
        if (drawn.size() < 100) return {};
        auto pick = [&](auto better) {
            return *std::min_element(drawn.begin(), drawn.end(), better);
        };
        return {pick([](Point a, Point b) { return a.x > b.x || (a.x == b.x && a.y < b.y); }),
                pick([](Point a, Point b) { return a.y < b.y || (a.y == b.y && a.x > b.x); }),
                pick([](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y > b.y); }),
                pick([](Point a, Point b) { return a.y > b.y || (a.y == b.y && a.x < b.x); })};
    }
};

TEST_F(PickUpOnScreen, AClickOnEachEndOfAWaitingProductBringsItIntoTheBar) {
    ToTitle();
    // Expert: no hint window stops the farm after the first product of a kind.
    EnterLevel(2);
    if (HasFatalFailure()) return;
    struct Case {
        const char* product;
        int type;
        float column, row;
        int good;
    } cases[] = {
        {"wool", TMapObject::objTypeSheep, 26, 14, TItem::contents2Wool},
        {"milk", TMapObject::objTypeCow, 0, 15, TItem::contents2MilkCan},
        {"eggs", TMapObject::objTypeChicken, 25, 3, TItem::contents2Eggs},
        {"pie", TMapObject::objTypePieMaker, 0, 3, TItem::contents2Pie},
        {"sweater", TMapObject::objTypeSweaterMaker, 0, 8, TItem::contents2Sweater},
        {"ice cream", TMapObject::objTypeIceCreamMaker, 27, 18, TItem::contents2IceCream},
        {"feather", TMapObject::objTypeFeather, 14, 18, TItem::contents2Feather},
    };
    TDizeMap& map = *Farm().map;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const bool feather = c.type == TMapObject::objTypeFeather;
        TMapObjectRef obj;
        // A new object each time, without its product yet (a feather is its own), the
        // heroine back at the barn: she walks to each product afresh, and a hen that has
        // seen her at the nest does not come to peck.
        auto afresh = [&] {
            if (obj) map.RemoveObject(obj);
            obj = feather ? nullptr : map.AddObject(c.type, c.column, c.row, 0);
            map.UpdateMapLayout(1);
            Farm().player->SetPositionAsBarn();
            Farm().container->Init();
        };
        auto supply = [&] {
            if (feather) obj = map.AddObject(c.type, c.column, c.row, 0);
            obj->finishedSupply = 1;
            // Drawn plain, not in the middle of a glint.
            obj->plankAnimation.reset();
            map.UpdateMapLayout(0);
        };
        afresh();
        Frames(2);
        const plat::PixmapPtr without = Shot();
        supply();
        const std::vector<Point> ends = Ends(without, Shot());
        ASSERT_EQ(ends.size(), 4u) << "nothing drawn";
        for (const Point p : ends) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            afresh();
            supply();
            ClickAt(p.x, p.y);
            for (int i = 0; i < 200 && !InTheBar(c.good); ++i) Ticks(10);
            EXPECT_TRUE(InTheBar(c.good));
        }
        map.RemoveObject(obj);
        obj.reset();
    }
}

}  // namespace
}  // namespace starttest
