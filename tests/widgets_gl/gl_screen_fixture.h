// Shared fixture of the widget screens in a real window: a private Xvfb with Mesa, the
// real display with null audio and system services and a fake clock, the generated
// pictures of the data folder, a per-test temporary folder standing in for the per-user
// one, and a screen whose logic and drawing are the test's. Input is pushed through the
// framework's event pump; the drawn frame is read back from the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/menu.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "tests/platform_gl/xvfb.h"

namespace gltest {

inline bwdtest::Xvfb& Server() {
    static bwdtest::Xvfb server;
    return server;
}

// The screen's clear colour, as read back.
constexpr std::uint32_t kBackground = 0x141e28u;

// A dark background, then its menu, whichever dialog is open and the test's drawing.
class WidgetScreen : public TScreen {
public:
    std::function<void()> logic;
    std::function<void()> draw;
    std::shared_ptr<TDialog> dialog;
    int Logic() override {
        if (logic) logic();
        return 0;
    }
    int Draw() override {
        plat::SetClsColor(20, 30, 40);
        plat::Cls();
        if (Menu) Menu->Draw(0, 0);
        if (dialog) dialog->Draw();
        if (draw) draw();
        return 0;
    }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server();
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        data = plat::FromUtf8(plat::Platform().dataPrefix);
        ASSERT_TRUE(std::filesystem::exists(plat::ToUtf8(data + u"data/menus/ok.png")))
            << "the generated content is missing";
        userDir = std::filesystem::temp_directory_path() /
                  ("bwd-widgets-gl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(userDir);

        ccGraphicalErrors = 0;
        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->JitterCorrection = 0;
        Game->FullScreen = 0;
        Game->GraphicsCreate();
        ASSERT_TRUE(plat::GraphicsOpen());
        Game->MenuPath = data + u"data/menus/";
        Game->ImagePath = data + u"data/graphics/";
        Game->SoundPath = data + u"data/sound/";
        Game->ProfilePath = plat::FromUtf8(userDir.string() + "/");
        Game->IgnoreFrameworkKeys = 1;
        Game->Mouse->Image = plat::CreateImage(16, 16);  // a clear pointer
        font = plat::LoadImageFont(data + u"fonts/DejaVuSans.ttf", 20);
        ASSERT_TRUE(font);
        screen = std::make_shared<WidgetScreen>();
        screen->Load();
        screen->Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
    }
    void TearDown() override {
        screen.reset();
        font.reset();
        Game.reset();
        plat::ShutdownPlatform();
        std::error_code ec;
        std::filesystem::remove_all(userDir, ec);
    }

    void Push(plat::EventId id, int eventData = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, eventData, x, y});
    }
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void Type(const String& text) {
        for (char16_t c : text) Push(plat::EventId::KeyChar, c);
    }
    void ClickAt(int x, int y) {
        Push(plat::EventId::MouseMove, 0, x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    void ClickButton(const TButtonRef& b) {
        ClickAt(static_cast<int>(b->x + b->offx) + b->w / 2,
                static_cast<int>(b->y + b->offy) + b->h / 2);
    }
    // One logic tick and one drawn frame.
    void Frame(const std::function<void()>& step) {
        screen->logic = step;
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
        screen->logic = nullptr;
        Game->ScreenDraw();
        plat::Flip(0);
    }
    // The rectangle's pixels, for comparing two frames.
    std::vector<std::uint32_t> Pixels(int x, int y, int w, int h) {
        // The frame just shown is drawn again so that the back buffer holds it.
        Game->ScreenDraw();
        auto shot = plat::GrabPixmap(x, y, w, h);
        std::vector<std::uint32_t> out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(shot->ReadPixel(i, j));
        plat::Flip(0);
        return out;
    }
    // How many pixels of the rectangle differ from the background.
    int Painted(int x, int y, int w, int h) {
        int n = 0;
        for (std::uint32_t p : Pixels(x, y, w, h)) n += (p & 0xffffffu) != kBackground ? 1 : 0;
        return n;
    }
    // A started dialog's box, drawn.
    int BoxPainted(const TDialog& d) { return Painted(d.x + 2, d.y + 2, d.w - 4, d.h - 4); }

    std::shared_ptr<WidgetScreen> screen;
    plat::FakeClock* clock = nullptr;
    plat::ImageFontPtr font;
    String data;
    // Stands in for the per-user folder (players, saved games).
    std::filesystem::path userDir;
};

}  // namespace gltest
