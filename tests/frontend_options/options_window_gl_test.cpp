// The options pop-up on a real display (Mesa on a private Xvfb) over the generated
// pictures: the screen behind it darkened, the sliders' fill up to their values, and the
// credits page in place of the controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/screen.h"
#include "frontend/options_window.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/input/input.h"
#include "platform/system/system_services.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/startup/startup_fixture.h"

namespace {

// Runs the options window over a flat, light screen on a real display and judges it by the pixels
// read back. Tick drives the game's logic step, which reaches the window through the backdrop's
// Logic, while At and Pixels draw a fresh frame through its Draw without advancing time. Game and
// OptionsWindow are globals shared by all of these helpers. The X server is registered as a global
// test environment, so googletest starts it before the first test opens a window.
const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

// A plain light screen with the pop-up over it.
class BackdropScreen : public TScreen {
public:
    int Logic() override { return OptionsWindow->Logic(); }
    int Draw() override {
        // These values are the base of the darkening sums in the test, so a change here changes
        // the expected 60, 54 and 48.
        plat::SetClsColor(200, 180, 160);
        plat::Cls();
        return OptionsWindow->Draw();
    }
};

struct Rgb {
    int r, g, b;
};

// Draws a whole frame for one pixel. The grab has to come before Flip, as the back buffer's
// contents cannot be relied on after it.
Rgb At(int x, int y) {
    Game->ScreenDraw();
    const auto shot = plat::GrabPixmap(x, y, 1, 1);
    plat::Flip(0);
    const std::uint32_t p = shot->ReadPixel(0, 0);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

// Returns the rectangle row by row, so pixel (i, j) is entry j * w + i and two results of the same
// rectangle can be compared entry by entry. The mask drops the alpha byte.
std::vector<std::uint32_t> Pixels(int x, int y, int w, int h) {
    Game->ScreenDraw();
    const auto shot = plat::GrabPixmap(x, y, w, h);
    std::vector<std::uint32_t> out;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(shot->ReadPixel(i, j) & 0xffffffu);
    plat::Flip(0);
    return out;
}

void Tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The delta is set before each step, so a step counts as exactly one tick however long the
        // drawing took.
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
    }
}

TEST(OptionsWindowOnADisplay, DarkensTheScreenAndShowsItsControlsAndTheCreditsPage) {
    starttest::StartupFolders folders;
    starttest::FreshProcessState();
    plat::InstallPlatform(plat::Backend::Real);
    // Graphics and input stay real, but sound and system services are swapped for null ones before
    // the start-up code uses them.
    plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
    plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    plat::Platform().dataPrefix = starttest::kShare.string() + "/";
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    Game->MainLogicLoop();
    Game->ScreenDraw();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    // The start-up fade is ended first, because one still running could alter the measured
    // colours.
    Game->GameFade->Finish();
    Game->GameFade->GetDone();
    auto backdrop = std::make_shared<BackdropScreen>();
    Game->CurrentTScreen = backdrop;
    // Set before the window is shown, so that the slider stands at exactly half.
    Game->MusicSetVolume(50, 0);
    OptionsWindow = std::make_shared<TOptionsWindow>();
    OptionsWindow->Load();

    const Rgb before = At(20, 20);
    EXPECT_EQ(before.r, 200);
    OptionsWindow->Show(0);
    // The cast cuts off any fraction of a tick, and the extra tick makes up for it.
    Tick(static_cast<int>(Game->CalcAnimLength(TOptionsWindow::kFadeMs)) + 1);
    ASSERT_FLOAT_EQ(OptionsWindow->Fade, 1.0f);
    // Black at 0.7 over the backdrop.
    const Rgb dark = At(20, 20);
    // Black at 0.7 leaves 0.3 of the backdrop: 200, 180 and 160 become 60, 54 and 48.
    EXPECT_NEAR(dark.r, 60, 2);
    EXPECT_NEAR(dark.g, 54, 2);
    EXPECT_NEAR(dark.b, 48, 2);

    // The music slider at 50: its green fill on the left half, the brown track right.
    const QMSlider& music = *OptionsWindow->MusicSlider;
    const int midY = static_cast<int>(music.y) + music.h / 2;
    // One fifth and four fifths of the width lie well to either side of the handle at the middle.
    const Rgb fill = At(static_cast<int>(music.x) + music.w / 5, midY);
    const Rgb track = At(static_cast<int>(music.x) + music.w * 4 / 5, midY);
    // Only the order of the channels is compared, so shading in the pictures does not matter.
    EXPECT_GT(fill.g, fill.r) << fill.r << "," << fill.g << "," << fill.b;
    EXPECT_GT(track.r, track.g) << track.r << "," << track.g << "," << track.b;

    // The credits page replaces the controls.
    const int x = TOptionsWindow::kX + 20, y = TOptionsWindow::kY + 20;
    const int w = TOptionsWindow::kWidth - 40, h = 340;
    const auto mainPage = Pixels(x, y, w, h);
    const TButtonRef credits = OptionsWindow->Menu->FindButton(u"Credits");
    const int cx = static_cast<int>(credits->x) + credits->w / 2;
    const int cy = static_cast<int>(credits->y) + credits->h / 2;
    // The move comes first so that the button is under the pointer when the press arrives. All
    // three events are handled in the single tick that follows.
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, cx, cy});
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseDown, 1, cx, cy});
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseUp, 1, cx, cy});
    Tick(1);
    ASSERT_EQ(OptionsWindow->Page, TOptionsWindow::kCreditsPage);
    const auto creditsPage = Pixels(x, y, w, h);
    int changed = 0;
    for (size_t i = 0; i < mainPage.size(); ++i) changed += mainPage[i] != creditsPage[i];
    // At least a fiftieth, 2 %, of the area must differ, more than a stray pixel or two.
    EXPECT_GT(changed, w * h / 50);
    EXPECT_EQ(At(20, 20).r, dark.r) << "the darkening stays";

    // Closing fades the darkening out with the window, then nothing is drawn.
    OptionsWindow->Page = TOptionsWindow::kMainPage;
    OptionsWindow->Close();
    // Three ticks leave the fade part of the way, so the pixel lies between the dark value and
    // 200.
    Tick(3);
    const Rgb fading = At(20, 20);
    EXPECT_GT(fading.r, dark.r);
    EXPECT_LT(fading.r, 200);
    Tick(static_cast<int>(Game->CalcAnimLength(TOptionsWindow::kFadeMs)));
    EXPECT_EQ(OptionsWindow->Active, 0);
    EXPECT_EQ(At(20, 20).r, 200);

    // The loaded window and the backdrop are let go while the platform is still installed, as they
    // hold pictures that belong to it.
    OptionsWindow = std::make_shared<TOptionsWindow>();
    backdrop.reset();
    Shutdown(1);
    starttest::ForgetRun();
    plat::ShutdownPlatform();
}

}  // namespace
