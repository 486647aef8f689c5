// The program from its start to the title screen on a real display (Mesa on a private
// Xvfb): the loading frame advances the bar step by step and the title screen follows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/screen.h"
#include "platform/audio/audio.h"
#include "platform/system/system_services.h"
#include "startup_fixture.h"
#include "tests/platform_gl/xvfb.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

// Records the bar after every step.
class RecordingLoadingScreen : public QMLoadingScreen {
public:
    std::vector<float> positions;
    int MoveBar() override {
        QMLoadingScreen::MoveBar();
        positions.push_back(LoadingBar->Position);
        return 0;
    }
};

TEST(StartupOnADisplay, TheLoadingBarAdvancesItsStepsAndTheTitleScreenFollows) {
    StartupFolders folders;
    FreshProcessState();
    plat::InstallPlatform(plat::Backend::Real);
    // No sound device is needed to start, and the first-run page is only recorded.
    plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
    plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    plat::Platform().dataPrefix = kShare.string() + "/";
    CreateGlobals();
    auto recording = std::make_shared<RecordingLoadingScreen>();
    LoadingScreen = recording;
    GameInits();
    ASSERT_EQ(Game->CurrentTScreen, LoadScreen);

    Game->FixedRateLogic->Init();
    int frames = 0;
    while (Game->CurrentTScreen != TitleScreen && frames < 3) {
        Game->MainLogicLoop();
        Game->ScreenDraw();
        ++frames;
    }
    EXPECT_EQ(frames, 1);  // the whole load is the first frame
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    ASSERT_EQ(recording->positions.size(), 46u);
    const float width = static_cast<float>(recording->LoadingBar->w);
    for (size_t i = 1; i < recording->positions.size(); ++i) {
        EXPECT_GT(recording->positions[i], recording->positions[i - 1]) << i;
    }
    EXPECT_FLOAT_EQ(recording->positions[44], width);
    EXPECT_EQ(Game->GameFade->Active, 0);
    // The title screen keeps drawing and running.
    Game->MainLogicLoop();
    Game->ScreenDraw();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    Shutdown(1);
    ForgetRun();
    plat::ShutdownPlatform();
}

}  // namespace
}  // namespace starttest
