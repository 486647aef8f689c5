// The tool tip: the rest time before it comes up, the fades, its sound, where the box
// goes beside the pointer, and the refused text change during a fade.
#include "framework/widgets/tool_tip.h"
#include "framework/channels.h"
#include "framework/game_sound.h"
#include "framework/globals.h"
#include "widget_fixture.h"

namespace {

class ToolTipTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Picture("graphics/tipbox.png", 120, 40);
        tip.image = TGameImage::Create(Path("graphics/tipbox.png"), -1, 0);
        tip.Font = TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0,
                                 FixtureFont(10), nullptr, u"");
        Game->Mouse->Image = plat::CreateImage(16, 24);
        Game->Mouse->CalcSize();
    }
    void Collide(int colliding) {
        Tick([&] { tip.Collide(colliding); });
    }
    TToolTip tip;
};

TEST_F(ToolTipTest, ComesUpOnThe51stCollidingTickAndFades) {
    for (int i = 1; i <= 50; ++i) {
        Collide(1);
        ASSERT_EQ(tip.Visible, 0) << i;
    }
    Collide(1);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_EQ(tip.CollideCounter, 50.0f);
    EXPECT_FLOAT_EQ(tip.FadeLevel, 0.02f);
    int ticks = 1;
    while (tip.FadeLevel < 1.0f && ticks < 200) {
        Collide(1);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 50, 1) << "full opacity after about 50 ticks";
    EXPECT_EQ(tip.FadeLevel, 1.0f);
    int gone = 0;
    while (tip.Visible && gone < 100) {
        Collide(0);
        ++gone;
    }
    EXPECT_EQ(gone, 25);
    EXPECT_EQ(tip.FadeLevel, 0.0f);
    EXPECT_EQ(tip.CollideCounter, 0.0f);
}

TEST_F(ToolTipTest, TouchingAFadingTipRestartsTheRestTime) {
    for (int i = 0; i < 60; ++i) Collide(1);
    Collide(0);
    const float level = tip.FadeLevel;
    Collide(1);
    EXPECT_LT(tip.FadeLevel, level) << "keeps fading out until the rest time has passed again";
    EXPECT_EQ(tip.Visible, 1);
    // Without fading it appears and vanishes at once.
    TToolTip plain;
    plain.Fade = 0;
    for (int i = 0; i < 51; ++i) Tick([&] { plain.Collide(1); });
    EXPECT_EQ(plain.Visible, 1);
    EXPECT_EQ(plain.FadeLevel, 0.0f);
    Tick([&] { plain.Collide(0); });
    EXPECT_EQ(plain.Visible, 0);
}

TEST_F(ToolTipTest, TheSoundPlaysOnlyWhenItComesUpFromHidden) {
    Game->ChannelsCreate(4);
    Sound("sound/tip");
    tip.ToolTipSound = TGameSound::Create(Path("sound/tip.wav"), 0);
    for (int i = 0; i < 80; ++i) Collide(1);
    EXPECT_EQ(audio->Plays(tip.ToolTipSound->sound), 1);
    // A short rest time brings it back before the fade-out has ended: silent.
    tip.CollideCounterMax = 10;
    Collide(0);
    for (int i = 0; i < 11; ++i) Collide(1);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_GT(tip.FadeLevel, 0.0f);
    EXPECT_EQ(audio->Plays(tip.ToolTipSound->sound), 1) << "back during a fade-out: silent";
    // Gone altogether, it sounds again when it comes up.
    while (tip.Visible) Collide(0);
    for (int i = 0; i < 11; ++i) Collide(1);
    EXPECT_EQ(audio->Plays(tip.ToolTipSound->sound), 2);
    tip.Kill();
    EXPECT_FALSE(tip.ToolTipSound);
}

TEST_F(ToolTipTest, TheBoxGoesBesideThePointer) {
    // Pointer 24 high, gap 5, box 120 x 40.
    struct Case {
        int mx, my, xOffset, above;
        float x, y;
    };
    const Case cases[] = {
        {300, 200, 7, 0, 307, 229},  // below the pointer, shifted by XOffset
        {300, 700, 7, 0, 307, 655},  // 700 + 24 + 5 + 40 reaches 768: above
        {300, 699, 0, 0, 300, 654},  // 699 + 69 = 768 still reaches it
        {300, 698, 0, 0, 300, 727},
        {904, 200, 7, 0, 904, 229},  // 904 + 120 = 1024: flush with the edge, no offset
        {903, 200, 7, 0, 910, 229},
        {300, 20, 0, 1, 300, -25},  // always above: no clamp at the top
    };
    for (const Case& c : cases) {
        TToolTip t;
        t.image = tip.image;
        t.XOffset = c.xOffset;
        t.AlwaysShowAboveMouse = c.above;
        MoveMouse(c.mx, c.my);
        Tick([&] { t.Collide(1); });
        EXPECT_EQ(t.x, c.x) << c.mx << "," << c.my;
        EXPECT_EQ(t.y, c.y) << c.mx << "," << c.my;
    }
    // With SetCoordsOnceOnly it stays where it came up; cleared, it follows.
    for (int once : {1, 0}) {
        TToolTip t;
        t.image = tip.image;
        t.SetCoordsOnceOnly = once;
        MoveMouse(100, 100);
        for (int i = 0; i < 51; ++i) Tick([&] { t.Collide(1); });
        MoveMouse(150, 120);
        Tick([&] { t.Collide(1); });
        EXPECT_EQ(t.x, once ? 100.0f : 150.0f);
    }
}

TEST_F(ToolTipTest, TextIsWrappedAndRefusedDuringAFade) {
    EXPECT_EQ(tip.SetText(u"aaaa bbbb cccc dddd eeee"), 1);
    tip.TextDrawWidth = 200;
    EXPECT_EQ(tip.TextWrapped.size(), 2u) << "ten-pixel glyphs wrap at 200 pixels";
    for (int i = 0; i < 55; ++i) Collide(1);
    EXPECT_EQ(tip.SetText(u"other"), 0);
    Collide(0);
    EXPECT_EQ(tip.SetText(u"other"), 0) << "fading out";
    EXPECT_EQ(tip.Text, u"aaaa bbbb cccc dddd eeee");
    while (tip.Visible) Collide(0);
    EXPECT_EQ(tip.SetText(u"other"), 1);
    tip.SetCollideCounterMax(1000);
    EXPECT_EQ(tip.CollideCounterMax, 200);
}

TEST_F(ToolTipTest, DrawsTheBoxAndCentredTextAtTheFadeLevel) {
    tip.SetText(u"hint");
    EXPECT_EQ(tip.Draw(), 0) << "hidden";
    MoveMouse(300, 200);
    for (int i = 0; i < 60; ++i) Collide(1);
    graphics->drawn.clear();
    EXPECT_EQ(tip.Draw(), 1);
    const auto boxes = graphics->Of(tip.image->image);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].alpha, tip.FadeLevel);
    EXPECT_GT(graphics->drawn.size(), 1u) << "the text's glyphs";
    // Centred on the box: four 10-pixel glyphs start 20 pixels left of its middle.
    EXPECT_EQ(graphics->drawn[1].x, tip.x + 60 - 20);
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

}  // namespace
