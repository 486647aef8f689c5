/*
 * Checks the menu shown at the end of a level: where its buttons and background land, how buttons
 * are dropped, and how a click becomes a choice. Init loads the background and builds the three
 * buttons, Logic turns a click into Selected for that tick, and Draw paints the menu but also
 * deletes the buttons whose flag is 0. The fixture first writes pictures of known sizes to disk,
 * because the expected coordinates are worked out from them.
 */
#include "studio/end_level_menu.h"

#include "../widgets/widget_fixture.h"
#include "framework/image_bank.h"

namespace {

class EndLevelMenuTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"nextpuzzle", "restartpuzzle", "backtomenu"})
            ButtonPictures(name, 200, 50);
        Picture("graphics/endlevelback.png", 300, 260);
        images->SetPath(Game->ImagePath);
    }
    void TearDown() override {
        images->Clear();
        WidgetTest::TearDown();
    }
    TButtonRef Button(const char16_t* name) { return menu.Menu->FindButton(name); }
    // A press on the button, then the step with the flags; the choice of that tick.
    int ClickOn(const char16_t* name, int next, int restart, int back) {
        auto b = Button(name);
        EXPECT_TRUE(b) << plat::ToUtf8(name);
        // EXPECT_TRUE records the failure without leaving the function, so this return keeps the
        // null button from being used below.
        if (!b) return -1;
        MoveMouse(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
        Click();
        Tick([&] { menu.Logic(next, restart, back); });
        return menu.Selected;
    }
    QMEndLevelMenu menu;
};

// With -1, -1 the column is centred on a 1024 by 768 screen: left is 512 - 200 / 2 = 412 and top
// is 384 - 170 / 2 = 299. With 300, 200 that point is the column's top left corner and also the
// middle of the background, whose own corner is then at 150, 70.
TEST_F(EndLevelMenuTest, CentredOrPlacedWithTheBackgroundAroundItsPoint) {
    struct Case {
        int orgX, orgY;
        float left, top;  // of the first button
        int backX, backY;
    } cases[] = {
        // Three 50-pixel buttons 10 apart: a 170-pixel column.
        {-1, -1, 412, 299, 512, 384},
        {300, 200, 300, 200, 300, 200},
    };
    for (const Case& c : cases) {
        // Init runs twice on the same menu, and the count of 3 after the second run shows that it
        // rebuilds the buttons instead of adding to them.
        menu.Init(c.orgX, c.orgY);
        EXPECT_EQ(menu.Show, 1);
        ASSERT_EQ(menu.Menu->Count(), 3u);
        EXPECT_FLOAT_EQ(Button(u"nextpuzzle")->x, c.left) << c.orgX;
        EXPECT_FLOAT_EQ(Button(u"nextpuzzle")->y, c.top) << c.orgX;
        EXPECT_FLOAT_EQ(Button(u"restartpuzzle")->y, c.top + 60) << c.orgX;
        EXPECT_FLOAT_EQ(Button(u"backtomenu")->y, c.top + 120) << c.orgX;
        EXPECT_EQ(menu.X, c.backX);
        EXPECT_EQ(menu.Y, c.backY);
        graphics->drawn.clear();
        menu.Draw(1, 1, 1);
        const auto back = graphics->Of(images->Find(u"endlevelback")->image);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_FLOAT_EQ(back[0].x, static_cast<float>(c.backX - 150));
        EXPECT_FLOAT_EQ(back[0].y, static_cast<float>(c.backY - 130));
    }
}

TEST_F(EndLevelMenuTest, DisallowedButtonsAreRemovedForGoodAndLeaveTheirGap) {
    menu.Init(-1, -1);
    const float nextY = Button(u"nextpuzzle")->y;
    const float backY = Button(u"backtomenu")->y;
    menu.Draw(1, 0, 1);
    EXPECT_FALSE(Button(u"restartpuzzle"));
    ASSERT_TRUE(Button(u"nextpuzzle"));
    // The distance stays at two steps of 60 although the middle button is gone, so the others are
    // not moved together.
    EXPECT_FLOAT_EQ(Button(u"backtomenu")->y - Button(u"nextpuzzle")->y, backY - nextY);
    // The column keeps its height, so centring it again leaves it where it was.
    EXPECT_FLOAT_EQ(Button(u"nextpuzzle")->y, nextY);

    menu.Draw(1, 1, 1);
    EXPECT_EQ(menu.Menu->Count(), 2u);
    EXPECT_FALSE(Button(u"restartpuzzle"));

    menu.Init(-1, -1);  // only a new Init brings it back
    EXPECT_EQ(menu.Menu->Count(), 3u);
}

// Unlike a gap in the middle, a gap at the top is closed: the first button left takes the
// requested y of 200 and the next follows 60 lower.
TEST_F(EndLevelMenuTest, RemovingTheTopButtonPlacesTheRestAtTheRequestedCorner) {
    menu.Init(300, 200);
    menu.Draw(0, 1, 1);
    EXPECT_FLOAT_EQ(Button(u"restartpuzzle")->y, 200);
    EXPECT_FLOAT_EQ(Button(u"backtomenu")->y, 260);
    EXPECT_FLOAT_EQ(Button(u"backtomenu")->x, 300);
}

// Draw is not called here, so all three buttons stay in the menu and a refused click is refused by
// the flags given to Logic.
TEST_F(EndLevelMenuTest, EachClickSelectsForOneTickOnlyWhenAllowed) {
    menu.Init(-1, -1);
    struct Case {
        const char16_t* button;
        int next, restart, back;
        int selected;
    } cases[] = {
        {u"nextpuzzle", 1, 1, 1, QMEndLevelMenu::kNextPuzzle},
        {u"restartpuzzle", 1, 1, 1, QMEndLevelMenu::kRestartPuzzle},
        {u"backtomenu", 1, 1, 1, QMEndLevelMenu::kBackToMenu},
        {u"nextpuzzle", 0, 1, 1, QMEndLevelMenu::kNothing},
        {u"restartpuzzle", 1, 0, 1, QMEndLevelMenu::kNothing},
        {u"backtomenu", 1, 1, 0, QMEndLevelMenu::kNothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClickOn(c.button, c.next, c.restart, c.back), c.selected)
            << plat::ToUtf8(c.button) << c.next << c.restart << c.back;
        Tick([&] { menu.Logic(1, 1, 1); });
        EXPECT_EQ(menu.Selected, 0) << "the next tick";
    }
}

TEST_F(EndLevelMenuTest, InertBeforeInitAndWhileHidden) {
    // A leftover choice is planted to show that Logic clears Selected even while there are no
    // buttons.
    menu.Selected = 3;
    menu.Logic(1, 1, 1);
    EXPECT_EQ(menu.Selected, 0);
    graphics->drawn.clear();
    menu.Draw(1, 1, 1);
    EXPECT_TRUE(graphics->drawn.empty());

    menu.Init(-1, -1);
    menu.Show = 0;
    EXPECT_EQ(ClickOn(u"nextpuzzle", 1, 1, 1), 0);
    graphics->drawn.clear();
    // All flags are 0, yet the count stays at 3: a hidden menu deletes nothing.
    menu.Draw(0, 0, 0);
    EXPECT_TRUE(graphics->drawn.empty());
    EXPECT_EQ(menu.Menu->Count(), 3u);
}

TEST_F(EndLevelMenuTest, MissingBackgroundPictureIsFatal) {
    std::filesystem::remove(dir_ / "graphics/endlevelback.png");
    EXPECT_THROW(menu.Init(-1, -1), plat::RuntimeError);
}

}  // namespace
