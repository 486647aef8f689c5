// The shop's display: the items growing in one after another with their names and
// prices fading in at fixed places, and the tooltip with its key found while drawing,
// its delay and its fade, frame by frame on the fake clock.
#include <gtest/gtest.h>

#include "shop_fixture.h"

namespace shoptest {
namespace {

class ShopDisplayTest : public ShopTest {
protected:
    NotingImage& Plate() { return Slot("spellBookTooltip"); }
    // Frames until the tooltip plate is first drawn, at most limit; -1 when it never is.
    int FramesUntilPlate(int limit) {
        for (int n = 1; n <= limit; ++n) {
            Plate().drawn.clear();
            Frame();
            if (!Plate().drawn.empty()) return n;
        }
        return -1;
    }
};

TEST_F(ShopDisplayTest, ItemsWaitGrowAndHoldInTurn) {
    Shop().CurrentPage = TDizeShop::kPageMakers;
    Open();
    const auto& timers = Shop().changePageTimers;
    // Item i waits i x 50 ms, grows for 150 ms and holds for 1000 ms (5 ms a tick).
    Frames(29);
    TButtonRef powder = Item("shoppowder");
    EXPECT_EQ(timers[3]->CurrentPhase, 0);
    EXPECT_EQ(powder->ScaleX, 0.0f);
    EXPECT_EQ(powder->x, 270.0f) << "a waiting item keeps its place";
    Frames(16);  // 225 ms: powder half grown, about its centre
    EXPECT_EQ(timers[3]->CurrentPhase, 1);
    EXPECT_FLOAT_EQ(powder->ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(powder->x, 270 + 70 * 0.5f);
    EXPECT_FLOAT_EQ(powder->y, 295 + 50 * 0.5f);
    Frames(264);  // 1545 ms
    EXPECT_EQ(timers[8]->Active, 1);
    EXPECT_EQ(Shop().changePageShowAnimation, 1);
    Frame();  // 1550 ms: the ninth maker is done
    EXPECT_EQ(timers[8]->Active, 0);
    EXPECT_EQ(Shop().changePageShowAnimation, 0);
    for (const auto& b : *Shop().MenuMakers) EXPECT_EQ(b->ScaleX, 1.0f) << plat::ToUtf8(b->name);
    EXPECT_EQ(powder->x, 270.0f);
    EXPECT_EQ(powder->y, 295.0f);
}

TEST_F(ShopDisplayTest, NamesAndPricesFadeInAtFixedPlaces) {
    // Wheat is unlocked but dearer than the money: its price shows all the same.
    Unlocks(3, 0, 0);
    Campaign().Score = 300;
    Open();
    Frame();
    // Wheat (item 2) still waits: its texts are there, unseen.
    const AlphaFont::Line* name = Text(u"Wheat");
    const AlphaFont::Line* price = Text(u"$400");
    ASSERT_TRUE(name && price);
    EXPECT_EQ(name->alpha, 0.0f);
    EXPECT_EQ(price->alpha, 0.0f);
    Frames(34);  // 175 ms: half grown
    name = Text(u"Wheat");
    price = Text(u"$400");
    ASSERT_TRUE(name && price);
    EXPECT_FLOAT_EQ(name->alpha, 0.5f);
    EXPECT_FLOAT_EQ(price->alpha, 0.5f);
    EXPECT_EQ(name->x, 640);
    EXPECT_EQ(name->y, 280);
    EXPECT_EQ((std::array<int, 3>{name->r, name->g, name->b}), (std::array<int, 3>{55, 0, 0}));
    EXPECT_EQ(price->x, 640);
    EXPECT_EQ(price->y, 249);
    EXPECT_EQ((std::array<int, 3>{price->r, price->g, price->b}),
              (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(Text(u"Flowers")->alpha, 1.0f) << "the first item has grown already";
    Frames(300);
    EXPECT_EQ(Text(u"Wheat")->alpha, 1.0f);
    // Locked: its name, and no price.
    Unlocks(0, 0, 0);
    Frame();
    EXPECT_TRUE(Text(u"Wheat"));
    EXPECT_FALSE(Text(u"$400"));
    EXPECT_TRUE(Text(u"$200"));
    EXPECT_TRUE(Text(u"Shop")) << "the header";
}

TEST_F(ShopDisplayTest, TheTooltipTellsWhyAnItemCannotBeBought) {
    const struct {
        int money, crops;
        const char* item;
        const char16_t* line;
    } cases[] = {
        {200, 0, "shopflowers", u"Fresh flowers"},
        {199, 0, "shopflowers", u"Too dear"},
        {100000, 0, "shopwheat", u"Locked"},
        {100000, 3, "shopwheat", u"Wheat seeds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::ToUtf8(c.line));
        Campaign().Score = c.money;
        Unlocks(c.crops, 0, 0);
        OpenOn("shopseeds");
        const TButtonRef b = Item(c.item);
        PointAt(b);
        Frames(70);
        ASSERT_EQ(Plate().drawn.empty(), false);
        const auto& plate = Plate().drawn.back();
        EXPECT_EQ(plate.x, b->x - 40);
        EXPECT_EQ(plate.y, b->y - 10);
        EXPECT_EQ(plate.alpha, 1.0f);
        const AlphaFont::Line* line = Text(c.line);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->x, b->x - 40);
        EXPECT_EQ(line->y, b->y - 37);
        EXPECT_EQ(line->r, 55);
        KeyPress(KEY_ESCAPE);
        Frame();
    }
    // Two lines, 25 px apart.
    EXPECT_EQ(Text(u"for the farm"), nullptr) << "gone with the shop";
    Campaign().Score = 1000;
    OpenOn("shopseeds");
    PointAt(Item("shopflowers"));
    Frames(70);
    ASSERT_TRUE(Text(u"Fresh flowers") && Text(u"for the farm"));
    EXPECT_EQ(Text(u"for the farm")->y - Text(u"Fresh flowers")->y, 25);
}

TEST_F(ShopDisplayTest, TheTooltipWaits210MsThenFadesInToFullAt300Ms) {
    OpenOn("shopseeds");
    PointAt(Item("shopflowers"));
    // The key is found while drawing the first frame; the timer starts on the next tick
    // and the plate shows after 43 of its ticks, the first beyond 70 % of 300 ms.
    EXPECT_EQ(FramesUntilPlate(100), 44);
    EXPECT_NEAR(Plate().drawn.back().alpha, (1.0f - 17.0f / 60 - 0.7f) / 0.3f, 1e-4);
    Frames(16);
    EXPECT_LT(Plate().drawn.back().alpha, 1.0f);
    Frame();
    EXPECT_EQ(Plate().drawn.back().alpha, 1.0f);
    Frames(200);
    EXPECT_EQ(Plate().drawn.back().alpha, 1.0f) << "it stays while the pointer rests";
    // Another item starts the delay again.
    PointAt(Item("shoporange"));
    EXPECT_EQ(FramesUntilPlate(100), 44);
}

TEST_F(ShopDisplayTest, CloseTabsAndEmptyPartsHaveNoTooltip) {
    OpenOn("shopseeds");
    for (TButtonRef b :
         {Button(Shop().Menu, "shopclose"), Button(Shop().MenuPages, "shopmakers")}) {
        PointAt(b);
        EXPECT_EQ(FramesUntilPlate(80), -1);
        EXPECT_EQ(Shop().mouseAboveAButton, 0);
        EXPECT_EQ(Shop().popupCounter->Active, 0);
    }
    MoveMouse(500, 600);
    EXPECT_EQ(FramesUntilPlate(80), -1);
    EXPECT_EQ(Shop().mouseAboveAButton, 0);
}

TEST_F(ShopDisplayTest, AnUnknownPageShowsTheWindowWithoutItems) {
    Shop().CurrentPage = u"shopnothing";
    Open();
    PointAt(Item("shopflowers"));
    Frames(80);
    EXPECT_TRUE(Text(u"Shop"));
    EXPECT_FALSE(Text(u"Flowers"));
    EXPECT_FALSE(Text(u"$200"));
    EXPECT_EQ(Shop().mouseAboveAButton, 0);
    EXPECT_TRUE(Plate().drawn.empty());
    EXPECT_EQ(Shop().changePageShowAnimation, 0);
    // A tab still leads back to a page.
    ClickOn(Button(Shop().MenuPages, "shopseeds"));
    EXPECT_TRUE(Text(u"Flowers"));
}

TEST_F(ShopDisplayTest, AnItemIsHitTestedAtItsPlaceAndAGrowingOneChangesItsKey) {
    Open();
    const TButtonRef melon = Item("shopwatermelon");
    // A point inside the item at rest and all the while it grows.
    MoveMouse(690, 380);
    Frames(3);
    // Still waiting at scale 0, yet under the pointer at its place.
    EXPECT_EQ(melon->ScaleX, 0.0f);
    EXPECT_EQ(Shop().mouseAboveAButton, 570 * 1000 + 295);
    Frames(50);
    ASSERT_EQ(Shop().changePageTimers[5]->CurrentPhase, 1);
    const int growing = Shop().mouseAboveAButton;
    Plate().drawn.clear();
    Frame();
    EXPECT_NE(Shop().mouseAboveAButton, growing);
    EXPECT_EQ(Plate().drawn.size(), 0u);
    // Once it stands at its place the delay runs out and the tooltip shows.
    Frames(40);
    EXPECT_EQ(Shop().mouseAboveAButton, 570 * 1000 + 295);
    EXPECT_GT(FramesUntilPlate(60), 0);
}

}  // namespace
}  // namespace shoptest
