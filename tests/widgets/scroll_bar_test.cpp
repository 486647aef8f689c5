// The scroll bar: the value-to-pixel mapping, the arrows (steps, snapping at the ends,
// repeat, disabled pictures, placement) and dragging the slider with its glow.
#include <vector>

#include "framework/widgets/scroll_bar.h"
#include "widget_fixture.h"

namespace {

// The numbers in these tests come from a track of 200 and a slider 16 wide and 20 high, usually on
// a vertical bar at (100, 50). The slider's top can therefore move over 180 pixels, from y 50 to y
// 230.
class ScrollBarTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Picture("graphics/slider.png", 16, 20);
        Picture("graphics/track.png", 16, 200);
        // Up has a disabled picture, Down has one too; "left" and "right" have none.
        for (const char* n : {"up", "down"}) {
            ButtonPictures(n, 24, 12);
            Picture(std::string("menus/") + n + "_disabled.png", 24, 12);
        }
        ButtonPictures("left", 10, 10);
        ButtonPictures("right", 10, 10);
        // Loaded once its picture has been written above, and shared by the bars of a test.
        slider = TGameImage::Create(Path("graphics/slider.png"), -1, 0);
    }
    // A vertical bar at (100, 50), 200 long, with arrows.
    TScrollBarRef Bar(double valueMax, bool arrows = true) {
        // The last argument chooses the direction: 1 for vertical, 0 for horizontal.
        auto b = TScrollBar::Create(slider, 200, valueMax, 100, 50, 1);
        if (arrows) b->SetArrows(u"up", u"down", 100);
        return b;
    }
    void Step(const TScrollBarRef& b) {
        Tick([&] { b->Manage(); });
    }
    // The point lies 3 pixels inside the arrow, and press and release fall in the same tick. The
    // tick is run here, so the caller can check the result at once.
    void PressArrow(const TScrollBarRef& b, const String& name) {
        auto button = b->Menu->FindButton(name);
        const int x = static_cast<int>(button->x) + 3, y = static_cast<int>(button->y) + 3;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
        Step(b);
    }
    TGameImageRef slider;
};

TEST_F(ScrollBarTest, TravelAndValueMapping) {
    auto b = Bar(10, false);
    // The slider takes up part of the track: 200 - 20 = 180.
    EXPECT_EQ(b->Travel(), 180);
    EXPECT_EQ(b->Value, 0);
    EXPECT_EQ(b->SliderPosition, 0);
    b->SliderSetPosition(5);
    // 5 of 10 is half the travel, 90 pixels. ValueCalc below goes the other way: 90 / 180 * 10 =
    // 5.
    EXPECT_EQ(b->SliderPosition, 90);
    EXPECT_EQ(b->ValuePrecise, 0.0) << "placing the slider leaves the value";
    b->ValueCalc();
    EXPECT_DOUBLE_EQ(b->ValuePrecise, 5.0);
    EXPECT_EQ(b->Value, 5);
    // Halves round upwards, both for the pixel and for the value.
    struct Case {
        double max, value;
        int position;
    };
    // Pixels are value / max * 180: 0.5 of 360 gives 0.25 and so 0, 1 of 360 gives 0.5 and so 1, 1
    // of 8 gives 22.5 and so 23. A maximum of 0 puts the slider at 0 whatever the value.
    for (const Case& c : {Case{360, 0.5, 0}, Case{360, 1, 1}, Case{8, 1, 23}, Case{0, 5, 0}}) {
        auto bar = Bar(c.max, false);
        bar->SliderSetPosition(c.value);
        EXPECT_EQ(bar->SliderPosition, c.position) << c.max << " " << c.value;
    }
    // A negative maximum becomes 0, so the value stays 0 even with the slider moved down to 50.
    auto negative = TScrollBar::Create(slider, 200, -3, 0, 0, 1);
    EXPECT_EQ(negative->ValueMax, 0.0);
    negative->SliderPosition = 50;
    negative->ValueCalc();
    EXPECT_EQ(negative->ValuePrecise, 0.0);
}

TEST_F(ScrollBarTest, ArrowsSitAtBothEndsAndShowDisabledAtTheLimits) {
    auto b = Bar(10);
    auto up = b->Menu->FindButton(u"up");
    auto down = b->Menu->FindButton(u"down");
    ASSERT_TRUE(up && down);
    // The arrow is wider than the bar, so centring moves it left: 100 - 4 = 96. Upwards it needs
    // its own height, 50 - 12 = 38, and the lower arrow starts where the track ends, 50 + 200 =
    // 250.
    EXPECT_EQ(up->x, 100.0f + (16 - 24) / 2);
    EXPECT_EQ(up->y, 50.0f - 12);
    EXPECT_EQ(down->y, 250.0f);
    // A new bar stands at 0, which is already the limit for going up.
    EXPECT_EQ(up->Disabled, 1);
    EXPECT_EQ(down->Disabled, 0);
    EXPECT_EQ(up->ClickDisabled, 0);
    // The 100 passed to SetArrows, turned into ticks of 5.
    EXPECT_EQ(up->MouseClickDuration, 20.0f);
    // With a maximum of 0 the bar is at both limits at once.
    auto empty = Bar(0);
    EXPECT_EQ(empty->Menu->FindButton(u"up")->Disabled, 1);
    EXPECT_EQ(empty->Menu->FindButton(u"down")->Disabled, 1);
    // Without disabled pictures nothing is ever disabled; a horizontal bar puts them
    // before and after the track, centred on the slider's height.
    auto h = TScrollBar::Create(slider, 200, 0, 100, 50, 0);
    h->SetArrows(u"left", u"right", 100);
    auto left = h->Menu->FindButton(u"left");
    auto right = h->Menu->FindButton(u"right");
    EXPECT_EQ(left->Disabled + right->Disabled, 0);
    EXPECT_EQ(left->x, 90.0f);
    EXPECT_EQ(right->x, 300.0f);
    EXPECT_EQ(left->y, 50.0f + (20 - 10) / 2);
}

TEST_F(ScrollBarTest, ArrowStepsSnapOnlyAtTheEnds) {
    struct Case {
        double max, start;
        const char16_t* arrow;
        double expect;
        int value;
    };
    // A step is 1 and keeps the fraction: 3.5 goes to 2.5 or 4.5, which round to 3 and 5. It is
    // cut short just at a limit: 0.4 goes to 0, and 9 goes to 9.5, whose rounded value 10 lies
    // above the maximum.
    const Case cases[] = {
        {10, 0.4, u"up", 0.0, 0},   {9.5, 9, u"down", 9.5, 10}, {10, 3.5, u"up", 2.5, 3},
        {10, 3.5, u"down", 4.5, 5}, {10, 0, u"up", 0.0, 0},     {10, 10, u"down", 10.0, 10},
    };
    for (const Case& c : cases) {
        auto b = Bar(c.max);
        b->ValuePrecise = c.start;
        // Writing ValuePrecise directly updates nothing else, so the rounded value and the state
        // of the arrows are brought into line before the press.
        b->ValueRound();
        b->DisableButtons();
        PressArrow(b, c.arrow);
        EXPECT_DOUBLE_EQ(b->ValuePrecise, c.expect) << c.start << " " << plat::ToUtf8(c.arrow);
        EXPECT_EQ(b->Value, c.value);
        // The start value was set without placing the slider. Where the press changes nothing, the
        // slider need not match the value, so the comparison is left out.
        if (c.expect != c.start) {
            const int position = b->SliderPosition;
            // Places the slider afresh from the expected value; if it does not move, the step had
            // already put it in the right spot.
            b->SliderSetPosition(c.expect);
            EXPECT_EQ(b->SliderPosition, position) << "the slider follows the value";
        }
        MouseUp();
        Step(b);
    }
}

TEST_F(ScrollBarTest, HeldArrowRepeatsUntilTheMaximumAndThenDisables) {
    auto b = Bar(4);
    auto down = b->Menu->FindButton(u"down");
    const int x = static_cast<int>(down->x) + 3, y = static_cast<int>(down->y) + 3;
    MoveMouse(x, y);
    // No release follows, so the arrow stays held for all 200 ticks.
    Push(plat::EventId::MouseDown, 1, x, y);
    std::vector<int> steps;
    double last = 0;
    for (int tick = 0; tick < 200; ++tick) {
        Step(b);
        if (b->ValuePrecise != last) steps.push_back(tick);
        last = b->ValuePrecise;
    }
    // Four steps reach the maximum of 4: the press, the end of the initial delay at 80, then two
    // repeats 20 ticks apart. The remaining ticks must bring no change.
    EXPECT_EQ(steps, std::vector<int>({0, 80, 100, 120}));
    EXPECT_EQ(b->ValuePrecise, 4.0);
    EXPECT_EQ(down->Disabled, 1);
    EXPECT_EQ(b->SliderPosition, 180);
}

TEST_F(ScrollBarTest, DraggingFollowsThePointerAndPinsAtTheEnds) {
    auto b = Bar(10);
    // Grab the slider 5 pixels below its top; it moves from the next tick on.
    MoveMouse(104, 55);
    Step(b);
    Push(plat::EventId::MouseDown, 1, 104, 55);
    Step(b);
    EXPECT_EQ(b->SliderSelected, 1);
    // The distance from the slider's top to the pointer, 55 - 50. It is kept while dragging, so
    // the slider does not jump to put its top under the pointer.
    EXPECT_EQ(b->SliderOffset, 5);
    EXPECT_EQ(b->SliderGlow, 0.0f) << "the drag glow follows on the next tick";
    struct Move {
        int x, y;
        int position;
    };
    // Not snapped to steps; off the track sideways still drags; pinned at both ends.
    for (const Move& m : {Move{104, 100, 45}, Move{400, 137, 82}, Move{104, 700, 180},
                          Move{104, 10, 0}, Move{0, 145, 90}}) {
        // The position is y - 50 - 5: 100 gives 45 and 137 gives 82. 700 would give 645 and is
        // held at 180, 10 would give -45 and is held at 0. The x plays no part once the slider is
        // grabbed.
        MoveMouse(m.x, m.y);
        Step(b);
        EXPECT_EQ(b->SliderPosition, m.position) << m.x << "," << m.y;
        EXPECT_FLOAT_EQ(b->SliderGlow, 0.5f);
    }
    EXPECT_EQ(b->Value, 5);
    MouseUp();
    Step(b);
    EXPECT_EQ(b->SliderSelected, 0);
    // The glow fades over 25 ticks once the drag has ended.
    int ticks = 0;
    // The bound of 100 ends the loop should the glow never reach 0. From 0.5 over 25 ticks it
    // loses 0.02 a tick, and the tolerance of one allows for rounding and for the tick of the
    // release.
    while (b->SliderGlow > 0 && ticks < 100) {
        Step(b);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 24, 1);
}

TEST_F(ScrollBarTest, APressOffTheSliderGrabsItOnlyWhenThePointerReachesIt) {
    auto b = Bar(10);
    MoveMouse(104, 200);
    // The slider covers y 50 to 70 here, so 200 is bare track and the 60 used further down is on
    // the slider.
    Push(plat::EventId::MouseDown, 1, 104, 200);
    Step(b);
    EXPECT_EQ(b->SliderSelected, 0);
    EXPECT_EQ(b->SliderPosition, 0) << "a press on the track does not move the slider";
    MoveMouse(104, 60);
    Step(b);
    EXPECT_EQ(b->SliderSelected, 1) << "held button sliding onto the slider grabs it";
    // Hovering glows only with FixedGlowOnMO.
    MouseUp();
    auto hover = Bar(10);
    MoveMouse(104, 55);
    Step(hover);
    // The glow follows a tick late, so a second step is needed before its absence means anything.
    Step(hover);
    EXPECT_EQ(hover->SliderGlow, 0.0f);
    hover->FixedGlowOnMO = 1;
    Step(hover);
    EXPECT_FLOAT_EQ(hover->SliderGlow, 0.5f);
}

TEST_F(ScrollBarTest, SetCoordsMovesArrowsAndTrackAndDrawScales) {
    auto b = Bar(10);
    b->SetBackground(TGameImage::Create(Path("graphics/track.png"), -1, 0), 98, 48);
    auto up = b->Menu->FindButton(u"up");
    const float upX = up->x, upY = up->y;
    b->SetCoords(130, 40);
    // The bar moves from (100, 50) to (130, 40), and arrows and track move by the same 30 and -10,
    // keeping their offsets: the track goes from (98, 48) to (128, 38).
    EXPECT_EQ(up->x, upX + 30);
    EXPECT_EQ(up->y, upY - 10);
    EXPECT_EQ(b->BackgroundX, 128.0f);
    EXPECT_EQ(b->BackgroundY, 38.0f);

    b->SliderSetPosition(5);
    b->Scale = 0.5f;
    b->SliderGlow = 0.25f;
    graphics->drawn.clear();
    b->Draw();
    const auto slides = graphics->Of(slider->image);
    ASSERT_EQ(slides.size(), 2u) << "the slider and its glow pass";
    // Scaling shrinks the way along the track as well as the picture: 90 pixels become 45 and the
    // slider's 20 become 10, while the bar's own corner at 40 stays put.
    EXPECT_EQ(slides[0].y, 40.0f + 90 * 0.5f);
    EXPECT_EQ(slides[0].h, 10.0f);
    EXPECT_EQ(slides[1].blend, plat::LIGHTBLEND);
    // The glow is the slider drawn a second time with SliderGlow as its alpha.
    EXPECT_FLOAT_EQ(slides[1].alpha, 0.25f);
    b->Kill();
    EXPECT_FALSE(b->Slider);
    EXPECT_FALSE(b->Background);
    // After Kill the menu is emptied but still there, unlike the pictures, so it can still be
    // walked through.
    EXPECT_TRUE(b->Menu->begin() == b->Menu->end());
}

}  // namespace
