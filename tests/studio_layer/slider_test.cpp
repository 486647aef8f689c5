#include "studio/slider.h"

#include "framework/pointer.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "studio_fixture.h"

namespace {

class SliderTest : public studiotest::StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        Picture("slider", 200, 12);
        Picture("slider2", 200, 12);
        Picture("marker", 15, 20);
        Game->ImagePath = dir.P("img/");
    }
    void Picture(const std::string& name, int w, int h) {
        auto p = plat::CreatePixmap(w, h);
        p->ClearPixels(0xffffffffu);
        std::filesystem::create_directories(dir.S("img"));
        ASSERT_TRUE(plat::SavePixmapPNG(p, dir.P("img/" + name + ".png"), 9));
    }
    // The options window's music slider: the track runs from 462 to 652.
    QMSliderRef Music() {
        return QMSlider::CreateSpecial(u"slider", u"marker", 457, 254, 5, u"music", 0, u"slider2",
                                       -4);
    }
    // One tick with the pointer at (mx, my) and the button held or not.
    int Tick(QMSlider& slider, int mx, int my, bool held) {
        TMousePointer& mouse = *Game->Mouse;
        mouse.x = mx;
        mouse.y = my;
        mouse.b1 = held ? 1 : 0;
        mouse.mb = held ? 1 : 0;
        return slider.Manage();
    }
    studiotest::TempDir dir;
};

TEST_F(SliderTest, CreatedAtFiftyWithTheDotCentredOnTheTrack) {
    auto slider = Music();
    EXPECT_EQ(slider->name, u"MUSIC");
    EXPECT_EQ(slider->w, 200);
    EXPECT_EQ(slider->Value, 50);
    EXPECT_EQ(slider->DotX, 557 - 7);  // the dot's integer half width is 7
    EXPECT_EQ(slider->DotY, 250);
    EXPECT_EQ(slider->FullX, 100);
    EXPECT_EQ(slider->active, 1);
}

TEST_F(SliderTest, SetValueClamps) {
    auto slider = Music();
    slider->SetValue(150);
    EXPECT_EQ(slider->Value, 100);
    EXPECT_EQ(slider->FullX, 195);  // the whole track and the left border
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value, 0);
    EXPECT_EQ(slider->FullX, 5);
    EXPECT_EQ(slider->DotX, 462 - 7);
}

TEST_F(SliderTest, PressSetsTheValueUnderThePointer) {
    auto slider = Music();
    struct Case {
        int mx;
        int value;
    } cases[] = {
        {557, 50}, {462, 0}, {450, 0}, {447, 0}, {652, 100}, {666, 100}, {463, 1}, {558, 51},
    };
    for (const Case& c : cases) {
        slider->SetValue(30);
        EXPECT_EQ(Tick(*slider, c.mx, 260, true), 1) << c.mx;
        EXPECT_EQ(slider->Value, c.value) << c.mx;
        EXPECT_EQ(slider->MouseOver, 1) << c.mx;
    }
}

TEST_F(SliderTest, ZoneEdgesAndNoCapture) {
    auto slider = Music();
    EXPECT_EQ(Tick(*slider, 446, 260, true), 0);  // beyond the 10 pixels of slack
    EXPECT_EQ(Tick(*slider, 667, 260, true), 0);
    EXPECT_EQ(Tick(*slider, 557, 253, true), 0);  // borderY 0: the picture's rows only
    EXPECT_EQ(Tick(*slider, 557, 266, true), 0);
    EXPECT_EQ(slider->MouseOver, 0);
    EXPECT_EQ(slider->Value, 50);

    EXPECT_EQ(Tick(*slider, 557, 254, false), 0);  // over, but no button
    EXPECT_EQ(slider->MouseOver, 1);

    // Held across ticks: follows inside, stays put outside, follows again on return.
    EXPECT_EQ(Tick(*slider, 500, 260, true), 1);
    EXPECT_EQ(slider->Value, 20);
    EXPECT_EQ(Tick(*slider, 600, 300, true), 0);
    EXPECT_EQ(slider->Value, 20);
    EXPECT_EQ(Tick(*slider, 600, 260, true), 1);
    EXPECT_EQ(slider->Value, 73);
    EXPECT_EQ(Tick(*slider, 600, 260, true), 1);  // every held tick reports, changed or not

    slider->active = 0;
    EXPECT_EQ(Tick(*slider, 557, 260, true), 0);
}

TEST_F(SliderTest, MissingPictureIsFatal) {
    try {
        QMSlider::CreateSpecial(u"nothing", u"marker", 0, 0, 5, u"x", 0, u"slider2", 0);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading bitmap " + dir.P("img/nothing.png"));
    }
}

}  // namespace
