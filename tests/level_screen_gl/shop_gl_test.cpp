// The shop in the real program's loop under Xvfb: each page at rest with locked,
// unaffordable and affordable items, a tooltip at full strength and one frame of the
// items growing in, against golden pictures; and the shop used from the tool bar with
// pushed input: a seed bag refilled, a well bought and put down, the money shown after
// each step.
#include <gtest/gtest.h>

#include "campaign/dize_shop.h"
#include "dize/game_progress.h"
#include "framework/widgets/studio_mouse.h"
#include "level_on_screen.h"

namespace starttest {
namespace {

// The program's private X server is registered once, in level_screen_gl_test.cpp.

class ShopOnScreen : public LevelOnScreen {
protected:
    TDizeShop& Shop() { return *gameplay->DizeShop; }
    TGameProgress& Campaign() { return *TGameProgress::Running(); }
    // The pointer (and the system cursor, its source on the real display) at (x, y).
    void Point(int x, int y) {
        plat::MoveMouse(x, y);
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        Frames(2);
    }
    void PressButton(const TMenuRef& menu, const char16_t* name) {
        const TButtonRef b = menu ? menu->FindButton(name) : nullptr;
        ASSERT_TRUE(b);
        ClickAt(static_cast<int>(b->x) + 30, static_cast<int>(b->y) + 20);
    }
    // The shop opened with the tool bar's button.
    void OpenShop() {
        Point(5, 5);
        PressButton(gameGUI->MainMenu, u"shop");
        ASSERT_EQ(Shop().active, 1);
        ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStateShop);
    }
    void CloseShop() {
        PressButton(Shop().Menu, u"shopclose");
        ASSERT_EQ(Shop().active, 0);
    }
    // The money the HUD shows.
    int MoneyShown() { return Campaign().Score - std::max(gameGUI->ScoreAdder, 0); }
    void Unlocks(int crops, int animals, int makers) {
        Campaign().availableCrops = crops;
        Campaign().availableAnimals = animals;
        Campaign().availableMakers = makers;
    }
};

TEST_F(ShopOnScreen, EachPageAtRestATooltipAndItemsGrowingIn) {
    ToTitle();
    EnterLevel(1);
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
    // Seeds: wheat affordable, corn too dear, strawberries and watermelon locked.
    Campaign().Score = 600;
    Unlocks(4, 3, 4);
    OpenShop();
    Frames(27);
    ASSERT_EQ(Shop().changePageShowAnimation, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_seeds_growing"), "");
    Frames(300);
    ASSERT_EQ(Shop().changePageShowAnimation, 0);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_seeds"), "");
    CloseShop();
    // Animals: sheep and peacock affordable, the cow too dear, the hen house locked.
    Campaign().Score = 3000;
    OpenShop();
    PressButton(Shop().MenuPages, u"shopanimals");
    Frames(300);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_animals"), "");
    // Makers: the barn and the sweater maker too dear, the last three locked.
    PressButton(Shop().MenuPages, u"shopmakers");
    Frames(330);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_makers"), "");
    // The locked pie oven's tooltip, at full strength after 300 ms.
    const TButtonRef pie = Shop().MenuMakers->FindButton(u"shoppie");
    ASSERT_TRUE(pie);
    Point(static_cast<int>(pie->x) + 70, static_cast<int>(pie->y) + 50);
    Frames(70);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_tooltip_locked"), "");
}

TEST_F(ShopOnScreen, ABagRefilledAndAWellBoughtAndPutDownFromTheToolBar) {
    ToTitle();
    EnterLevel(1);
    const auto farm = gameplay->farmplay;
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    Campaign().Score = 5000;
    Campaign().numCrops[2] = 4;
    const int wells = farm->map->GetObjectCount(TMapObject::objTypeWell);
    Frames(5);
    ASSERT_EQ(MoneyShown(), 5000);

    OpenShop();
    Frames(80);
    PressButton(Shop().MenuCrops, u"shoporange");
    EXPECT_EQ(Campaign().numCrops[2], 15);
    EXPECT_EQ(Shop().active, 1);
    Frames(5);
    EXPECT_EQ(MoneyShown(), 4800);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_bag_refilled"), "");

    PressButton(Shop().MenuPages, u"shopmakers");
    Frames(330);
    PressButton(Shop().MenuMakers, u"shopwell");
    EXPECT_EQ(Shop().active, 0);
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    ASSERT_TRUE(farm->movedObject->objectReference);
    EXPECT_EQ(farm->movedObject->objectReference->objType, TMapObject::objTypeWell);
    Point(200, 220);
    ASSERT_EQ(farm->crashesWithObject, 0);
    EXPECT_EQ(MoneyShown(), 4800) << "held, not paid";
    ClickAt(200, 220);
    EXPECT_FALSE(farm->movedObject->objectReference);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(farm->map->GetObjectCount(TMapObject::objTypeWell), wells + 1);
    EXPECT_EQ(farm->buyAnimationText, u"-$1,000");
    Frames(5);
    EXPECT_EQ(MoneyShown(), 3800);
    // The price floating up from the well.
    Point(5, 5);
    Frames(20);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "shop_well_placed"), "");
}

}  // namespace
}  // namespace starttest
