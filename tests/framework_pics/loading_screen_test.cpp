// The framework loading screen: set-up from the picture folder, steps, drawing and how
// it leaves.
#include <gtest/gtest.h>

#include "framework/fade.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/loading_screen.h"
#include "framework/pointer.h"
#include "pics_support.h"

namespace pics {
namespace {

// Stands in for the real button and counts the calls the screen passes on. The top starts at -1,
// so a missing CentreX call would show.
class FakeButton : public TClickHereButton {
public:
    int managed = 0, simulated = 0, drawn = 0, killed = 0, top = -1;
    int Load(const String&, const String&, const String&, const String&, int, int, int) override {
        return 0;
    }
    int CentreX(int t) override { return top = t; }
    int Manage() override { return ++managed; }
    int SimulateClick() override { return ++simulated; }
    int Draw() override { return ++drawn; }
    int Kill() override { return ++killed; }
};

class LoadingScreenTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        // The folder and the pictures must be in place before SpecialLoad, which finds its files
        // by name under ImagePath.
        Game->ImagePath = P("graphics/");
        WritePicture("graphics/bg.png", 1024, 768);
        WritePicture("graphics/bar.png", 400, 20);
        WritePicture("graphics/barempty.png", 400, 20);
        WritePicture("graphics/loading.png", 100, 30);
        screen = std::make_shared<TLoadingScreen>();
        screen->SpecialLoad(u"bg.png", u"bar.png", u"loading.png");
        // Steps are set after loading, since the step size needs the width of the bar picture: 400
        // / 4 = 100.
        screen->SetSteps(4);
        screen->Destination = std::make_shared<TScreen>();
    }
    std::shared_ptr<TLoadingScreen> screen;
};

TEST_F(LoadingScreenTest, SetsUpFromThePictureFolder) {
    EXPECT_EQ(screen->name, u"loading");
    EXPECT_TRUE(screen->Image);
    ASSERT_TRUE(screen->LoadingBar->Image);
    // The test passes only "bar.png"; the empty picture is found through a name built from it,
    // "barempty.png".
    EXPECT_TRUE(screen->LoadingBar->EmptyImage);
    EXPECT_FALSE(screen->LoadingBar->FinalImage);  // no "barfinal.png": no error
    EXPECT_EQ(screen->LoadingBar->w, 400);
    EXPECT_FLOAT_EQ(screen->LoadingBar->StepSize, 100);
    // Checks both coordinates at once: the text sits at 512, 384, the middle of the screen, and
    // its handle is centred too.
    EXPECT_EQ(screen->LoadingX * 1000 + screen->LoadingY, 512 * 1000 + 384);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(screen->LoadingTextImage), 50);
    EXPECT_TRUE(Game->LoadingScreen);  // the game object has its own

    Game->MusicName = u"title";
    Game->MusicRestart = 0;
    screen->SpecialLoad(u"bg.png", u"bar.png", u"loading.png");
    EXPECT_EQ(Game->MusicName, u"none");  // the current music is forgotten
    EXPECT_EQ(Game->MusicRestart, 1);

    // Unlike the optional final picture, the bar picture itself must exist, or loading stops with
    // the fatal error.
    EXPECT_EQ(FatalMessage([&] { screen->SpecialLoad(u"bg.png", u"nobar.png", u"loading.png"); }),
              u"Error loading bitmap " + P("graphics/nobar.png"));
}

TEST_F(LoadingScreenTest, StepsAndTheLastStepDropsInput) {
    // Mode 1 draws the bar from its pictures; the quad counts below depend on it.
    screen->LoadingBar->Mode = 1;
    for (int i = 0; i < 3; ++i) screen->Progress();
    EXPECT_EQ(screen->Finished, 0);
    screen->Draw();
    // Background, empty bar, fill three steps wide, the loading text.
    ASSERT_EQ(gfx->quads.size(), 4u);
    EXPECT_FLOAT_EQ(gfx->quads[2].width, 300);
    EXPECT_EQ(gfx->quads[3].frame, screen->LoadingTextImage->FrameAt(0));
    // A pending click gives the last step something to drop. Without the flush, a click made
    // during loading would reach the next screen.
    Game->Mouse->h1 = 1;
    Game->Mouse->CalcButtonTotals();
    screen->Progress();
    EXPECT_EQ(screen->Finished, 1);
    EXPECT_EQ(Game->Mouse->GetMh(0), 0);
    gfx->quads.clear();
    screen->Draw();
    EXPECT_EQ(gfx->quads.size(), 3u);  // finished: no loading text
}

TEST_F(LoadingScreenTest, LeavesAtOnceWithoutAButton) {
    // No step has been made, yet the screen starts to leave: without a button, Logic does not wait
    // for the bar to finish.
    screen->Logic();
    EXPECT_NE(Game->GameFade->Active, 0);
    EXPECT_EQ(Game->DestinationTScreen, screen->Destination);
}

TEST_F(LoadingScreenTest, ButtonWaitsForAClickOrEscape) {
    auto button = std::make_shared<FakeButton>();
    // The maker is static and its lambda refers to a local variable. It is cleared straight after
    // use, or a later test could call it when that variable is gone.
    TLoadingScreen::ButtonMaker = [&] { return button; };
    screen->SetClickHereButton(u"go", u"goover", u"", u"", 600);
    TLoadingScreen::ButtonMaker = nullptr;
    EXPECT_EQ(button->top, 600);
    EXPECT_EQ(button->OKButton, 1);
    screen->Start();
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);  // Escape stays with the framework
    // The fake's Manage returns 1 here, and the screen still stays: that result alone is not taken
    // as a click.
    screen->Logic();
    EXPECT_EQ(Game->GameFade->Active, 0);
    EXPECT_EQ(button->managed, 1);

    screen->EscapeCloses = 0;
    // Start is what passes EscapeCloses on to the game, so it has to run again after the change.
    screen->Start();
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    // 27 is the key code of Escape.
    Keys[27] = 1;
    screen->Logic();
    EXPECT_EQ(button->simulated, 1);  // Escape counts as a click and shows one
    EXPECT_NE(Game->GameFade->Active, 0);

    for (int i = 0; i < 4; ++i) screen->Progress();
    gfx->quads.clear();
    screen->Draw();
    EXPECT_EQ(button->drawn, 1);
    // Mode is not set to 1 in this test, unlike the one on steps, so the finished bar adds no
    // quads of its own.
    EXPECT_EQ(gfx->quads.size(), 1u);  // the background; the bar has no final picture
    // Kill is passed on to the button and lets go of the bar. The test's own pointer keeps the
    // button alive, so its count can still be read.
    screen->Kill();
    EXPECT_EQ(button->killed, 1);
    EXPECT_FALSE(screen->LoadingBar);
}

}  // namespace
}  // namespace pics
