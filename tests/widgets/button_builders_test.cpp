// Check and radio buttons by their picture names, the free-standing button and the
// picture cut-out.
#include "framework/widgets/button_builders.h"
#include "widget_fixture.h"

namespace {

// Checks how the builders turn a name and a state into pictures. SetUp writes pictures whose
// widths differ by state, and Widths reads them back, so one number tells which picture a button
// holds. The menu tests build buttons, reload them with another state and check what changes and
// what stays. The last two work without a menu: one makes a lone button, the other cuts a
// rectangle from a loaded picture.
class BuildersTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Each state picture has its own width, so the test can tell them apart.
        Picture("menus/move.png", 40, 20);
        Picture("menus/moveMO.png", 41, 20);
        Picture("menus/moveOn.png", 42, 20);
        Picture("menus/moveOnMO.png", 43, 20);
        Picture("menus/check.png", 20, 20);
        Picture("menus/checkMO.png", 21, 20);
        Picture("menus/checkOn.png", 22, 20);
        Picture("menus/checkOnMO.png", 23, 20);
        for (const char* n : {"scorerelaxed", "scorenormal", "scoreexpert"}) {
            Picture(std::string("menus/") + n + ".png", 50, 20);
            Picture(std::string("menus/") + n + "MO.png", 51, 20);
            Picture(std::string("menus/") + n + "On.png", 52, 20);
            Picture(std::string("menus/") + n + "OnMO.png", 53, 20);
        }
    }
    // Returns the width of the normal picture, which has to be loaded, and hands back the
    // mouse-over width by reference, or -1 where there is no such picture.
    static int Widths(const TButtonRef& b, int& mouseOver) {
        mouseOver = b->ImageMouseOver ? b->ImageMouseOver->w : -1;
        return b->image->w;
    }
    TMenuRef menu = TMenu::Create(u"", u"", 0, 0, 10);
};

TEST_F(BuildersTest, CheckButtonSwitchesItsPicturesAndKeepsItsPlace) {
    zqAddCheckButton(menu, 1, u"move");
    auto b = menu->FindButton(u"Move");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, u"MOVE");
    int mo = 0;
    EXPECT_EQ(Widths(b, mo), 42);
    EXPECT_EQ(mo, 43);
    // Moves the button off the place the menu gave it, so a reload that laid it out afresh would
    // show.
    b->SetPosition(300, 200);
    b->Clicked = 1;
    b->Shadow = 1;
    zqReloadCheckButton(menu, b, 0);
    EXPECT_EQ(Widths(b, mo), 40);
    EXPECT_EQ(mo, 41);
    EXPECT_EQ(b->name, u"MOVE");
    EXPECT_EQ(b->x, 300.0f);
    EXPECT_EQ(b->y, 200.0f);
    EXPECT_EQ(b->Shadow, 1);
    // The reload clears the click but keeps the shadow set above.
    EXPECT_EQ(b->Clicked, 0);
    EXPECT_EQ(b->SoundClick, menu->SoundClick);
    zqReloadCheckButton(menu, nullptr, 1);  // nothing found: nothing happens
}

TEST_F(BuildersTest, FixedCheckButtonShowsCheckPictures) {
    // State 0 takes check.png at 20 pixels; state 1 below takes checkOn.png at 22.
    zqAddCheckButtonV2(menu, 0, u"fullscreen");
    auto b = menu->FindButton(u"FULLSCREEN");
    ASSERT_TRUE(b);
    int mo = 0;
    EXPECT_EQ(Widths(b, mo), 20);
    zqReloadCheckButtonV2(menu, b, 1);
    EXPECT_EQ(Widths(b, mo), 22);
    EXPECT_EQ(mo, 23);
    EXPECT_EQ(b->name, u"FULLSCREEN");
}

TEST_F(BuildersTest, RadioButtons) {
    struct Case {
        const char16_t* selected;
        int useOnMouseOver;
        int widths[3], mouseOvers[3];
    };
    // Only the selected name gets the 52 pixel picture. Its mouse-over picture is 53 with the flag
    // set and the plain 51 without; a name that matches nothing leaves all three unselected.
    const Case cases[] = {
        {u"scorenormal", 0, {50, 52, 50}, {51, 51, 51}},
        {u"scorenormal", 1, {50, 52, 50}, {51, 53, 51}},
        {u"nothing", 1, {50, 50, 50}, {51, 51, 51}},
    };
    for (const auto& c : cases) {
        auto radio = TMenu::Create(u"", u"", 0, 0, 10);
        for (const char16_t* n : {u"scorerelaxed", u"scorenormal", u"scoreexpert"})
            zqAddRadioButton(radio, n, c.selected, c.useOnMouseOver);
        int i = 0;
        for (const auto& b : *radio) {
            int mo = 0;
            EXPECT_EQ(Widths(b, mo), c.widths[i]) << i;
            EXPECT_EQ(mo, c.mouseOvers[i]) << i;
            ++i;
        }
        // Reloading with another choice: the names stay, the pictures follow.
        zqReloadRadioButtons(radio, u"ScoreExpert", 1);
        int mo = 0;
        // The choice matches although its case differs from the name that was added.
        EXPECT_EQ(Widths(radio->Last(), mo), 52);
        EXPECT_EQ(mo, 53);
        EXPECT_EQ(Widths(radio->First(), mo), 50);
        EXPECT_EQ(radio->Last()->name, u"SCOREEXPERT");
    }
}

TEST_F(BuildersTest, FreeStandingButton) {
    auto b = zqMakeButton(u"move", u"moveMO", 0, 0, 1);
    EXPECT_EQ(b->name, u"MOVE");
    EXPECT_EQ(b->UseMenuPath, 1);
    // Position 0 gives a centred button here: (1024 - 40) / 2 = 492.
    EXPECT_EQ(b->x, static_cast<float>((1024 - 40) / 2));
    EXPECT_TRUE(menu->IsEmpty());
}

TEST_F(BuildersTest, CopyImageCutsTheRectangle) {
    Picture("graphics/sheet.png", 100, 80);
    auto sheet = plat::LoadImage(Path("graphics/sheet.png"));
    ASSERT_TRUE(sheet);
    auto part = zqCopyImage(sheet, 10, 20, 30, 40);
    ASSERT_TRUE(part);
    EXPECT_EQ(plat::ImageWidth(part), 30);
    EXPECT_EQ(plat::ImageHeight(part), 40);
    // Only 10 columns remain between 90 and the edge at 100, so the width of 30 shrinks to 10.
    auto edge = zqCopyImage(sheet, 90, 70, 30, 40);
    ASSERT_TRUE(edge);
    EXPECT_EQ(plat::ImageWidth(edge), 10) << "cut to the frame";
    EXPECT_FALSE(zqCopyImage(sheet, 200, 0, 10, 10));
}

}  // namespace
