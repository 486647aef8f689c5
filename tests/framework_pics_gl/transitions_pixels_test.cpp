// Transitions in real pixels: a slide cross-fading over the previous one inside its
// letter-box bars, and the cross fade halfway between two pictures.
#include <gtest/gtest.h>

#include "framework/cross_fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/slides.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "real_display_fixture.h"

namespace {

// Plays transitions on the real display and checks single pixels of the result. Solid supplies
// one-colour pictures, so the colour at a point tells which picture is there and how strongly it
// is blended. Each test advances the effect with Manage, which moves time but is not relied on to
// draw, then calls Draw on a cleared screen and grabs the frame.
class TransitionPixels : public RealDisplayTest {
protected:
    static plat::ImagePtr Solid(int w, int h, std::uint32_t argb) {
        auto image = plat::CreateImage(w, h, 1, 0);
        // The pixels can be written only between the lock and the unlock. The top byte of argb is
        // the opacity, so callers pass 0xff there.
        plat::LockImage(image)->ClearPixels(argb);
        plat::UnlockImage(image);
        return image;
    }
    // Shifts each channel out of the packed pixel and allows a difference of 6, since half of 255
    // may come out as 127 or 128 and blending rounds.
    static void ExpectColour(const plat::PixmapPtr& shot, int x, int y, int r, int g, int b) {
        const std::uint32_t c = shot->ReadPixel(x, y);
        EXPECT_NEAR(static_cast<int>((c >> 16) & 255), r, 6) << "red at " << x << "," << y;
        EXPECT_NEAR(static_cast<int>((c >> 8) & 255), g, 6) << "green at " << x << "," << y;
        EXPECT_NEAR(static_cast<int>(c & 255), b, 6) << "blue at " << x << "," << y;
    }
};

TEST_F(TransitionPixels, SlideCrossFadesInsideTheLetterBox) {
    auto show = TSlideShow::Create();
    auto stay = TTransitionEffect::Create(0, 0);
    stay->Length = 2;
    auto blend = TTransitionEffect::Create(3, 0);
    blend->Length = 10;
    auto red = show->AddSlide(u"", 0, 0, stay, nullptr, nullptr, u"");
    red->Image = TGameImage::CreateFromImage(Solid(1024, 768, 0xffff0000u), u"red", 0);
    auto blue = show->AddSlide(u"", 0, 0, blend, nullptr, nullptr, u"");
    blue->Image = TGameImage::CreateFromImage(Solid(1024, 768, 0xff0000ffu), u"blue", 0);
    // A height of 600 leaves 768 - 600 = 168 rows, 84 for each bar, so the picture shows in rows
    // 84 to 683.
    show->LetterBoxHeight = 600;
    EXPECT_EQ(show->Manage(), 0);
    // The red slide's length of 2 is used up here, and the five further calls bring the blue slide
    // to half of its 10 ticks.
    EXPECT_EQ(show->Manage(), 2);
    for (int i = 0; i < 5; ++i) show->Manage();

    // Green occurs in neither slide nor bar, so a spot left undrawn would fail the colour checks.
    plat::SetClsColor(0, 255, 0);
    plat::Cls();
    EXPECT_EQ(show->Draw(), 1);
    auto shot = plat::GrabPixmap(0, 0, 1024, 768);
    // Halfway: the blue slide at alpha one half over the red one.
    ExpectColour(shot, 512, 384, 128, 0, 128);
    ExpectColour(shot, 10, 85, 128, 0, 128);
    ExpectColour(shot, 1000, 682, 128, 0, 128);
    // Bars of 84 pixels above and below.
    ExpectColour(shot, 10, 0, 0, 0, 0);
    // Row 83 is the last of the upper bar and row 684 the first of the lower, which pins both
    // edges exactly.
    ExpectColour(shot, 500, 83, 0, 0, 0);
    ExpectColour(shot, 500, 684, 0, 0, 0);
    ExpectColour(shot, 1023, 767, 0, 0, 0);
}

TEST_F(TransitionPixels, CrossFadeHalfwayAndAtItsEnd) {
    // The first picture spans x 100 to 299 and the second 250 to 349, so x 280 lies in both and x
    // 320 only in the second.
    auto fade = TCrossFade::Create(Solid(200, 100, 0xffff0000u), Solid(100, 100, 0xff00ff00u), 100);
    fade->SetImage1Coords(100, 100);
    fade->SetImage2Coords(250, 100);              // half over the first, half over black
    for (int i = 0; i < 10; ++i) fade->Manage();  // half of the 20 ticks
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    fade->Draw();
    auto shot = plat::GrabPixmap(0, 0, 1024, 768);
    ExpectColour(shot, 120, 150, 255, 0, 0);  // only the first picture
    // Only the second picture fades: half green over full red gives 128, 128, 0, while the first
    // stays at full strength throughout.
    ExpectColour(shot, 280, 150, 128, 128, 0);
    ExpectColour(shot, 320, 150, 0, 128, 0);

    for (int i = 0; i < 10; ++i) fade->Manage();
    // Without clearing, the half-faded frame would remain underneath and add to the new one.
    plat::Cls();
    fade->Draw();
    shot = plat::GrabPixmap(0, 0, 1024, 768);
    ExpectColour(shot, 280, 150, 0, 255, 0);
    ExpectColour(shot, 320, 150, 0, 255, 0);
    ExpectColour(shot, 120, 150, 255, 0, 0);
}

}  // namespace
