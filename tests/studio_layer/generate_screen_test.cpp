/*
 * Drives an overlay that darkens the screen, shows a header picture and then runs the work given
 * as GenerateFunction. Show starts the fade-in, Logic advances the fades by one tick, and Draw
 * paints the overlay and starts the work on the first frame after the fade-in has stopped.
 * HasGenerated keeps the work from running again until Load clears it. Hide fades out from the
 * strength reached and puts the mouse pointer back as it was at Show.
 */
#include "studio/generate_screen.h"

#include <cmath>

#include "../widgets/widget_fixture.h"
#include "framework/image_bank.h"
#include "framework/text_drawing.h"

namespace {

class GenerateScreenTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Picture("graphics/generating.png", 200, 80);
        images->SetPath(Game->ImagePath);
        images->Load(u"generating", u"", -1, 1);
        header = images->Find(u"generating")->image;
        // Besides counting its runs, the callback notes whether the header is already recorded in
        // the current frame, which shows that Draw paints before it starts the work. This relies
        // on DrawFrame emptying the recording first.
        overlay.GenerateFunction = [this] {
            ++calls;
            headerDrawnBeforeWork = !graphics->Of(header).empty();
            return 0;
        };
        overlay.Load();
        // 500 ms come to 100 ticks, an even number, so the halves used below are exact.
        fadeTicks = static_cast<int>(Game->CalcAnimLength(500));
    }
    void TearDown() override {
        overlay.Kill();
        images->Clear();
        WidgetTest::TearDown();
    }
    // One frame: what the darkening and the header were drawn with.
    struct Frame {
        int result;
        // -1 stands for not drawn, which cannot be mistaken for a picture drawn with alpha 0.
        float backdrop = -1;
        float headerAlpha = -1;
        float textAlpha = -1;
    };
    Frame DrawFrame() {
        graphics->drawn.clear();
        Frame f{overlay.Draw()};
        for (const auto& d : graphics->Rects()) {
            // The darkening is recognised by covering the whole screen, since other rectangles may
            // be in the same recording.
            if (d.x == 0 && d.y == 0 && d.w == ScreenWidth && d.h == ScreenHeight) {
                EXPECT_EQ(d.r + d.g + d.b, 0);
                f.backdrop = d.alpha;
            }
        }
        const auto drawn = graphics->Of(header);
        if (!drawn.empty()) f.headerAlpha = drawn.front().alpha;
        f.textAlpha = ccTextAlpha;
        return f;
    }
    // Gives the answer of the last tick, or -1 for zero ticks. The overlay answers 0 during the
    // fade-out, including the tick that ends it, and 1 while shown or inactive.
    int Logic(int ticks) {
        int last = -1;
        for (int i = 0; i < ticks; ++i) last = overlay.Logic();
        return last;
    }

    QMGenerateScreen overlay;
    plat::ImagePtr header;
    int calls = 0;
    bool headerDrawnBeforeWork = false;
    int fadeTicks = 0;
};

TEST_F(GenerateScreenTest, FadesInThenGeneratesOnceOnTheFirstFrameAfterTheFade) {
    ASSERT_EQ(fadeTicks, 100);
    EXPECT_EQ(Game->FadeMusic, 0);
    EXPECT_EQ(overlay.Draw(), 0);  // inactive
    EXPECT_EQ(overlay.Logic(), 1);

    overlay.Show();
    EXPECT_EQ(overlay.Active, 1);
    Frame first = DrawFrame();
    EXPECT_EQ(first.result, 1);
    EXPECT_FLOAT_EQ(first.backdrop, 0.0f);
    EXPECT_FLOAT_EQ(first.headerAlpha, 0.0f);
    EXPECT_FLOAT_EQ(first.textAlpha, 1.0f);  // put back after the header

    EXPECT_EQ(Logic(fadeTicks / 2), 1);
    Frame half = DrawFrame();
    // The darkening follows a sine while the header fades evenly: halfway it is 0.5 * sin(45
    // degrees), about 0.354, and the header is at 0.5.
    EXPECT_NEAR(half.backdrop, 0.5f * std::sin(3.14159265f / 4), 1e-5);
    EXPECT_FLOAT_EQ(half.headerAlpha, 0.5f);
    EXPECT_EQ(calls, 0);

    // 50 + 49 = 99 ticks, so this frame must not start the work yet. The 100th tick ends the fade
    // and the frame after it does.
    EXPECT_EQ(Logic(fadeTicks / 2 - 1), 1);
    DrawFrame();
    EXPECT_EQ(calls, 0) << "the fade-in still runs on its last tick but one";
    EXPECT_EQ(Logic(1), 1);
    Frame shown = DrawFrame();
    EXPECT_FLOAT_EQ(shown.backdrop, 0.5f);
    EXPECT_FLOAT_EQ(shown.headerAlpha, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(headerDrawnBeforeWork);
    EXPECT_EQ(overlay.HasGenerated, 1);
    const auto at = graphics->Of(header).front();
    EXPECT_FLOAT_EQ(at.x, 512 - 100);  // centred on the screen by its handle
    EXPECT_FLOAT_EQ(at.y, 384 - 40);

    Logic(500);
    DrawFrame();
    EXPECT_EQ(calls, 1);
}

// Hide carries on from the strength reached, so nothing jumps on screen: after 50 of 100 ticks the
// header is at 0.5, and the fade-out needs just the 50 ticks that lead back to 0.
TEST_F(GenerateScreenTest, HideHalfwayFadesOutFromHalfStrengthInHalfTheTime) {
    overlay.Show();
    Logic(fadeTicks / 2);
    overlay.Hide();
    EXPECT_EQ(overlay.FadeIn->Active, 0);
    Frame f = DrawFrame();
    EXPECT_FLOAT_EQ(f.headerAlpha, 0.5f);
    EXPECT_NEAR(f.backdrop, 0.5f * std::sin(3.14159265f / 4), 1e-5);
    EXPECT_EQ(calls, 1) << "the fade-in has stopped, so the next frame generates";

    for (int i = 1; i < fadeTicks / 2; ++i) {
        ASSERT_EQ(overlay.Logic(), 0) << i;
        ASSERT_EQ(overlay.Active, 1) << i;
    }
    EXPECT_EQ(overlay.Logic(), 0);  // the tick on which it ends
    EXPECT_EQ(overlay.Active, 0);
    EXPECT_EQ(overlay.Logic(), 1);
    EXPECT_EQ(overlay.Draw(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(GenerateScreenTest, HideAfterAFinishedFadeInTakesTheWholeFadeOut) {
    overlay.Show();
    Logic(fadeTicks);
    DrawFrame();
    overlay.Hide();
    EXPECT_FLOAT_EQ(DrawFrame().headerAlpha, 1.0f - 0.0f);
    EXPECT_EQ(Logic(fadeTicks - 1), 0);
    EXPECT_EQ(overlay.Active, 1);
    Frame late = DrawFrame();
    // After 99 of 100 ticks one step of strength is left.
    EXPECT_FLOAT_EQ(late.headerAlpha, 1.0f / fadeTicks);
    EXPECT_EQ(Logic(1), 0);
    EXPECT_EQ(overlay.Active, 0);
}

// HasGenerated outlives Hide, so a caller who wants the work done again has to call Load before
// Show.
TEST_F(GenerateScreenTest, ASecondShowWithoutLoadDoesNotGenerateAgain) {
    overlay.Show();
    Logic(fadeTicks);
    DrawFrame();
    overlay.Hide();
    Logic(fadeTicks);
    ASSERT_EQ(overlay.Active, 0);

    overlay.Show();
    EXPECT_FLOAT_EQ(DrawFrame().headerAlpha, 0.0f);  // fades in again
    Logic(fadeTicks);
    DrawFrame();
    EXPECT_EQ(calls, 1);

    overlay.Load();
    overlay.Show();
    Logic(fadeTicks);
    DrawFrame();
    EXPECT_EQ(calls, 2);
}

TEST_F(GenerateScreenTest, ShowDuringTheFadeOutDoesNotCancelIt) {
    overlay.Show();
    Logic(fadeTicks);
    DrawFrame();
    overlay.Hide();
    Logic(10);
    overlay.Show();
    EXPECT_EQ(overlay.FadeOut->Active, 1);
    // 10 ticks before the second Show and 89 after it make 99. The next is the 100th and ends the
    // overlay, so Show neither restarted nor lengthened the fade-out.
    EXPECT_EQ(Logic(fadeTicks - 11), 0);
    EXPECT_EQ(overlay.Active, 1);
    EXPECT_EQ(Logic(1), 0);
    EXPECT_EQ(overlay.Active, 0);
}

TEST_F(GenerateScreenTest, PointerIsOnAfterGeneratingAndAsItWasAfterHide) {
    struct Case {
        int onAtShow;
        int afterHide;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        // Without this the second case would find the work already done and skip it.
        overlay.Load();
        if (c.onAtShow) {
            Game->Mouse->On();
        } else {
            Game->Mouse->Off();
        }
        overlay.Show();
        // Show stores the pointer's state, generating switches the pointer on, and Hide restores
        // the stored state at once, before the fade-out has run.
        EXPECT_EQ(overlay.MouseState, c.onAtShow);
        Logic(fadeTicks);
        DrawFrame();
        EXPECT_EQ(Game->Mouse->Active, 1) << c.onAtShow;
        overlay.Hide();
        EXPECT_EQ(Game->Mouse->Active, c.afterHide) << c.onAtShow;
        // Finishes the fade-out, because a Show during it would not cancel it for the next case.
        Logic(fadeTicks);
    }
}

TEST_F(GenerateScreenTest, WithoutACallbackThePointerStillComesOn) {
    overlay.GenerateFunction = nullptr;
    Game->Mouse->Off();
    overlay.Show();
    Logic(fadeTicks);
    DrawFrame();
    EXPECT_EQ(overlay.HasGenerated, 1);
    EXPECT_EQ(Game->Mouse->Active, 1);
}

TEST_F(GenerateScreenTest, MissingHeaderPictureIsFatalOnTheFirstFrame) {
    overlay.HeaderImage = u"nothing";
    // Show accepts the unknown name. The lookup happens in Draw, and it fails even though the
    // header would still be at alpha 0.
    overlay.Show();
    // Put back after the check so that the changed value does not outlast this test.
    const int old = ShowErrors;
    ShowErrors = 1;
    EXPECT_THROW(overlay.Draw(), plat::RuntimeError);
    ShowErrors = old;
}

}  // namespace
