// Two screens swap with fades in a real window, and its close button ends the program
// through the exit fade and the normal shutdown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/program.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "tests/framework_loop/loop_fixture.h"
#include "tests/platform_gl/xvfb.h"

namespace {

using looptest::TestScreen;

bwdtest::Xvfb& Server() {
    static bwdtest::Xvfb server;
    return server;
}

void PushKey(SDL_Keycode sym, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.windowID = plat::Platform().graphics->NativeWindowId();
        ev.key.keysym.sym = sym;
        ev.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
    }
}

void PushCloseButton() {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_CLOSE;
    ev.window.windowID = plat::Platform().graphics->NativeWindowId();
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

TEST(FrameLoop, ScreensSwapWithFadesAndTheCloseButtonEnds) {
    Server();
    plat::InstallPlatform(plat::Backend::Real);
    plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
    plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
    plat::FakeClock& clock = plat::InstallFakeClock(1000);

    auto a = std::make_shared<TestScreen>(u"a");
    auto b = std::make_shared<TestScreen>(u"b");
    a->other = b;
    b->other = a;
    // The two screens lead to each other: the cycle is broken when the test ends.
    struct Unlink {
        std::shared_ptr<TestScreen>& screen;
        ~Unlink() { screen->other.reset(); }
    } unlink{a};
    std::vector<int> shutdowns;
    bool escaped = false, closed = false, drawnOpen = false;
    int frames = 0;

    ProgramHooks hooks;
    hooks.gameInits = [&] {
        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->JitterCorrection = 0;
        Game->FullScreen = 0;
        Game->FadeMouse = 1;
        ccGraphicalErrors = 0;
        Game->GraphicsCreate();
        Game->Mouse->Image = plat::CreateImage(16, 16);
        a->Load();
        a->Start();
    };
    hooks.debugStuff = [&] {
        ASSERT_LT(++frames, 2000) << "the program did not end";
        clock.Advance(17);  // with the 3 ms after each flip: 4 ticks a frame
        drawnOpen = drawnOpen || plat::GraphicsOpen();
        if (!escaped && a->fadeIns == 1) {
            PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            escaped = true;
        }
        if (!closed && b->fadeIns == 1) {
            PushCloseButton();
            closed = true;
        }
    };
    hooks.shutdown = [&](int save) {
        shutdowns.push_back(save);
        MinimalShutdown(save);
    };

    EXPECT_EQ(RunProgram(hooks), 0);
    EXPECT_TRUE(drawnOpen);
    EXPECT_EQ(shutdowns, std::vector<int>{1});
    EXPECT_EQ(a->fadeOuts, 1);
    EXPECT_EQ(a->kills, 1);
    EXPECT_EQ(b->loads, 1);
    EXPECT_EQ(b->fadeIns, 1);
    EXPECT_EQ(b->fadeOuts, 1);  // the exit fade
    // Four fades of 100 ticks at four ticks a frame, and a few frames between them.
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 140);
    plat::ShutdownPlatform();
}

}  // namespace
