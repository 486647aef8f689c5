// The dialog box and the OK and yes/no dialogs: sizes and centring, slides and fades,
// the one-tick close result, keys and hooks.
#include <algorithm>
#include <cmath>

#include "framework/widgets/message_dialogs.h"
#include "widget_fixture.h"

namespace {

// Opens dialogs on a 1024 x 768 screen and follows them tick by tick from Start to their answer.
// The fixture fixes the font and button sizes, so each expected width, height and position can be
// worked out by hand. Run collects what Manage returns on each tick, which lets a test state the
// exact tick on which the result appears. Transitions are set in time units of which 5 make a
// tick.
class DialogTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        font = FixtureFont(25);  // lines 30 pixels high, 10 pixels a character
        // The button pictures are made here because the menus of the OK and yes/no dialogs are
        // built from these names.
        ButtonPictures("OK", 100, 40);
        ButtonPictures("Yes", 100, 40);
        ButtonPictures("No", 100, 40);
        Game->IgnoreFrameworkKeys = 1;
    }
    // A started box with a caption of `chars` characters.
    std::shared_ptr<TDialog> Box(int chars, int width = 0) {
        auto d = std::make_shared<TDialog>();
        // A width of 0 leaves the width to be worked out from the caption; the height is fixed at
        // 100.
        d->Init(String(static_cast<size_t>(chars), u'A'), nullptr, width, 100, 0, 0);
        d->SetupCaption(nullptr, nullptr, nullptr, font);
        d->Start();
        return d;
    }
    // Returned without being started, so that a test can still set transitions or hooks before it
    // calls Start.
    TDialogOKRef OK(const String& caption = u"AAA") {
        auto d = TDialogOK::Create(caption, nullptr, 0, 0, 0);
        d->SetupCaption(nullptr, nullptr, nullptr, font);
        return d;
    }
    TDialogYesNoRef YesNo() {
        // The final 50 is the gap between the two buttons.
        auto d = TDialogYesNo::Create(u"AAA", nullptr, 0, 0, 0, 1, 50);
        d->SetupCaption(nullptr, nullptr, nullptr, font);
        return d;
    }
    // Manage results of `ticks` ticks.
    template <typename D>
    std::vector<int> Run(D& d, int ticks) {
        std::vector<int> out;
        for (int i = 0; i < ticks; ++i) Tick([&] { out.push_back(d->Manage()); });
        return out;
    }
    TBitmapFontRef font;
};

TEST_F(DialogTest, WidthFromCaptionAndCentring) {
    auto d = Box(30);  // 300 pixels of caption
    // 30 characters of 10 pixels plus a border of 20 on both sides make 340, and (1024 - 340) / 2
    // = 342 centres the box.
    EXPECT_EQ(d->w, 340);
    EXPECT_EQ(d->x, 342);
    EXPECT_EQ(d->y, (768 - 100) / 2);
    EXPECT_EQ(d->Caption->WordWrap, 0);
    EXPECT_EQ(d->Caption->Y, static_cast<float>(d->y + 20)) << "one line at y + Border";
    EXPECT_EQ(d->Caption->X, static_cast<float>(d->x + d->w / 2));
}

TEST_F(DialogTest, FixedWidthWrapsTheCaption) {
    struct Case {
        int width, wrapWidth, chars;
        int wrapsAt;
    };
    const Case cases[] = {
        {400, 0, 50, 360},    // wider than the box: wrapped inside the borders
        {400, 250, 50, 250},  // an explicit wrap width whatever the box
        {400, 0, 20, 0},      // narrow enough: one line
    };
    for (const auto& c : cases) {
        auto d = std::make_shared<TDialog>();
        String words;
        // Each word is five characters with its space, so 50 characters are ten words and 500
        // pixels, too wide for 400 - 2 x 20 = 360, while 20 characters need only 200.
        for (int i = 0; i < c.chars / 5; ++i) words += u"AAAA ";
        d->Init(words, nullptr, c.width, 200, 0, 0);
        // The wrap width has to be known before SetupCaption lays out the text.
        if (c.wrapWidth) d->SetWordWrap(c.wrapWidth);
        d->SetupCaption(nullptr, nullptr, nullptr, font);
        EXPECT_EQ(d->w, 400);
        EXPECT_EQ(d->Caption->WordWrap, c.wrapsAt) << c.chars << "/" << c.wrapWidth;
        if (c.wrapsAt) {
            EXPECT_GT(d->Caption->TotalLines, 1);
            // The box is 200 high, so y + 100 is its middle, and half the caption's height is
            // taken off to centre the wrapped text.
            EXPECT_FLOAT_EQ(d->Caption->Y, d->y + 100 - d->Caption->H / 2) << "centred";
        } else {
            EXPECT_EQ(d->Caption->Y, static_cast<float>(d->y + 20));
        }
    }
}

TEST_F(DialogTest, BackgroundGivesTheSize) {
    Picture("graphics/box.png", 500, 300);
    auto d = std::make_shared<TDialog>();
    // The size of 123 x 45 given here is overruled by the picture's 500 x 300, which also gives x
    // = (1024 - 500) / 2 = 262 and y = (768 - 300) / 2 = 234.
    d->Init(u"AAA", TGameImage::Create(Path("graphics/box.png"), -1, 1), 123, 45, 0, 0);
    d->Start();
    EXPECT_EQ(d->w, 500);
    EXPECT_EQ(d->h, 300);
    EXPECT_EQ(d->x, 262);
    EXPECT_EQ(d->y, 234);
    EXPECT_EQ(plat::ImageXHandle(d->Background->image), 0.0f);
}

TEST_F(DialogTest, SlideFromTheTopLinearAndEased) {
    for (int sine : {0, 1}) {
        auto d = Box(30);
        d->SlideExtra = 7;
        d->SetTransitions(500, 0, 0, 0, 1, sine);  // 100 ticks
        // The box is moved up by its own place and height plus SlideExtra, -(334 + 100 + 7) =
        // -441, so that it starts wholly above the screen.
        const float far = -static_cast<float>(d->y + d->h + 7);
        EXPECT_FLOAT_EQ(d->OffsetY, far);
        for (int i = 0; i < 50; ++i) Tick([&] { d->Manage(); });
        // Halfway in time the linear slide has half the distance left, -220.5. The eased one has
        // already covered sin 45 degrees of it, so about 0.29 is left, or -129.
        const float half = sine ? 1.0f - std::sin(45.0f * 3.14159265f / 180.0f) : 0.5f;
        EXPECT_NEAR(d->OffsetY, far * half, 0.01f) << sine;
        EXPECT_EQ(d->Transitioning, 1);
        for (int i = 0; i < 50; ++i) Tick([&] { d->Manage(); });
        EXPECT_EQ(d->Transitioning, 0);
        EXPECT_EQ(d->OffsetY, 0.0f);
    }
}

TEST_F(DialogTest, SlideDirectionsStartJustBeyondTheirEdge) {
    struct Case {
        int slide;
        float ox, oy;  // in terms of the box at (342, 334), 340 x 100
    };
    // Right and bottom start at the screen's far edge, 1024 - 342 = 682 and 768 - 334 = 434; left
    // needs the box's own width as well, -(342 + 340) = -682.
    const Case cases[] = {
        {2, 1024 - 342, 0},
        {3, 0, 768 - 334},
        {4, -(342 + 340), 0},
    };
    for (const auto& c : cases) {
        auto d = Box(30);
        d->SetTransitions(500, 0, 0, 0, c.slide, 0);
        EXPECT_FLOAT_EQ(d->OffsetX, c.ox) << c.slide;
        EXPECT_FLOAT_EQ(d->OffsetY, c.oy) << c.slide;
    }
    auto d = Box(30);
    // Direction 5 is replaced by one of the four real directions. The test accepts each of them,
    // so it checks the range only.
    d->SetTransitions(500, 0, 0, 0, 5, 0);
    EXPECT_GE(d->Slide, 1);
    EXPECT_LE(d->Slide, 4);
}

TEST_F(DialogTest, OkDialogHeightAndMenuPlace) {
    auto d = OK();
    d->Start();
    // caption 30 + gap 50 + borders 40 + menu 40
    EXPECT_EQ(d->h, 160);
    EXPECT_EQ(d->y, (768 - 160) / 2) << "centred on its final height";
    auto ok = d->Menu->FindButton(u"OK");
    ASSERT_TRUE(ok);
    // The menu ends one border above the bottom of the box: 160 - 20 - 40 = 100 below its top.
    EXPECT_EQ(ok->y, static_cast<float>(d->y + 100));
    EXPECT_EQ(ok->x, static_cast<float>(d->x + (d->w - 100) / 2));
    // This flag is what lets Enter and Space answer the dialog through its button.
    EXPECT_EQ(ok->OKButton, 1);
    EXPECT_EQ(ok->Shadow, 1);
    EXPECT_FLOAT_EQ(ok->ShadowAlpha, 0.4f);
}

TEST_F(DialogTest, OkResultOnExactlyOneTick) {
    struct Case {
        const char* how;
        std::function<void(WidgetTest&, TDialogOK&)> act;
    };
    const Case cases[] = {
        {"Escape", [](WidgetTest& t, TDialogOK&) { t.KeyPress(KEY_ESCAPE); }},
        {"Enter", [](WidgetTest& t, TDialogOK&) { t.KeyPress(KEY_ENTER); }},
        {"Space", [](WidgetTest& t, TDialogOK&) { t.KeyPress(32); }},
        {"click",
         [](WidgetTest& t, TDialogOK& d) {
             // The button is looked up when the case runs, since its position is settled only once
             // the dialog has been started.
             auto ok = d.Menu->FindButton(u"OK");
             t.MoveMouse(static_cast<int>(ok->x) + 1, static_cast<int>(ok->y) + 1);
             t.Click();
         }},
    };
    for (const auto& c : cases) {
        auto d = OK();
        d->Start();
        Run(d, 2);
        c.act(*this, *d);
        // The answer is returned on one tick only. After it the dialog is inactive and Manage
        // gives 0, while CloseResult keeps the answer for later reading.
        EXPECT_EQ(Run(d, 3), std::vector<int>({1, 0, 0})) << c.how;
        EXPECT_EQ(d->CloseResult, 1);
        EXPECT_EQ(d->Active, 0);
        MoveMouse(0, 0);
    }
}

TEST_F(DialogTest, EnterAndSpaceInOneTickLeaveSpacePending) {
    auto d = OK();
    d->Start();
    KeyPress(KEY_ENTER);
    KeyPress(32);
    int result = 0, spaceLeft = 0;
    Tick([&] {
        result = d->Manage();
        spaceLeft = KeyHit(32);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(spaceLeft, 0) << "the answer flushes input";
    // Without the flush the Space hit would still be waiting: the button itself leaves it.
    auto lone = OK();
    lone->Start();
    KeyPress(KEY_ENTER);
    KeyPress(32);
    Tick([&] {
        lone->Menu->Manage(0, 0);
        spaceLeft = KeyHit(32);
    });
    EXPECT_EQ(spaceLeft, 1);
}

TEST_F(DialogTest, ClickAnywhereCloses) {
    auto d = OK();
    d->ClickAnywhereCloses = 1;
    d->Start();
    MoveMouse(5, 5);
    // The point (5, 5) is far outside the box, and mouse button 2 shows that the first button is
    // not required.
    Click(2);
    EXPECT_EQ(Run(d, 1), std::vector<int>({1}));
    EXPECT_EQ(d->Menu->FindButton(u"OK")->Clicked, 1) << "shown clicked";
}

TEST_F(DialogTest, SlideOutReturnsTheResultWhenItEnds) {
    auto d = OK();
    d->SetTransitions(0, 300, 0, 0, 3, 0);  // 60 ticks out
    d->Start();
    Run(d, 1);
    KeyPress(KEY_ESCAPE);
    // Escape is handled at index 0 and starts the slide out, the 60 ticks after it carry the
    // slide, so the result comes at index 60. The last tick checks that it is not repeated.
    auto results = Run(d, 62);
    std::vector<int> expected(62, 0);
    expected[60] = 1;
    EXPECT_EQ(results, expected);
}

TEST_F(DialogTest, KeysWhileSlidingInAreDroppedAtItsEnd) {
    auto d = YesNo();
    d->SetTransitions(100, 0, 0, 0, 1, 0);  // 20 ticks in
    d->Start();
    Run(d, 5);
    KeyPress('Y');
    KeyPress(KEY_ESCAPE);
    Run(d, 1);
    // Pressed after 6 of the 20 ticks and not released. The 20 ticks that follow run past the end
    // of the slide, so a key still waiting then would show up as an answer.
    KeyDownOnly('N');
    auto results = Run(d, 20);
    EXPECT_EQ(results, std::vector<int>(20, 0));
    EXPECT_EQ(d->Transitioning, 0);
    EXPECT_EQ(Run(d, 1), std::vector<int>({0})) << "the flush at the end dropped N";
}

TEST_F(DialogTest, YesNoKeysAndHooks) {
    struct Case {
        int key;
        int result, yes, no;
    };
    // Escape counts as a no, with result -1 and a call of NoFunc.
    const Case cases[] = {
        {KEY_ESCAPE, -1, 0, 1},
        {'N', -1, 0, 1},
        {'Y', 1, 1, 0},
        {KEY_ENTER, 1, 1, 0},  // Enter presses "Yes"
    };
    for (const auto& c : cases) {
        auto d = YesNo();
        int yes = 0, no = 0;
        d->YesFunc = [&] { return ++yes; };
        // This hook returns 1 when called, yet the dialog's result is still -1: the hook's value
        // does not replace the answer.
        d->NoFunc = [&] { return ++no; };
        d->Start();
        KeyPress(c.key);
        EXPECT_EQ(Run(d, 2), std::vector<int>({c.result, 0})) << c.key;
        EXPECT_EQ(yes, c.yes) << c.key;
        EXPECT_EQ(no, c.no) << c.key;
    }
}

TEST_F(DialogTest, YesNoButtonsAndHookBeforeTheSlideOut) {
    auto d = YesNo();
    int yes = 0;
    d->YesFunc = [&] { return ++yes; };
    d->SetTransitions(0, 50, 0, 0, 2, 0);  // 10 ticks
    d->Start();
    auto yesButton = d->Menu->FindButton(u"Yes");
    auto noButton = d->Menu->FindButton(u"No");
    // The button's width of 100 plus the gap of 50.
    EXPECT_EQ(noButton->x, yesButton->x + 100 + 50);
    MoveMouse(static_cast<int>(yesButton->x) + 1, static_cast<int>(yesButton->y) + 1);
    Click();
    // The answer is already given on this tick, but Manage keeps returning 0 until the 10 ticks of
    // sliding out are over.
    EXPECT_EQ(Run(d, 1), std::vector<int>({0}));
    EXPECT_EQ(yes, 1) << "the hook runs on the tick of the answer";
    auto results = Run(d, 10);
    EXPECT_EQ(results.back(), 1);
}

TEST_F(DialogTest, EscapeHandlingIsGivenBack) {
    Game->IgnoreEscapeKey = 0;
    auto d = OK();
    d->Start();
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    // The value to give back is the one found at Start, so this later change is overwritten with 0
    // on closing.
    Game->IgnoreEscapeKey = 5;  // changed while open
    KeyPress(KEY_ESCAPE);
    Run(d, 1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
}

TEST_F(DialogTest, VeilFollowsTheTransitionsLinearly) {
    auto d = OK();
    // The slide is eased here but the veil is not: after 50 of 100 ticks it has exactly half of
    // its 0.5.
    d->SetTransitions(500, 500, 0.5f, 0, 1, 1);
    d->Start();
    auto veilAlpha = [&] {
        graphics->drawn.clear();
        d->Draw();
        const auto rects = graphics->Rects();
        // The veil is the first rectangle drawn, over the whole screen.
        if (rects.empty() || rects[0].w != 1024) return -1.0f;
        return rects[0].alpha;
    };
    for (int i = 0; i < 50; ++i) Tick([&] { d->Manage(); });
    EXPECT_NEAR(veilAlpha(), 0.25f, 1e-4f);
    for (int i = 0; i < 50; ++i) Tick([&] { d->Manage(); });
    EXPECT_NEAR(veilAlpha(), 0.5f, 1e-4f);
    d->Close(1);
    // A quarter of the 100 ticks out has passed, so 0.5 x 0.75 = 0.375 of the veil is left.
    for (int i = 0; i < 25; ++i) Tick([&] { d->Manage(); });
    EXPECT_NEAR(veilAlpha(), 0.375f, 1e-4f);
}

// A message of two lines, as every two-line text of the game reaches a dialog (CR LF
// between the lines): the break breaks the line and is itself never drawn.
TEST_F(DialogTest, ACaptionsLineBreakBreaksTheLineAndDrawsNothing) {
    for (const String& text : {String(u"AAA\r\nBB"), String(u"AAA\nBB")}) {
        auto d = OK(text);
        d->Start();
        ASSERT_EQ(d->Caption->TextArray, (StringArray{u"AAA", u"BB"}));
        EXPECT_EQ(d->w, 40 + 30) << "sized by the widest line";
        EXPECT_EQ(d->h, 60 + 50 + 40 + 40) << "two lines of 30";
        graphics->drawn.clear();
        d->Draw();
        std::vector<float> rows;
        int glyphs = 0;
        for (const auto& q : graphics->Of(font->Image)) {
            // Quads without width show nothing and are not counted as glyphs.
            if (q.w <= 0) continue;
            ++glyphs;
            // Each height is kept once, so the number of rows is the number of text lines drawn.
            if (std::find(rows.begin(), rows.end(), q.y) == rows.end()) rows.push_back(q.y);
        }
        EXPECT_EQ(glyphs, 5) << "the letters and nothing for the break";
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_FLOAT_EQ(rows[1] - rows[0], 30);
    }
    // A fixed width still wraps the lines themselves where they are too wide.
    auto d = std::make_shared<TDialog>();
    // Inside the borders 120 - 40 = 80 pixels remain. Two words with their space need 90, so each
    // word gets its own line, and BB starts a new one because of the break.
    d->Init(u"AAAA AAAA AAAA\r\nBB", nullptr, 120, 200, 0, 0);
    d->SetupCaption(nullptr, nullptr, nullptr, font);
    d->Start();
    EXPECT_EQ(d->Caption->TextArray, (StringArray{u"AAAA", u"AAAA", u"AAAA", u"BB"}));
}

TEST_F(DialogTest, InactiveDialogDrawsNothing) {
    // Created but not started, so it is not active yet; the same dialog draws once Start has run.
    auto d = OK();
    graphics->drawn.clear();
    EXPECT_EQ(d->Draw(), 0);
    EXPECT_TRUE(graphics->drawn.empty());
    d->Start();
    EXPECT_EQ(d->Draw(), 1);
    EXPECT_FALSE(graphics->drawn.empty());
}

}  // namespace
