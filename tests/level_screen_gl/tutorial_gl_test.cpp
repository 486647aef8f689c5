// The tutorial in the real program: a new relaxed game's first level shows the first
// step's bubble fading in beside the skip button, the farm object a step points at is
// drawn again in the glow, outside free mode only, and every bubble of the shipped script,
// sized with the real font, lies on the screen clear of what its step points at, while
// every arrow ends on that thing and crosses no other button.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/customer.h"
#include "campaign/dize_shop.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "dize/dize_map.h"
#include "dize/line_position.h"
#include "dize/objects/map_object.h"
#include "framework/game_image.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu.h"
#include "level_on_screen.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"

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

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

// Where the picture lands when drawn at the point, after its handle and draw offset.
Box PictureAt(const QMImageRef& picture, float x, float y) {
    if (!picture || !picture->image) return {x, y, x, y};
    const TGameImage& image = *picture->image;
    const float w = float(image.w), h = float(image.h);
    const float left = x + float(picture->modx) - (image.midhandled ? image.w2 : 0);
    const float top = y + float(picture->mody) - (image.midhandled ? image.h2 : 0);
    return {left, top, left + w, top + h};
}

// A bobbing arrow over its whole run: from its start to 15 pixels along.
Box ArrowRun(const QMImageRef& picture, TLinePosition& line, float dy) {
    const float x = line.GetCurrentX(1), y = line.GetCurrentY(1);
    const Box a = PictureAt(picture, x, y), b = PictureAt(picture, x, y + dy);
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The glowing field outline of the digging steps: the soil picture at the dig tile's point.
const std::map<int, std::pair<float, float>> kOutlines = {
    {21, {63, 332}}, {22, {121, 332}}, {23, {179, 332}}};

// How far short of its target an arrow's tip may stop.
constexpr float kArrowReach = 40;

// The buttons on the screen: the tool bar's, the open seed bag's and the open shop's.
std::vector<std::pair<std::string, Box>> ButtonsShown() {
    std::vector<std::pair<std::string, Box>> out;
    const auto add = [&](const TMenuRef& menu) {
        if (!menu) return;
        for (const auto& b : *menu)
            out.push_back({plat::ToUtf8(b->name), {b->x, b->y, b->x + b->w, b->y + b->h}});
    };
    add(gameGUI->MainMenu);
    const TButton& crops = *gameGUI->btnCrops;
    out.push_back({"the seed button", {crops.x, crops.y, crops.x + crops.w, crops.y + crops.h}});
    if (gameGUI->showCropsMenu) add(gameGUI->cropsMenu);
    if (gameplay->farmplay->dizeState == TFarmplay::dizeStateShop && gameplay->DizeShop) {
        add(gameplay->DizeShop->Menu);
        add(gameplay->DizeShop->MenuCrops);
    }
    return out;
}

TEST_F(TutorialOnScreen, EveryBubbleStandsClearOfWhatItsStepPointsAtAndEveryArrowEndsOnIt) {
    ToTitle();
    ReachLevel(1);
    if (HasFatalFailure()) return;
    TTutorial& t = *Tutorial;
    ASSERT_EQ(t.Messages->Count(), 43u);
    TFarmplay& farm = *gameplay->farmplay;
    // The fields the digging steps make, for the steps after them to point at.
    for (const int column : {1, 3, 5}) farm.map->AddObject(TMapObject::objTypeSoil, column, 11, 0);
    const Box screen{0, 0, 1024, 768};
    const auto press = [&](const TButtonRef& b) {
        // The gate stays out of the way while the test opens what a step points into.
        const int active = t.Active;
        t.Active = 0;
        ClickButton(b);
        Frames(40);
        t.Active = active;
    };
    for (int step = 1; step <= 43; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if ((step == 10 || step == 28) && !gameGUI->showCropsMenu) press(gameGUI->btnCrops);
        if (step == 26) press(gameGUI->MainMenu->FindButton(u"shop"));
        if (step == 28) press(gameplay->DizeShop->Menu->FindButton(u"shopclose"));
        if (step == 28 && !gameGUI->showCropsMenu) press(gameGUI->btnCrops);
        // The bar at rest, as when the player gets here after the first step.
        const auto atRest = [] { return gameGUI->HudBounced && gameGUI->HudCurrentPositionX == 0; };
        for (int i = 0; step == 2 && i < 600 && !atRest(); ++i) Frames(1);
        t.CurrentMessageIndex = step - 1;
        t.NextBubble();
        ASSERT_EQ(t.CurrentMessageIndex, step);
        t.DrawMessageGraphics();

        const TTutorialBubble& bubble = *t.CurrentMessage->Bubble;
        ASSERT_GT(bubble.CountHorizontal, 0) << "every step speaks";
        const float w = float(bubble.CountHorizontal * 6), h = float(bubble.CountVertical * 6);
        // The box and its frame, whose pictures stand a few pixels round it.
        const Box box{bubble.X - 8, bubble.Y - 8, bubble.X + w + 8, bubble.Y + h + 8};
        EXPECT_TRUE(box.Inside(screen)) << box;

        std::vector<std::pair<std::string, Box>> pointers;
        if (t.SkipButton) {
            const TButton& b = *t.SkipButton;
            pointers.push_back({"the skip button", {b.x, b.y, b.x + b.w, b.y + b.h}});
        }
        if (t.GlowButton) {
            const TButton& b = *t.GlowButton;
            pointers.push_back({"the glowing button", {b.x, b.y, b.x + b.w, b.y + b.h}});
        }
        if (t.GlowObject)
            pointers.push_back(
                {"the highlighted object",
                 PictureAt(t.GlowObject->image, t.GlowObject->sx, t.GlowObject->sy)});
        if (t.ArrowAnimation) {
            const Box arrow = ArrowRun(imgs->arrowDown, *t.ArrowAnimation, kTutorialArrowBob);
            EXPECT_TRUE(arrow.Inside(screen)) << "the step's arrow " << arrow;
            pointers.push_back({"the step's arrow", arrow});
        }
        if (const auto o = kOutlines.find(step); o != kOutlines.end())
            pointers.push_back({"the field outline", PictureAt(imdb->FindImage(u"objSoil"),
                                                               o->second.first, o->second.second)});
        for (const auto& [what, area] : pointers)
            EXPECT_FALSE(box.Overlaps(area)) << "covers " << what << " " << area << " with " << box;

        // What the step's arrows are to end on: what it highlights or makes glow, or the
        // part of the screen the text names; the customers' planks in the farm's tour.
        std::vector<Box> targets;
        for (const auto& [what, area] : pointers)
            if (what != "the skip button" && what != "the step's arrow") targets.push_back(area);
        if (step == 2) {
            EXPECT_NE(bubble.ArrowLocation, 0) << "the customers' planks are pointed at";
            const auto first = currentProfile->savedata->savegame->LevelProgress->CustomerLeft;
            ASSERT_TRUE(first && first->First());
            const TCustomer& c = *first->First();
            const TGameImage& plank = *imgs->fieldPlank->image;
            targets.push_back({c.DrawX - float(plank.w) / 2, c.DrawY - float(plank.h) / 2,
                               c.DrawX + float(plank.w) / 2, c.DrawY + float(plank.h) / 2});
        }
        const auto buttons = ButtonsShown();
        const auto endsOnTarget = [&](const char* which, const Box& run, bool down) {
            const float x = (run.x0 + run.x1) / 2, tip = down ? run.y1 : run.y0;
            const bool reaches = std::any_of(targets.begin(), targets.end(), [&](const Box& t) {
                const bool across = x >= t.x0 && x <= t.x1;
                return across && (down ? tip >= t.y0 - kArrowReach && tip <= t.y1
                                       : tip <= t.y1 + kArrowReach && tip >= t.y0);
            });
            EXPECT_TRUE(reaches) << which << " " << run << " ends on nothing its step names";
            for (const auto& button : buttons) {
                // Named apart: a lambda may not take a structured binding in clang 14.
                const auto& name = button.first;
                const auto& area = button.second;
                const bool isTarget =
                    std::any_of(targets.begin(), targets.end(), [&](const Box& t) {
                        return t.x0 == area.x0 && t.y0 == area.y0 && t.x1 == area.x1 &&
                               t.y1 == area.y1;
                    });
                if (!isTarget) {
                    EXPECT_FALSE(run.Overlaps(area)) << which << " covers " << name;
                }
            }
        };
        if (t.ArrowAnimation)
            endsOnTarget("the step's arrow",
                         ArrowRun(imgs->arrowDown, *t.ArrowAnimation, kTutorialArrowBob), true);

        // The bubble's own arrow stands on its box and on the screen.
        if (bubble.ArrowLocation != 0) {
            ASSERT_TRUE(bubble.ArrowAnimation);
            const bool up = bubble.ArrowLocation == 1;
            const Box arrow = ArrowRun(up ? imgs->arrowUp : imgs->arrowDown, *bubble.ArrowAnimation,
                                       up ? -kTutorialArrowBob : kTutorialArrowBob);
            const float tip = bubble.ArrowAnimation->GetCurrentX(1);
            EXPECT_GE(tip, bubble.X + 6) << "arrow left of its box";
            EXPECT_LE(tip, bubble.X + w - 6) << "arrow right of its box";
            EXPECT_TRUE(arrow.Inside(screen)) << arrow;
            endsOnTarget("the bubble's arrow", arrow, !up);
        }
    }
}

}  // namespace
}  // namespace starttest
