// A minimised or hidden window on real OpenGL: its frames are neither drawn nor
// swapped, and each flip still sleeps a refresh so the loop does not spin. Hiding is
// SDL's own (the window unmapped); minimising is the event a window manager would
// send, since none runs under the private Xvfb. Swaps are counted by standing in for
// SDL's swap in this program and passing each one on.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "tests/platform_gl/xvfb.h"

namespace {
int swaps = 0;
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    ++swaps;
    if (real) real(window);
}

namespace plat {
namespace {

// The program's private X server is registered once, in draw_test.cpp.

class HiddenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPlatform(Backend::Null);
        Platform().graphics = CreateGraphics(Backend::Real);
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 60)) << SDL_GetError();
        window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        SDL_FlushEvent(SDL_WINDOWEVENT);
        ShutdownPlatform();
    }
    void Send(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        e.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    }
    // A frame as the loop draws one: cleared in a colour, a rectangle, the flip.
    static void Frame(int r, int g, int b) {
        SetClsColor(r, g, b);
        Cls();
        SetColor(255, 255, 255);
        DrawRect(100, 100, 50, 50);
        Flip(0);
    }
    static std::uint32_t Pixel(int x, int y) {
        return GrabPixmap(0, 0, 1024, 768)->ReadPixel(x, y) & 0xffffffu;
    }
    // Flips of unsynchronised frames, and how long they took.
    static double SecondsFor(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Frame(0, 0, 255);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SDL_Window* window = nullptr;
};

TEST_F(HiddenWindow, HiddenOrMinimisedFramesAreNotDrawnOrSwappedAndEachSleepsARefresh) {
    using Hide = std::function<void()>;
    const std::pair<const char*, std::pair<Hide, Hide>> ways[] = {
        {"hidden", {[&] { SDL_HideWindow(window); }, [&] { SDL_ShowWindow(window); }}},
        {"minimised",
         {[&] { Send(SDL_WINDOWEVENT_MINIMIZED); }, [&] { Send(SDL_WINDOWEVENT_RESTORED); }}},
    };
    for (const auto& [what, hideShow] : ways) {
        SCOPED_TRACE(what);
        // Shown: drawn and swapped.
        const int before = swaps;
        Frame(0, 255, 0);
        EXPECT_EQ(swaps, before + 1);
        SetClsColor(0, 255, 0);
        Cls();
        ASSERT_EQ(Pixel(500, 500), 0x00ff00u);

        EXPECT_TRUE(FrameShown());
        hideShow.first();
        Flip(0);  // the flip that finds the window gone: no swap
        EXPECT_FALSE(FrameShown());
        Frame(255, 0, 0);
        EXPECT_EQ(Pixel(500, 500), 0x00ff00u) << "the clear was not drawn";
        EXPECT_EQ(Pixel(120, 120), 0x00ff00u) << "nor the rectangle";
        // Twenty flips without sync, each a refresh after the one before (60 Hz: the
        // display reports none under Xvfb), where a shown window would not wait. The
        // schedule may start up to a refresh in the past, hence two refreshes' slack.
        EXPECT_GE(SecondsFor(20), 18 * 0.016667 * 0.95);
        EXPECT_EQ(swaps, before + 1) << "nothing swapped while hidden";

        hideShow.second();
        Frame(0, 0, 0);  // the flip that finds it back: swapped, the next frame drawn
        EXPECT_EQ(swaps, before + 2);
        EXPECT_TRUE(FrameShown());
        SetClsColor(0, 0, 255);
        Cls();
        EXPECT_EQ(Pixel(500, 500), 0x0000ffu);
    }
}

}  // namespace
}  // namespace plat
