// The list box: selecting by press and by the arrow keys with their repeat, double
// clicks, the visible window, the line bands and the attached scroll bar.
#include "framework/widgets/list_box.h"
#include "framework/game_sound.h"
#include "widget_fixture.h"

namespace {

class ListBoxTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        font = FixtureFont(20);  // height 24: lines of 24 + 2 x 5 = 34 pixels
        list = TListBox::Create(10, 5, 0, 1, 500);
        list->SetCoords(100, 100, 200, 340);
        list->SetupFont(nullptr, nullptr, nullptr, font, nullptr);
    }
    void Fill(int n) {
        list->Strings.clear();
        for (int i = 0; i < n; ++i)
            list->Strings.push_back(String(1, static_cast<char16_t>('a' + i)));
    }
    void PressAt(int x, int y) {
        MoveMouse(x, y);
        Click();
        Tick([&] { list->Manage(); });
    }
    // Ten lines in a window of four, with a scroll bar right of the box: a track of 200
    // from (310, 120) between a 12-pixel arrow above and one below, whose value is the
    // first visible line (0 to 6).
    TScrollBarRef AttachBar() {
        Fill(10);
        list->Limit = 4;
        Picture("graphics/slider.png", 16, 20);
        for (const char* n : {"up", "down"}) {
            ButtonPictures(n, 16, 12);
            Picture(std::string("menus/") + n + "_disabled.png", 16, 12);
        }
        auto bar = TScrollBar::Create(TGameImage::Create(Path("graphics/slider.png"), -1, 0), 200,
                                      10 - 4, 310, 120, 1);
        bar->SetArrows(u"up", u"down", 100);
        list->ScrollBar = bar;
        list->SetIndex(-1);
        return bar;
    }
    void Step() {
        Tick([&] { list->Manage(); });
    }
    // The glyphs of the list's lines in the last draws.
    int GlyphsDrawn() {
        int n = 0;
        for (const auto& d : graphics->drawn)
            if (d.frame && d.frame == font->Image->FrameAt(0)) ++n;
        return n;
    }
    TBitmapFontRef font;
    TListBoxRef list;
};

TEST_F(ListBoxTest, LineHeightAndTheBoxCutToWholeLines) {
    EXPECT_EQ(list->LineHeight, 34);
    EXPECT_EQ(list->Box->H, 340.0f);
    EXPECT_EQ(list->DisplayLines, 10);
    auto other = TListBox::Create(10, 0, 0, 1, 500);
    other->SetCoords(0, 0, 100, 100);
    other->SetupFont(nullptr, nullptr, nullptr, FixtureFont(25), nullptr);  // 30 high
    EXPECT_EQ(other->LineHeight, 30);
    EXPECT_EQ(other->Box->H, 90.0f);
    EXPECT_EQ(other->DisplayLines, 3);
    EXPECT_FLOAT_EQ(other->DoubleClickTime, 100.0f);
}

TEST_F(ListBoxTest, PressBandsExcludeTheLineBorders) {
    Fill(5);
    struct Case {
        int x, y;
        int index;
    };
    const Case cases[] = {
        {150, 101, 0},  {150, 133, 0}, {150, 135, 1},
        {100, 140, 1},  {299, 140, 1}, {150, 100, -1},  // top edge of the first line
        {150, 134, -1},                                 // border between lines 0 and 1
        {300, 140, -1},                                 // right edge
        {150, 300, -1},                                 // below the last line
    };
    for (const auto& c : cases) {
        list->ClearIndex();
        clock->Advance(1000);
        for (int i = 0; i < 200; ++i) Tick([&] { list->Manage(); });  // no double click
        PressAt(c.x, c.y);
        EXPECT_EQ(list->Index, c.index) << c.x << "," << c.y;
    }
}

TEST_F(ListBoxTest, APressOutsideStillTakesThePointerHits) {
    Fill(3);
    MoveMouse(900, 700);
    Click();
    int left = -1;
    Tick([&] {
        list->Manage();
        left = Game->Mouse->GetMh(0);
    });
    EXPECT_EQ(left, 0);
}

TEST_F(ListBoxTest, DoubleClicks) {
    Fill(5);
    PressAt(150, 110);
    PressAt(150, 110);
    EXPECT_EQ(list->DoubleClicked, 0);
    EXPECT_EQ(list->DoubleClickCounter, 0.0f) << "the window is closed";
    PressAt(150, 110);
    EXPECT_EQ(list->DoubleClickCounter, 0.0f) << "an unread double click opens no window";
    EXPECT_EQ(list->GetDoubleClicked(), 0);
    EXPECT_EQ(list->DoubleClicked, -1);
    PressAt(150, 110);  // a fresh window
    PressAt(150, 145);  // another line: a new window there
    EXPECT_EQ(list->DoubleClicked, -1);
    EXPECT_EQ(list->Index, 1);
    EXPECT_GT(list->DoubleClickCounter, 90.0f);
    for (int i = 0; i < 100; ++i) Tick([&] { list->Manage(); });
    PressAt(150, 145);
    EXPECT_EQ(list->DoubleClicked, -1) << "too late";
}

TEST_F(ListBoxTest, ArrowKeysAtTheEnds) {
    struct Case {
        int lines, start, key;
        int index;
    };
    const Case cases[] = {
        {0, -1, KEY_DOWN, -1}, {0, -1, KEY_UP, -1}, {3, -1, KEY_DOWN, 0},
        {3, 0, KEY_UP, 0},     {3, 2, KEY_DOWN, 2}, {3, 2, KEY_UP, 1},
    };
    for (const auto& c : cases) {
        Fill(c.lines);
        list->SetIndex(c.start);
        KeyDownOnly(c.key);  // the repeat reads the held state
        Tick([&] { list->Manage(); });
        EXPECT_EQ(list->Index, c.index) << c.lines << " " << c.start << " " << c.key;
        KeyUpOnly(c.key);
        Tick([&] { list->Manage(); });
    }
}

TEST_F(ListBoxTest, HeldDownKeyMovesAtPressAfter80TicksThenEvery20) {
    Fill(10);
    list->SetIndex(0);
    KeyDownOnly(KEY_DOWN);
    std::vector<int> moves;
    int last = 0;
    for (int i = 0; i < 121; ++i) {
        Tick([&] { list->Manage(); });
        if (list->Index != last) moves.push_back(i);
        last = list->Index;
    }
    EXPECT_EQ(moves, std::vector<int>({0, 80, 100, 120}));
    EXPECT_EQ(list->Value, u"e");
}

TEST_F(ListBoxTest, TheWindowFollowsTheSelection) {
    Fill(10);
    list->Limit = 7;
    list->SetIndex(9);
    EXPECT_EQ(list->TopIndex, 3);
    EXPECT_EQ(list->GetTempLimit(), 10);
    list->SetIndex(1);
    EXPECT_EQ(list->TopIndex, 1);
    list->SetTopIndex(8);
    EXPECT_EQ(list->TopIndex, 3);
    list->SetTopIndex(-4);
    EXPECT_EQ(list->TopIndex, 0);
    list->SetIndex(4);
    EXPECT_EQ(list->GetIndexY(), 100 + 4 * 34);
    list->ClearIndex();
    EXPECT_EQ(list->GetIndexY(), 0);
    EXPECT_EQ(list->Value, u"");
}

TEST_F(ListBoxTest, WithoutLimitEveryLineIsDrawnAlsoBelowTheBox) {
    Fill(15);  // 15 x 34 > 340
    list->SetIndex(2);
    graphics->drawn.clear();
    list->Draw();
    int glyphs = 0;
    float lowest = 0;
    for (const auto& d : graphics->drawn)
        if (d.frame) {
            ++glyphs;
            lowest = std::max(lowest, d.y);
        }
    EXPECT_EQ(glyphs, 15);
    EXPECT_GT(lowest, 440.0f);
    // The box and the highlight bar under the text.
    const auto rects = graphics->Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].y, 100.0f + 2 * 34);
    EXPECT_EQ(rects[1].b, 150);
    list->Limit = 4;
    graphics->drawn.clear();
    list->Draw();
    glyphs = 0;
    for (const auto& d : graphics->drawn)
        if (d.frame) ++glyphs;
    EXPECT_EQ(glyphs, 4);
}

}  // namespace

namespace {

TEST_F(ListBoxTest, AnAttachedScrollBarIsDrawnWithTheList) {
    auto bar = AttachBar();
    EXPECT_EQ(bar->Value, 0);
    EXPECT_EQ(bar->Menu->FindButton(u"up")->Disabled, 1) << "at the top already";
    graphics->drawn.clear();
    list->Draw();
    EXPECT_EQ(GlyphsDrawn(), 4) << "four rows of ten lines";
    const auto slider = graphics->Of(bar->Slider->image);
    ASSERT_EQ(slider.size(), 1u);
    EXPECT_EQ(slider[0].x, 310.0f);
    EXPECT_EQ(slider[0].y, 120.0f);
    // Both arrows are drawn, after the lines.
    int arrows = 0;
    for (const char16_t* name : {u"up", u"down"}) {
        auto b = bar->Menu->FindButton(name);
        const auto& picture = b->Disabled ? b->ImageDisabled : b->image;
        arrows += static_cast<int>(graphics->Of(picture->image).size());
    }
    EXPECT_EQ(arrows, 2);
    // Without a bar nothing of it is drawn.
    list->ScrollBar.reset();
    graphics->drawn.clear();
    list->Draw();
    EXPECT_TRUE(graphics->Of(bar->Slider->image).empty());
}

TEST_F(ListBoxTest, DraggingTheSliderAndTheArrowsScrollTheRows) {
    auto bar = AttachBar();
    // Grab the slider 5 pixels below its top and pull it half way down the 180 pixels
    // it can travel: value 3 of 6.
    MoveMouse(314, 125);
    Step();
    Push(plat::EventId::MouseDown, 1, 314, 125);
    Step();
    MoveMouse(314, 125 + 90);
    Step();
    EXPECT_EQ(bar->Value, 3);
    EXPECT_EQ(list->TopIndex, 3);
    EXPECT_EQ(list->Index, -1) << "a press on the bar selects no line";
    graphics->drawn.clear();
    list->Draw();
    EXPECT_EQ(GlyphsDrawn(), 4);
    MouseUp();
    Step();

    // Each click on an arrow scrolls one row.
    auto press = [&](const char16_t* name) {
        auto b = bar->Menu->FindButton(name);
        const int x = static_cast<int>(b->x) + 3, y = static_cast<int>(b->y) + 3;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
        Step();
        clock->Advance(1000);
        for (int i = 0; i < 30; ++i) Step();  // past the arrow's press time
    };
    press(u"down");
    EXPECT_EQ(list->TopIndex, 4);
    press(u"up");
    press(u"up");
    EXPECT_EQ(list->TopIndex, 2);
    EXPECT_EQ(bar->SliderPosition, 60);
}

TEST_F(ListBoxTest, KeyRepeatMovesTheBarWithTheSelection) {
    auto bar = AttachBar();
    list->SetIndex(0);
    KeyDownOnly(KEY_DOWN);
    // The held key moves at the press, after 80 ticks, then every 20: line 9 at tick 220.
    struct Seen {
        int tick, index, top, position;
    };
    std::vector<Seen> seen;
    for (int tick = 0; tick <= 240; ++tick) {
        const int before = list->Index;
        Step();
        if (list->Index != before)
            seen.push_back({tick, list->Index, list->TopIndex, bar->SliderPosition});
    }
    KeyUpOnly(KEY_DOWN);
    Step();
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0].tick, 0);
    EXPECT_EQ(seen[1].tick, 80);
    EXPECT_EQ(seen[8].tick, 220);
    EXPECT_EQ(seen[8].index, 9);
    for (const Seen& s : seen) {
        // The window keeps the selection as its last row once it has to move, and the
        // slider stands for the window's first row (30 pixels a row).
        EXPECT_EQ(s.top, std::max(0, s.index - 3)) << s.index;
        EXPECT_EQ(s.position, 30 * s.top) << s.index;
    }
    EXPECT_EQ(bar->Value, 6);
    EXPECT_EQ(bar->Menu->FindButton(u"down")->Disabled, 1);
    EXPECT_EQ(bar->Menu->FindButton(u"up")->Disabled, 0);
    // Up again moves the window back only once the selection leaves its top.
    for (int i = 0; i < 4; ++i) {
        KeyDownOnly(KEY_UP);
        Step();
        KeyUpOnly(KEY_UP);
        Step();
    }
    EXPECT_EQ(list->Index, 5);
    EXPECT_EQ(list->TopIndex, 5);
    EXPECT_EQ(bar->Value, 5);
}

TEST_F(ListBoxTest, TheClickSoundAlsoSoundsOnTheBarsRepeatedArrowClicks) {
    auto bar = AttachBar();
    Sound("sound/click");
    auto sound = TGameSound::Create(Path("sound/click.wav"), 0);
    list->SetClickSound(sound);
    EXPECT_EQ(bar->Menu->FindButton(u"up")->SoundClick2, sound);
    EXPECT_EQ(bar->Menu->FindButton(u"down")->SoundClick2, sound);
}

}  // namespace
