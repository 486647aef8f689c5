// The tutorial in the real program: a new relaxed game's first level shows the first
// step's bubble fading in beside the skip button, and the farm object a step points at
// is drawn again in the glow, outside free mode only.
#include <gtest/gtest.h>

#include "campaign/tutorial.h"
#include "dize/dize_map.h"
#include "dize/objects/map_object.h"
#include "framework/widgets/button.h"
#include "level_on_screen.h"
#include "studio/glow.h"

namespace starttest {
namespace {

// The display is the one level_screen_gl_test.cpp starts for this program.
class TutorialOnScreen : public LevelOnScreen {
protected:
    static std::uint32_t Pixel(const plat::PixmapPtr& shot, float x, float y) {
        return shot->ReadPixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
    }
    // The sum of every channel of every pixel in the rectangle.
    static long Brightness(const plat::PixmapPtr& shot, int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = shot->ReadPixel(x, y);
                sum += long(p & 0xFF) + long((p >> 8) & 0xFF) + long((p >> 16) & 0xFF);
            }
        return sum;
    }
};

TEST_F(TutorialOnScreen, ANewRelaxedGameShowsTheFirstStepFadingInBesideTheSkipButton) {
    ToTitle();
    ReachLevel(0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tutorial);
    EXPECT_EQ(Tutorial->CurrentMessageIndex, 1);
    EXPECT_EQ(Tutorial->Active, 1);
    EXPECT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying)
        << "the tutorial's first level opens without its start window";
    const auto bubble = Tutorial->CurrentMessage->Bubble;
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(Tutorial->SkipButton);
    TButton& skip = *Tutorial->SkipButton;
    EXPECT_EQ(skip.x, 1024.0f - static_cast<float>(skip.Width()) - 15.0f);
    EXPECT_EQ(skip.y, 25.0f);
    ASSERT_GT(bubble->CountHorizontal, 0) << "step 1 has a text";
    ASSERT_GT(bubble->CountVertical, 0);
    // A point of the white box right of every line of the text (the box is the widest
    // line and a few pixels more).
    const float boxX = bubble->X + static_cast<float>(bubble->CountHorizontal * 6) - 2;
    const float boxY = bubble->Y + static_cast<float>(bubble->CountVertical * 6) - 2;

    // The chapter map fades the level in while the farm plays, so the step's own fade-in
    // may be over by now: the part is begun anew, its first step fading in again.
    Tutorial->Init(1);
    ASSERT_EQ(Tutorial->CurrentMessage->Bubble, bubble);
    Frames(20);
    ASSERT_TRUE(bubble->FadeAnimation);
    const float alpha = bubble->FadeAnimation->GetRatioInv();
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.9f);
    const auto half = Shot();
    // The farm under the box, from a frame without the bubble.
    bubble->HasFadedOut = 1;
    const auto under = Shot();
    bubble->HasFadedOut = 0;
    const std::uint32_t farm = Pixel(under, boxX, boxY), fading = Pixel(half, boxX, boxY);
    ASSERT_NE(farm, 0xFFFFFFu);
    for (const int shift : {0, 8, 16}) {
        const float f = float((farm >> shift) & 0xFF), h = float((fading >> shift) & 0xFF);
        EXPECT_NEAR(h, f + (255 - f) * alpha, 3) << "white over the farm at the fade's alpha";
    }
    Frames(100);
    EXPECT_FALSE(bubble->FadeAnimation);
    const auto shown = Shot();
    EXPECT_EQ(Pixel(shown, boxX, boxY), 0xFFFFFFu);
    EXPECT_EQ(Pixel(shown, bubble->X + 1, bubble->Y + 1), 0xFFFFFFu);
    // The frame's edge stands outside the box, darker than it.
    EXPECT_NE(Pixel(shown, bubble->X - 4, bubble->Y + 10), 0xFFFFFFu);
}

TEST_F(TutorialOnScreen, TheObjectAStepPointsAtIsDrawnAgainInTheGlowOutsideFreeMode) {
    ToTitle();
    ReachLevel(1);
    if (HasFatalFailure()) return;
    const TMapObjectRef barn = gameplay->farmplay->map->GetFirstBarnForCat();
    ASSERT_TRUE(barn);
    Frames(120);
    // Round the barn's point: its picture is drawn centred there.
    const int x0 = static_cast<int>(barn->sx) - 40, y0 = static_cast<int>(barn->sy) - 40;
    const auto plain = Shot();
    Tutorial->GlowObject = barn;
    Tutorial->Glow->Glow = 1.0f;
    const auto glowing = Shot();
    EXPECT_GT(Brightness(glowing, x0, y0, x0 + 80, y0 + 80),
              Brightness(plain, x0, y0, x0 + 80, y0 + 80) + 80 * 80)
        << "drawn a second time, lighter";
    Tutorial->Glow->Glow = 0.1f;
    const auto dim = Shot();
    EXPECT_LT(Brightness(dim, x0, y0, x0 + 80, y0 + 80),
              Brightness(glowing, x0, y0, x0 + 80, y0 + 80))
        << "the pulse's low point adds less";

    // Free mode: whatever the tutorial holds, nothing glows.
    currentProfile->savedata->gameType = 3;
    Tutorial->Glow->Glow = 1.0f;
    const auto free = Shot();
    currentProfile->savedata->gameType = 1;
    EXPECT_EQ(bwdtest::MatchPixmaps(plat::PixmapWindow(free, x0, y0, 80, 80),
                                    plat::PixmapWindow(plain, x0, y0, 80, 80), 0),
              "");
}

}  // namespace
}  // namespace starttest
