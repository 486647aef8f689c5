// The program from its start to the title screen on a real display (Mesa on a private
// Xvfb): the loading frame advances the bar step by step and the title screen follows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/screen.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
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

// The real start-up on the display with a loading screen of the test's, up to the
// loading screen; the fixture's folders are the caller's.
void StartWith(const std::shared_ptr<QMLoadingScreen>& loading) {
    FreshProcessState();
    plat::InstallPlatform(plat::Backend::Real);
    // No sound device is needed to start, and the first-run page is only recorded.
    plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
    plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    plat::Platform().dataPrefix = kShare.string() + "/";
    CreateGlobals();
    LoadingScreen = loading;
    GameInits();
}

TEST(StartupOnADisplay, TheLoadingBarAdvancesItsStepsAndTheTitleScreenFollows) {
    StartupFolders folders;
    auto recording = std::make_shared<RecordingLoadingScreen>();
    StartWith(recording);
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

// The loading frames once their backdrop is one composed picture: pixel for pixel the
// frames the sky, the hills, the cloud band and the bar make when drawn one by one.
class ComparingLoadingScreen : public QMLoadingScreen {
public:
    int composedFrames = 0, differing = 0;
    int MoveBar() override {
        Progress();
        const bool composed = LoadScreen->HasComposedBackdrop();
        Draw();
        const plat::PixmapPtr frame = plat::GrabPixmap(0, 0, 1024, 768);
        if (composed) {
            ++composedFrames;
            const auto custom = CustomDrawFunction;
            CustomDrawFunction = [] {
                if (imgs->titleSky) imgs->titleSky->Draw(0, 0);
                if (imgs->titleHills) imgs->titleHills->Draw(0, 0);
                if (auto cloud = imdb->FindImage(u"comiccloud2")) cloud->Draw(0, 0);
                LoadingScreen->LoadingBar->Draw();
                return 0;
            };
            Draw();
            CustomDrawFunction = custom;
            const plat::PixmapPtr oneByOne = plat::GrabPixmap(0, 0, 1024, 768);
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x)
                    differing += frame->ReadPixel(x, y) != oneByOne->ReadPixel(x, y);
        }
        plat::Flip(1);
        return 0;
    }
};

TEST(StartupOnADisplay, LoadingFramesOverTheComposedBackdropAreTheFramesDrawnPictureByPicture) {
    StartupFolders folders;
    auto comparing = std::make_shared<ComparingLoadingScreen>();
    StartWith(comparing);
    Game->FixedRateLogic->Init();
    Game->MainLogicLoop();
    Game->ScreenDraw();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_GE(comparing->composedFrames, 20) << "the backdrop is composed early in the load";
    EXPECT_EQ(comparing->differing, 0);
    EXPECT_FALSE(LoadScreen->HasComposedBackdrop()) << "let go once the title shows";
    Shutdown(1);
    ForgetRun();
    plat::ShutdownPlatform();
}

}  // namespace
}  // namespace starttest
