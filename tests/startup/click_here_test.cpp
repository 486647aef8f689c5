// The framework loading screen's click-here button as the program sets it up: a real
// interface button from the picture folder, which the screen waits for and leaves on.
#include <gtest/gtest.h>

#include "framework/fade.h"
#include "framework/input_layer.h"
#include "framework/loading_screen.h"
#include "framework/logic_clock.h"
#include "framework/widgets/loading_screen_button.h"
#include "platform/input/input.h"
#include "startup_fixture.h"

namespace starttest {
namespace {

// Runs a finished loading screen on the null back ends and checks that it stays up until its
// button is clicked. SetUp goes through the real start-up, uses up the bar's steps and ends the
// fade, so a test begins with a screen that waits for the player alone. Tests then queue input
// with Push, run one logic pass with Tick and ask Leaving whether the way to the destination has
// begun.
class ClickHereTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        // The prefix is a field of the installed platform, so it is set after the install, and
        // before GameInits, which reads the data folder.
        plat::Platform().dataPrefix = kShare.string() + "/";
        CreateGlobals();
        GameInits();
        screen = Game->LoadingScreen;
        screen->SpecialLoad(u"loadingbar.png", u"loadingbar.png", u"loadingbar.png");
        // Two steps are matched by the two Progress calls below: the second brings the bar to 2 of
        // 2, and Finished becomes 1.
        screen->SetSteps(2);
        screen->Destination = std::make_shared<TScreen>();
        screen->SetClickHereButton(u"next2", u"next2mo", u"", u"", 600);
        screen->Progress();
        screen->Progress();
        // Leaving reads GameFade->Active, so a fade left from the start-up must be over before a
        // test looks at it.
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
        screen->Start();
    }
    void TearDown() override {
        // The fixture holds its own reference; unless it is dropped here, the screen would outlive
        // both ForgetRun and the platform.
        screen.reset();
        ForgetRun();
        plat::ShutdownPlatform();
    }
    void Push(plat::EventId id, int data = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    void Tick() {
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
    }
    TButton& Button() {
        auto* made = dynamic_cast<TLoadingScreenButton*>(screen->ClickHereButton.get());
        EXPECT_NE(made, nullptr);
        return *made->Button;
    }
    bool Leaving() const {
        // Both halves count: a fade alone could lead elsewhere. CurrentTScreen is not asked, as
        // the fade comes before the change of screen.
        return Game->GameFade->Active != 0 && Game->DestinationTScreen == screen->Destination;
    }
    StartupFolders folders;
    std::shared_ptr<TLoadingScreen> screen;
};

TEST_F(ClickHereTest, TheButtonIsARealOneCentredAtItsHeightAndWaits) {
    ASSERT_TRUE(screen->ClickHereButton);
    TButton& button = Button();
    ASSERT_TRUE(button.image);
    ASSERT_TRUE(button.ImageMouseOver);
    const int width = plat::ImageWidth(button.image->image);
    // The division is on integers: a picture 301 wide gives 723 / 2 = 361, not 361.5.
    EXPECT_EQ(button.x, static_cast<float>((1024 - width) / 2));
    EXPECT_EQ(button.y, 600.0f);
    EXPECT_EQ(screen->ClickHereButton->OKButton, 1);
    EXPECT_EQ(screen->Finished, 1);
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(Game->CurrentTScreen, screen);
    EXPECT_FALSE(Leaving()) << "the finished screen waits for the player";
}

TEST_F(ClickHereTest, AClickOnTheButtonLeaves) {
    TButton& button = Button();
    const int x = static_cast<int>(button.x) + 5, y = static_cast<int>(button.y) + 5;
    // The move gets a tick of its own, to show that hovering sets MouseOver but does not leave.
    Push(plat::EventId::MouseMove, 0, x, y);
    Tick();
    EXPECT_FALSE(Leaving());
    EXPECT_EQ(button.MouseOver, 1);
    Push(plat::EventId::MouseDown, 1, x, y);
    // Press and release arrive within one tick and must still make a click.
    Push(plat::EventId::MouseUp, 1, x, y);
    Tick();
    EXPECT_EQ(screen->ClickHereButton->Clicked, 1);
    EXPECT_TRUE(Leaving());
}

TEST_F(ClickHereTest, EnterClicksTheButtonWhereverThePointerIs) {
    // The pointer is parked near the top left corner, far above the button's 600, so the click can
    // come from the key alone.
    Push(plat::EventId::MouseMove, 0, 5, 5);
    Tick();
    Push(plat::EventId::KeyDown, KEY_ENTER);
    Push(plat::EventId::KeyUp, KEY_ENTER);
    Tick();
    EXPECT_EQ(Button().Clicked, 1);
    EXPECT_TRUE(Leaving());
}

}  // namespace
}  // namespace starttest
