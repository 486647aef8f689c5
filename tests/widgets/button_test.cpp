// Picture buttons: hit edges, one press per button, press time, keyboard OK buttons,
// mouse repeat and the rectangle tests.
#include "framework/widgets/button.h"
#include "framework/widgets/studio_mouse.h"
#include "widget_fixture.h"

namespace {

// Drives one button at a known place through simulated ticks and reads its state after each. Input
// is queued first, then a tick calls Manage, which updates the pointer flag, the click flag, the
// press time, the size and the glow; Draw is checked apart from that by setting those fields by
// hand. MakeButton supplies the same 100 x 40 button to nearly all tests, so their pointer
// positions are all relative to its corner at (200, 300).
class ButtonTest : public wtest::WidgetTest {
protected:
    // A 100 x 40 button from the menu folder at (200, 300).
    TButtonRef MakeButton(const std::string& name = "Play") {
        ButtonPictures(name, 100, 40);
        auto b = std::make_shared<TButton>();
        // Set before Load, because it decides the folder in which the pictures are looked for.
        b->UseMenuPath = 1;
        b->Load(plat::FromUtf8(name), plat::FromUtf8(name + "MO"), u"", u"", 0, 0, 1);
        // Replaces the position passed to Load. The button then covers x 200 to 299 and y 300 to
        // 339.
        b->SetPosition(200, 300);
        return b;
    }
    void ManageTick(const TButtonRef& b) {
        Tick([&] { b->Manage(); });
    }
};

TEST_F(ButtonTest, LoadNamesSizesAndTakesTopLeftHandle) {
    auto b = MakeButton("Play");
    EXPECT_EQ(b->name, u"PLAY");
    EXPECT_EQ(b->w, 100);
    EXPECT_EQ(b->h, 40);
    ASSERT_TRUE(b->image && b->ImageMouseOver);
    // With the handle at 0 the button's x and y are its top left corner, on which the hit area and
    // the drawing positions below depend.
    EXPECT_EQ(plat::ImageXHandle(b->image->image), 0.0f);
    EXPECT_EQ(plat::ImageYHandle(b->image->image), 0.0f);
}

TEST_F(ButtonTest, HitTestIncludesLeftAndTopEdgesOnly) {
    struct Case {
        int x, y;
        int over;
    };
    // The far edges are outside: 200 + 100 = 300 misses while 299 hits, and 300 + 40 = 340 misses
    // while 339 hits.
    const Case cases[] = {
        {200, 300, 1}, {299, 339, 1}, {250, 320, 1}, {199, 320, 0},
        {300, 320, 0}, {250, 299, 0}, {250, 340, 0},
    };
    auto b = MakeButton();
    for (const auto& c : cases) {
        MoveMouse(c.x, c.y);
        ManageTick(b);
        EXPECT_EQ(b->MouseOver, c.over) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, OwnerOffsetMovesTheHitArea) {
    auto b = MakeButton();
    // The area becomes x 250 to 349 and y 200 to 239, so the pointer below sits exactly on its top
    // left pixel.
    b->offx = 50;
    b->offy = -100;
    MoveMouse(250, 200);
    ManageTick(b);
    EXPECT_EQ(b->MouseOver, 1);
    EXPECT_EQ(b->x, 200.0f);  // the position itself is unchanged
}

TEST_F(ButtonTest, ClickedOnTheTickOfThePressThenClearsAgain) {
    auto b = MakeButton();
    MoveMouse(210, 310);
    // A tick with the pointer over the button but no press, to show that hovering alone does not
    // click.
    ManageTick(b);
    EXPECT_EQ(b->Clicked, 0);
    Click();
    ManageTick(b);
    EXPECT_EQ(b->Clicked, 1);
    ManageTick(b);
    EXPECT_EQ(b->Clicked, 0);
}

TEST_F(ButtonTest, AnyMouseButtonClicks) {
    for (int button : {1, 2, 3}) {
        auto b = MakeButton();
        MoveMouse(210, 310);
        Click(button);
        ManageTick(b);
        EXPECT_EQ(b->Clicked, 1) << button;
    }
}

TEST_F(ButtonTest, OnePressClicksOnlyTheFirstButtonManaged) {
    // Both buttons lie at the same place, so only the order of the Manage calls decides which one
    // gets the press.
    auto first = MakeButton("A");
    auto second = MakeButton("B");
    MoveMouse(220, 310);
    Click();
    Tick([&] {
        first->Manage();
        second->Manage();
    });
    EXPECT_EQ(first->Clicked, 1);
    EXPECT_EQ(second->Clicked, 0);
    // The first button uses up the press but not the pointer position, so the second still counts
    // as pointed at.
    EXPECT_EQ(second->MouseOver, 1);
}

TEST_F(ButtonTest, DisabledAndInactiveButtons) {
    struct Case {
        int active, disabled, clickDisabled;
        int over, clicked;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1},  // disabled but still clickable by default
        {1, 1, 0, 0, 0},  // inert
        {0, 0, 1, 0, 0},  // inactive
    };
    for (const auto& c : cases) {
        auto b = MakeButton();
        b->Active = c.active;
        b->Disabled = c.disabled;
        b->ClickDisabled = c.clickDisabled;
        // Lets Enter click the button too, so each row is tried by mouse and then by key with the
        // same expected result.
        b->OKButton = 1;
        MoveMouse(210, 310);
        Click();
        ManageTick(b);
        EXPECT_EQ(b->MouseOver, c.over);
        EXPECT_EQ(b->Clicked, c.clicked);
        KeyPress(KEY_ENTER);
        ManageTick(b);
        EXPECT_EQ(b->Clicked, c.clicked) << "Enter, active " << c.active;
    }
}

TEST_F(ButtonTest, PressTimeRefusesASecondClickUntilItRunsOut) {
    auto b = MakeButton();
    Picture("menus/Play_down.png", 100, 40);
    b->LoadMouseClick(u"Play_down", 50);  // 10 ticks
    MoveMouse(210, 310);
    Click();
    ManageTick(b);
    EXPECT_EQ(b->Clicked, 1);
    EXPECT_FLOAT_EQ(b->MouseClickCounter, 9.0f);  // set to 10, one tick already gone
    Click();
    ManageTick(b);
    EXPECT_EQ(b->Clicked, 1) << "a refused click keeps the flag";
    EXPECT_EQ(b->Click(0), 0);
    // The counter stood at 9 and the refused tick took it to 8, so eight more ticks bring it to 0
    // and the next click is accepted.
    for (int i = 0; i < 8; ++i) ManageTick(b);
    EXPECT_EQ(b->MouseClickCounter, 0.0f);
    EXPECT_EQ(b->Click(0), 1);
}

TEST_F(ButtonTest, ClickWhenDownAndStayDown) {
    auto b = MakeButton();
    Picture("menus/Play_down.png", 100, 40);
    b->LoadMouseClick(u"Play_down", 50);
    b->StayDown = 1;
    EXPECT_EQ(b->Click(0), 1);
    // Three times the 10 ticks of press time, so without StayDown the counter would have run out
    // long before.
    for (int i = 0; i < 30; ++i) ManageTick(b);
    EXPECT_GT(b->MouseClickCounter, 0.0f) << "StayDown keeps the press time";
    EXPECT_EQ(b->Click(0), 0);
    // Accepts a click although the press time is still running.
    b->ClickWhenDown = 1;
    EXPECT_EQ(b->Click(0), 1);
    b->ClickWhenDown = 0;
    // Ends the press time at once, even with StayDown set; the next click then passes without
    // ClickWhenDown.
    b->ClearClick();
    EXPECT_EQ(b->Click(0), 1);
}

TEST_F(ButtonTest, WithoutPressPictureClicksOnConsecutiveTicks) {
    auto b = MakeButton();
    MoveMouse(210, 310);
    // No press picture was loaded, so the counter stays at 0 and there is nothing to refuse the
    // next press.
    for (int i = 0; i < 3; ++i) {
        Click();
        ManageTick(b);
        EXPECT_EQ(b->Clicked, 1) << i;
        EXPECT_EQ(b->MouseClickCounter, 0.0f);
    }
}

TEST_F(ButtonTest, OKButtonKeys) {
    struct Case {
        bool enter, space;
        int useSpace;
        int clicked;
        bool spaceLeft;  // Space hit still pending afterwards
    };
    // Enter is looked at first, and when it clicks, the Space hit is not read and stays pending.
    // Space alone is taken from the queue even where useSpace is 0 and it causes no click.
    const Case cases[] = {
        {true, false, 1, 1, false}, {false, true, 1, 1, false}, {false, true, 0, 0, false},
        {true, true, 1, 1, true},   {true, true, 0, 1, true},   {false, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        auto b = MakeButton();
        b->OKButton = 1;
        b->OKButtonUseSpace = c.useSpace;
        MoveMouse(900, 700);  // keys act wherever the pointer is
        if (c.enter) KeyPress(KEY_ENTER);
        if (c.space) KeyPress(32);
        bool spaceLeft = false;
        Tick([&] {
            b->Manage();
            // Read inside the same tick, straight after Manage, to see what the button itself left
            // behind.
            spaceLeft = KeyHit(32) != 0;
        });
        EXPECT_EQ(b->Clicked, c.clicked) << c.enter << c.space << c.useSpace;
        EXPECT_EQ(spaceLeft, c.spaceLeft) << c.enter << c.space << c.useSpace;
        if (c.clicked) {
            // A click by key marks the button as pointed at, although the pointer is far away at
            // (900, 700).
            EXPECT_EQ(b->MouseOver, 1);
        }
    }
}

TEST_F(ButtonTest, VetoFunctionMakesThePointerNotCount) {
    auto b = MakeButton();
    int veto = 1;
    // A result other than 0 vetoes. The variable is captured by reference, so setting it to 0
    // later lifts the veto without assigning the function again.
    b->MouseOverUserFunction = [&] { return veto; };
    MoveMouse(210, 310);
    Click();
    ManageTick(b);
    EXPECT_EQ(b->MouseOver, 0);
    EXPECT_EQ(b->Clicked, 0);
    veto = 0;
    ManageTick(b);
    EXPECT_EQ(b->MouseOver, 1);
}

TEST_F(ButtonTest, MouseRepeatClicksAtPressAndRepeats) {
    auto b = MakeButton();
    // At 5 units a tick the delay of 400 is 80 ticks and the interval of 100 is 20, which gives
    // clicks at ticks 0, 80 and 80 + 20 = 100.
    b->SetupMouseRepeat(400, 100);
    MoveMouse(210, 310);
    MouseDown();
    std::vector<int> clickTicks;
    // 101 ticks, numbered 0 to 100, so that the second repeat on tick 100 is still seen.
    for (int i = 0; i < 101; ++i) {
        ManageTick(b);
        if (b->Clicked) clickTicks.push_back(i);
    }
    EXPECT_EQ(clickTicks, std::vector<int>({0, 80, 100}));
}

TEST_F(ButtonTest, GrowsOverTheButtonAndShrinksAway) {
    auto b = MakeButton();
    b->ScaleOnMOMax = 1.15f;
    MoveMouse(210, 310);
    for (int i = 0; i < 5; ++i) ManageTick(b);
    // Float steps may add up to a hair beside the limit, hence the tolerance; one more tick meets
    // the cap and makes the value exact.
    EXPECT_NEAR(b->ScaleOnMO, 1.15f, 1e-5f);  // about 5 ticks to full size
    ManageTick(b);
    EXPECT_EQ(b->ScaleOnMO, 1.15f);  // capped
    MoveMouse(900, 700);
    for (int i = 0; i < 15; ++i) ManageTick(b);
    EXPECT_NEAR(b->ScaleOnMO, 1.0f, 1e-5f);  // about 15 ticks back
    ManageTick(b);
    EXPECT_EQ(b->ScaleOnMO, 1.0f);  // floored
}

TEST_F(ButtonTest, FixedGlowStaysFullOverTheButtonAndFadesAway) {
    auto b = MakeButton();
    b->SetFixedGlowOnMO(1.0f, 0.1f, 0);
    MoveMouse(210, 310);
    ManageTick(b);
    // A second tick over the button shows that the glow holds at 1.0 and does not climb further.
    ManageTick(b);
    EXPECT_FLOAT_EQ(b->Glow, 1.0f);
    MoveMouse(900, 700);
    ManageTick(b);
    EXPECT_FLOAT_EQ(b->Glow, 0.9f);
    b->Active = 0;  // fades also while not taking part
    ManageTick(b);
    EXPECT_FLOAT_EQ(b->Glow, 0.8f);
}

TEST_F(ButtonTest, CentreXTruncatesTheHalving) {
    Picture("graphics/wide.png", 201, 30);  // not a menu button: the image folder
    auto b = TButton::CreateSpecial(u"wide", u"", u"", u"");
    b->CentreX(50);
    // (1024 - 201) / 2 is 411.5, and the half pixel is dropped.
    EXPECT_EQ(b->x, 411.0f);
    EXPECT_EQ(b->y, 50.0f);
    EXPECT_FALSE(b->ImageMouseOver);
}

TEST_F(ButtonTest, RectangleTestsKeepTheirOwnEdges) {
    auto b = MakeButton();  // 200..300 x 300..340
    struct Case {
        int x, y;
        int inside, position;  // IsMouseInside, zqCheckMouseOverButton
    };
    // IsMouseInside leaves out its edges, so (200, 300) fails. zqCheckMouseOverButton includes all
    // four, so even (300, 340) passes, a point that Manage treats as outside.
    const Case cases[] = {
        {200, 300, 0, 1}, {300, 340, 0, 1}, {201, 301, 1, 1}, {250, 320, 1, 1}, {301, 320, 0, 0},
    };
    for (const auto& c : cases) {
        // Both pointer objects are set directly and to the same point, so the two functions are
        // compared on equal input without a tick.
        Game->Mouse->x = c.x;
        Game->Mouse->y = c.y;
        kmouse->x = c.x;
        kmouse->y = c.y;
        EXPECT_EQ(IsMouseInside(200, 300, 300, 340), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(zqCheckMouseOverButton(b), c.position) << c.x << "," << c.y;
    }
    // A null button counts as not pointed at.
    EXPECT_EQ(zqCheckMouseOverButton(nullptr), 0);
}

}  // namespace

namespace {

// Adds nothing to ButtonTest; it only groups the drawing tests under their own suite name.
class ButtonDrawTest : public ButtonTest {};

TEST_F(ButtonDrawTest, TheStateChoosesThePicture) {
    auto b = MakeButton();
    Picture("menus/Play_disabled.png", 100, 40);
    Picture("menus/Play_down.png", 100, 40);
    b->LoadDisabled(u"Play_disabled");
    b->LoadMouseClick(u"Play_down", 100);
    struct Case {
        const char* state;
        std::function<void(TButton&)> set;
        // A function and not a stored picture, so the expected one is read from the button at the
        // time of the check.
        std::function<TGameImageRef(TButton&)> picture;
    };
    const Case cases[] = {
        {"normal", [](TButton&) {}, [](TButton& t) { return t.image; }},
        {"over", [](TButton& t) { t.MouseOver = 1; }, [](TButton& t) { return t.ImageMouseOver; }},
        {"disabled", [](TButton& t) { t.Disabled = 1; },
         [](TButton& t) { return t.ImageDisabled; }},
        {"disabled but over",
         [](TButton& t) {
             // The mouse-over picture wins over the disabled one here, because a disabled button
             // still reacts to the pointer by default.
             t.Disabled = 1;
             t.MouseOver = 1;
         },
         [](TButton& t) { return t.ImageMouseOver; }},
        {"pressed",
         [](TButton& t) {
             t.MouseOver = 1;
             // A running press time, set by hand in place of a click, takes precedence over the
             // mouse-over picture.
             t.MouseClickCounter = 5;
         },
         [](TButton& t) { return t.ImageMouseClick; }},
    };
    for (const auto& c : cases) {
        // One button serves all cases and the setters only switch states on, so each round has to
        // start from the normal state.
        b->MouseOver = 0;
        b->Disabled = 0;
        b->MouseClickCounter = 0;
        c.set(*b);
        graphics->drawn.clear();
        b->offx = 10;
        EXPECT_EQ(b->Draw(), 1);
        const auto drawn = graphics->Of(c.picture(*b)->image);
        ASSERT_EQ(drawn.size(), 1u) << c.state;
        EXPECT_EQ(drawn[0].x, 210.0f) << c.state << ": at x + offx";
        EXPECT_EQ(graphics->drawn.size(), 1u) << c.state << ": nothing else";
    }
    b->Active = 0;
    graphics->drawn.clear();
    EXPECT_EQ(b->Draw(), 0);
    // The list is not cleared again before this draw, so the single entry counted below also
    // proves that the inactive draw added nothing.
    b->AlwaysDraw = 1;
    EXPECT_EQ(b->Draw(), 1);
    EXPECT_EQ(graphics->drawn.size(), 1u);
}

TEST_F(ButtonDrawTest, GlowPassAndShadow) {
    auto b = MakeButton();
    b->SetShadow(1, 3, 3, 0.5f);
    b->SetAutoGlow(0.2f, 0.8f, 1.0f, 0);
    // Set by hand because no tick runs here. The light pass then has colour 0.5 x 255 = 127.5, cut
    // to 127.
    b->Glow = 0.5f;
    graphics->drawn.clear();
    b->Draw();
    const auto normal = graphics->Of(b->image->image);
    ASSERT_GE(normal.size(), 3u);  // shadow, picture, light pass (which has its own shadow pass)
    // The shadow has to be drawn first to lie under the picture: black, and at 200 + 3.
    EXPECT_EQ(normal[0].x, 203.0f);
    EXPECT_EQ(normal[0].r, 0);
    EXPECT_EQ(normal[1].x, 200.0f);
    bool light = false;
    for (const auto& d : normal)
        if (d.blend == plat::LIGHTBLEND && d.r == 127) light = true;
    EXPECT_TRUE(light) << "the picture again in light blend at glow x 255";
    // Not over the mouse-over picture unless asked.
    b->MouseOver = 1;
    graphics->drawn.clear();
    b->Draw();
    for (const auto& d : graphics->drawn) EXPECT_NE(d.blend, plat::LIGHTBLEND);
}

TEST_F(ButtonDrawTest, CaptionMovesWithTheButton) {
    auto b = MakeButton();
    b->SetupCaption(u"Go", nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, FixtureFont(20),
                    nullptr);
    // The caption sits on the button's centre: 200 + 100 / 2 = 250 and 300 + 40 / 2 = 320.
    EXPECT_EQ(b->Caption->X, 250.0f);
    EXPECT_EQ(b->Caption->Y, 320.0f);
    EXPECT_EQ(b->Caption->CentreVertically, 1);
    // Unlike SetPosition, MoveTo takes the caption along: 100 + 50 = 150 and 100 + 20 = 120.
    b->MoveTo(100, 100);
    EXPECT_EQ(b->Caption->X, 150.0f);
    EXPECT_EQ(b->Caption->Y, 120.0f);
    b->SetPosition(0, 0);  // the sprite's own positioning leaves the caption
    EXPECT_EQ(b->Caption->X, 150.0f);
    graphics->drawn.clear();
    b->Draw();
    EXPECT_EQ(graphics->drawn.size(), 3u) << "the picture and two glyphs";
    b->Kill();
    EXPECT_FALSE(b->Caption);
}

}  // namespace
