// The loading screen over the generated picture folder: its bar pictures and steps.
#include <gtest/gtest.h>

#include <string>

#include "framework/errors.h"
#include "framework/game.h"
#include "generated_data.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "studio/loading_screen.h"

namespace {

// Loads the bar's pictures through SpecialLoad, then moves the bar step by step and watches its
// position, its finish and the custom draw hook. The generated data must be installed before a
// screen is made, and the screen is dropped before the game and platform go.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        starttest::InstallGeneratedData();
        screen = std::make_shared<QMLoadingScreen>();
    }
    void TearDown() override {
        screen.reset();
        starttest::ForgetGeneratedData();
    }
    std::shared_ptr<QMLoadingScreen> screen;
};

TEST_F(LoadingScreenTest, TheBarFindsItsEmptyAndFinalPicturesAndFinishesAtItsLastStep) {
    screen->SpecialLoad(u"", u"loadingbar.png", u"");
    EXPECT_EQ(screen->name, u"loading");
    auto& bar = *screen->LoadingBar;
    ASSERT_TRUE(bar.Image);
    EXPECT_TRUE(bar.EmptyImage);
    EXPECT_TRUE(bar.FinalImage);
    // The argument becomes the bar's y, 384 + 200 = 584, while x is centred in a width of 1024.
    bar.Centre(384 + 200);
    bar.Mode = 1;
    screen->SetSteps(45);
    int hookCalls = 0;
    screen->CustomDrawFunction = [&] { return ++hookCalls, 0; };
    float last = -1;
    // Goes one step past the 45 set above: Finished turns 1 at step 45 and stays so at 46, while
    // CurrentStep counts on and the hook is still called. Position may stand still but must not
    // fall back.
    for (int step = 1; step <= 46; ++step) {
        screen->MoveBar();
        EXPECT_GE(bar.Position, last);
        last = bar.Position;
        EXPECT_EQ(screen->Finished, step >= 45 ? 1 : 0) << step;
    }
    EXPECT_EQ(bar.CurrentStep, 46);
    EXPECT_EQ(hookCalls, 46);
    EXPECT_EQ(bar.y, 584);
    EXPECT_EQ(bar.x, (1024 - bar.w) / 2);
}

TEST_F(LoadingScreenTest, AMissingBarPictureIsFatal) {
    EXPECT_THROW(screen->SpecialLoad(u"", u"nosuchbar.png", u""), plat::RuntimeError);
}

}  // namespace
