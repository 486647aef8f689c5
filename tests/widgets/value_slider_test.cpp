// The framework's value slider: clamping and the dot's place, the pointer's reach and
// the value a press gives, and the dot that keeps its creation y.
#include "framework/widgets/value_slider.h"
#include "widget_fixture.h"

namespace {

// Places a slider at a fixed spot, moves and presses the pointer around it, and checks the value,
// the dot's position and what Manage returns. Make builds the slider from the two pictures
// registered in SetUp, and Step runs one tick and hands back the result: 1 when the pointer set
// the value, 0 when not. Pointer and button state last from tick to tick, so tests release a
// button and step once more before going on.
class ValueSliderTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Picture("graphics/track.png", 200, 20);
        Picture("graphics/dot.png", 12, 24);
    }
    // A track of width 200 at (100, 300) with Border 10 and BorderY 5.
    TSliderRef Make() {
        return TSlider::CreateSpecial(u"track", u"dot", 100, 300, 10, u"volume", 5);
    }
    int Step(const TSliderRef& s) {
        int r = 0;
        Tick([&] { r = s->Manage(); });
        return r;
    }
};

TEST_F(ValueSliderTest, CreatedAtFiftyWithTheTrackSize) {
    auto s = Make();
    EXPECT_EQ(s->name, u"VOLUME");
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 20);
    EXPECT_EQ(s->active, 1);
    EXPECT_EQ(s->Value, 50);
    // The dot's centre travels 200 - 2 x 10 = 180 pixels, so 50 puts it 90 past the border; half
    // the 12-pixel dot comes off to give its left edge.
    EXPECT_EQ(s->DotX, 100 + 10 + 90 - 6);
    EXPECT_EQ(s->DotY, 300);
}

TEST_F(ValueSliderTest, SetValueClampsAndKeepsTheDotInsideTheBorder) {
    auto s = Make();
    struct Case {
        int value, stored, dotCentre;
    };
    // The centre is 110 + 180 x value / 100, so 25 gives 110 + 45 = 155. Values outside 0 to 100
    // are clamped before they are stored.
    for (const Case& c : {Case{-5, 0, 110}, Case{250, 100, 290}, Case{0, 0, 110},
                          Case{100, 100, 290}, Case{25, 25, 155}}) {
        s->SetValue(c.value);
        EXPECT_EQ(s->Value, c.stored) << c.value;
        EXPECT_EQ(s->DotX + 6, c.dotCentre) << c.value;
    }
    // Moved after creation: the dot follows horizontally at the next SetValue only.
    s->x = 400;
    s->y = 50;
    s->SetValue(0);
    EXPECT_EQ(s->DotX, 400 + 10 - 6);
    EXPECT_EQ(s->DotY, 300);
}

TEST_F(ValueSliderTest, APressInReachSetsTheValue) {
    struct Case {
        int mx, my;
        int result, value, over;
    };
    // The reach is the track widened by the borders: x from 90 to 309 and y from 295 to 324, the
    // far edges being outside. Within it the value is (x - 110) / 180 in percent, rounded and
    // clamped: 201 gives 50.6, so 51, while 90 gives 0 and 309 gives 100.
    const Case cases[] = {
        {110, 310, 1, 0, 1},  {105, 310, 1, 0, 1},   {90, 310, 1, 0, 1},    {200, 310, 1, 50, 1},
        {201, 310, 1, 51, 1}, {290, 310, 1, 100, 1}, {309, 310, 1, 100, 1}, {310, 310, 0, 77, 0},
        {89, 310, 0, 77, 0},  {200, 295, 1, 50, 1},  {200, 294, 0, 77, 0},  {200, 324, 1, 50, 1},
        {200, 325, 0, 77, 0},
    };
    for (const Case& c : cases) {
        auto s = Make();
        // No press in the table yields 77, so finding it afterwards proves that the value was left
        // alone.
        s->SetValue(77);
        MoveMouse(c.mx, c.my);
        Push(plat::EventId::MouseDown, 1, c.mx, c.my);
        EXPECT_EQ(Step(s), c.result) << c.mx << "," << c.my;
        EXPECT_EQ(s->Value, c.value) << c.mx << "," << c.my;
        EXPECT_EQ(s->MouseOver, c.over) << c.mx << "," << c.my;
        // Without the release the button would still be held when the next case's slider is
        // stepped.
        MouseUp();
        Step(s);
    }
}

TEST_F(ValueSliderTest, AnyHeldButtonDragsAndOnlyInReach) {
    auto s = Make();
    MoveMouse(200, 310);
    EXPECT_EQ(Step(s), 0) << "hovering sets nothing";
    EXPECT_EQ(s->MouseOver, 1);
    for (int button : {2, 3}) {
        s->SetValue(0);
        MoveMouse(500, 310);
        Push(plat::EventId::MouseDown, button, 500, 310);
        EXPECT_EQ(Step(s), 0);
        MoveMouse(200, 310);  // pressed outside, dragged in
        // It is the held button that counts, not where it went down, so entering the reach sets
        // the value at once.
        EXPECT_EQ(Step(s), 1);
        EXPECT_EQ(s->Value, 50);
        MoveMouse(200, 400);  // leaving the reach stops it
        EXPECT_EQ(Step(s), 0);
        EXPECT_EQ(s->Value, 50);
        MouseUp(button);
        Step(s);
    }
    s->active = 0;
    MoveMouse(110, 310);
    MouseDown();
    EXPECT_EQ(Step(s), 0);
    // At x 110 an active slider would have gone to 0; the unchanged 50 shows that an inactive one
    // ignores the press.
    EXPECT_EQ(s->Value, 50);
    graphics->drawn.clear();
    s->Draw();
    EXPECT_TRUE(graphics->drawn.empty());
    s->active = 1;
    s->Draw();
    ASSERT_EQ(graphics->drawn.size(), 2u);
    // The track is drawn first and the dot second, so the dot lies on top.
    EXPECT_EQ(graphics->drawn[1].x, static_cast<float>(s->DotX));
}

}  // namespace
