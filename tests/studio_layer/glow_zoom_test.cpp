/*
 * Checks two drawing helpers tick by tick: a glow whose brightness follows the sine of a counter
 * in degrees, and a camera zoom that maps world positions to the screen. Both split the
 * calculation from its use. Logic sets Glow, which Process1_StartGlow turns into colour and
 * blending and Process2_EndGlow undoes; Zoom sets targets, which take effect at the next
 * SetViewScale. The zoom numbers assume a 1024 by 768 screen with its middle at 512, 384.
 */
#include <cmath>
#include <numbers>

#include "platform/graphics/graphics.h"
#include "studio/camera_zoom.h"
#include "studio/glow.h"
#include "studio_fixture.h"

namespace {

class GlowTest : public studiotest::StudioTest {};

void ExpectColour(int r, int g, int b) {
    int cr = 0, cg = 0, cb = 0;
    plat::GetColor(cr, cg, cb);
    EXPECT_EQ(cr, r);
    EXPECT_EQ(cg, g);
    EXPECT_EQ(cb, b);
}

TEST_F(GlowTest, FirstTickDipsBySineOfOneDegree) {
    auto glow = QMGlow::Create(1.0f, 1.0f, 0, 360, 0);
    // Glow is 0 until the first Logic, which moves the counter to 1 degree and gives 1 - sin(1
    // degree), about 0.983.
    EXPECT_EQ(glow->Glow, 0.0f);
    glow->Logic();
    EXPECT_EQ(glow->GlowCounter->Counter, 1.0f);
    EXPECT_NEAR(glow->Glow, 1.0f - std::sin(std::numbers::pi / 180.0), 1e-6);
}

TEST_F(GlowTest, BrightnessSwingsBetweenOneAndOneMinusStrength) {
    auto glow = QMGlow::Create(1.0f, 1.0f, 0, 360, 0);
    // 90 ticks at speed 1 reach 90 degrees, where the sine is 1 and full strength takes the
    // brightness down to 0.
    for (int i = 0; i < 90; ++i) glow->Logic();
    EXPECT_NEAR(glow->Glow, 0.0f, 1e-6f);
    glow->Process1_StartGlow();
    EXPECT_EQ(plat::GetBlend(), plat::LIGHTBLEND);
    ExpectColour(0, 0, 0);
    glow->Process2_EndGlow();
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
    ExpectColour(255, 255, 255);

    // The colour is cut, not rounded: 0.999 * 255 = 254.745 gives 254.
    glow->Glow = 0.999f;
    glow->Process1_StartGlow();
    ExpectColour(254, 254, 254);

    auto rising = QMGlow::Create(2.0f, 0.3f, 0, 360, 0);
    // With reverse at 0 the sine is not taken from 1: 45 ticks at speed 2 reach 90 degrees and
    // give 0.3 * 1.
    rising->reverse = 0;
    for (int i = 0; i < 45; ++i) rising->Logic();
    EXPECT_NEAR(rising->Glow, 0.3f, 1e-6f);
}

// The spell book's message (speed 0.9) wraps twice in about 800 ticks, even with the
// flag that would ask for a single run.
TEST_F(GlowTest, WrapsAreCountedOncePerTurn) {
    // One turn takes 360 / 0.9 = 400 ticks, so 802 ticks hold two wraps with two to spare. As 0.9
    // has no exact float value, the first wrap may be a tick off.
    auto glow = QMGlow::Create(0.9f, 0.3f, 0, 360, 1);
    int firstWrap = 0;
    for (int tick = 1; tick <= 802; ++tick) {
        glow->Logic();
        // CheckCounter clears the wrap it reports, so it stands before the && to be called on each
        // tick. Behind the firstWrap test it would be skipped after the first wrap, and the next
        // line would then find the second wrap still waiting.
        if (glow->CheckCounter() == 1 && firstWrap == 0) firstWrap = tick;
        EXPECT_EQ(glow->CheckCounter(), 0);  // a second look in the same tick sees nothing
    }
    EXPECT_EQ(glow->numWraps, 2);
    EXPECT_NEAR(firstWrap, 400, 1);
    EXPECT_EQ(glow->GlowCounter->Active, 1);

    glow->Reset();
    EXPECT_EQ(glow->numWraps, 0);
    EXPECT_EQ(glow->Glow, 0.0f);
    EXPECT_EQ(glow->GlowCounter->Counter, 0.0f);
    EXPECT_EQ(glow->GlowCounter->Speed, 0.9f);
}

TEST_F(GlowTest, HalfTicksAdvanceHalfAsFar) {
    auto glow = QMGlow::Create(1.0f, 1.0f, 0, 360, 0);
    Delta = 0.5f;
    glow->Logic();
    EXPECT_EQ(glow->GlowCounter->Counter, 0.5f);
}

class ZoomTest : public studiotest::StudioTest {};

TEST_F(ZoomTest, ClearedViewDrawsTheWorldAsItIs) {
    TCameraZoom zoom;
    zoom.Viewscale = 4;
    zoom.MSX = 9;
    // Clear resets scale and origin but leaves MSX, from which Drag measures its movement.
    zoom.Clear();
    EXPECT_EQ(zoom.GetX(100), 100.0f);
    EXPECT_EQ(zoom.GetY(700), 700.0f);
    EXPECT_EQ(zoom.MSX, 9);
}

TEST_F(ZoomTest, ZoomIsAbsoluteAboutThePoint) {
    TCameraZoom zoom;
    // The origin becomes 512 + 200 * (1 - 1 / 2) = 612, and 434 in the same way for y. That keeps
    // the given point in place: (200 - 612 + 512) * 2 = 200, while 300 goes to 400. The later call
    // with 3 replaces the scale and does not multiply it to 6.
    zoom.Zoom(200, 100, 2);
    EXPECT_EQ(zoom.Viewscale, 1.0f);  // applied only by SetViewScale
    zoom.SetViewScale();
    EXPECT_EQ(zoom.Viewscale, 2.0f);
    EXPECT_EQ(zoom.WorldViewOriginX, 612.0f);
    EXPECT_EQ(zoom.WorldViewOriginY, 434.0f);
    EXPECT_EQ(zoom.GetX(200), 200.0f);
    EXPECT_EQ(zoom.GetX(300), 400.0f);
    float sx = 0, sy = 0;
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 2.0f);

    zoom.Zoom(200, 100, 3);
    zoom.SetViewScale();
    EXPECT_EQ(zoom.Viewscale, 3.0f);
}

TEST_F(ZoomTest, RefusedAmountsGiveTheUnzoomedView) {
    for (double amount : {31.0, -2.0, 0.0}) {
        TCameraZoom zoom;
        zoom.Zoom(200, 100, 2);
        // A refused amount does not keep the earlier target of 2 but replaces it with the plain
        // view.
        zoom.Zoom(200, 100, amount);
        EXPECT_EQ(zoom.ZoomTargetScale, 1.0f) << amount;
        EXPECT_EQ(zoom.ZoomTargetX, 512.0f) << amount;
        EXPECT_EQ(zoom.ZoomTargetY, 384.0f) << amount;
    }
    TCameraZoom zoom;
    // Targets are held within the screen: 512 + 2000 / 2 = 1512 is cut to 1024, and 512 - 2000 / 2
    // = -488 is raised to 0.
    zoom.Zoom(2000, 100, 2);
    EXPECT_EQ(zoom.ZoomTargetX, 1024.0f);
    zoom.Zoom(-2000, -2000, 2);
    EXPECT_EQ(zoom.ZoomTargetX, 0.0f);
    EXPECT_EQ(zoom.ZoomTargetY, 0.0f);
}

// The chapter map's zoom: every tick applies the last target, then sets the next one
// from an eased 1..3 animation, so the view lags the target by one tick.
TEST_F(ZoomTest, ChapterMapZoomLagsByOneTick) {
    TCameraZoom zoom;
    zoom.Clear();
    auto anim = TAnimation::Create(1000, 0, 1, 0, 0);
    anim->Start();
    float lastTarget = 1;
    int ticks = 0;
    // The limit of 1000 ends the loop should the animation never stop.
    while (anim->Active != 0 && ticks < 1000) {
        zoom.SetViewScale();
        EXPECT_EQ(zoom.Viewscale, lastTarget);
        anim->Manage();
        zoom.Zoom(300, 200, 1 + 2 * anim->GetRatioInvSine());
        lastTarget = zoom.ZoomTargetScale;
        ++ticks;
    }
    EXPECT_EQ(ticks, 201);  // 1000 ms at 5 ms a tick; counting up ends once past it
    EXPECT_GT(lastTarget, 2.9f);
}

TEST_F(ZoomTest, DragMovesByScreenPixelsOverTheScale) {
    TCameraZoom zoom;
    zoom.Zoom(512, 384, 2);
    zoom.SetViewScale();
    const float startX = zoom.WorldViewOriginX;
    zoom.MSX = 100;
    zoom.MSY = 100;
    // 10 pixels at scale 2 are 5 units of the world. The target moves along with the origin, or
    // the next SetViewScale would jump back, and MSX becomes 110 so that the next drag counts from
    // there.
    zoom.Drag(110, 100);
    EXPECT_EQ(zoom.WorldViewOriginX, startX - 5);
    EXPECT_EQ(zoom.ZoomTargetX, startX - 5);
    EXPECT_EQ(zoom.MSX, 110);
    // 4000 pixels are 2000 units, well past the edge, so both values stop at 0.
    zoom.Drag(110 + 4000, 100);
    EXPECT_EQ(zoom.WorldViewOriginX, 0.0f);
    EXPECT_EQ(zoom.ZoomTargetX, 0.0f);
}

TEST_F(ZoomTest, DirectionRecordHoldsItsValues) {
    auto d = TZoomDirection::Create(1, 2, 3, 4);
    EXPECT_EQ(d->X, 1.0f);
    EXPECT_EQ(d->Y, 2.0f);
    EXPECT_EQ(d->ZoomAmount, 3.0f);
    EXPECT_EQ(d->ZoomType, 4);
}

}  // namespace
