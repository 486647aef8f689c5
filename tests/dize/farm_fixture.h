// Shared set-up of the farm tests: the null platform on a fake clock with whole ticks,
// a game object for the timers, a play shell whose windows do what the level windows,
// the shop and the spell book promise the farm (and record it), an in-level interface
// that counts tool-bar redraws, an empty picture database, and a log that recording
// parts of the farm write to.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/state.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "studio/image_db.h"
#include "tests/support/heroine_pictures.h"

namespace farmtest {

using Log = std::vector<std::string>;

// A window that records its calls and, on Show and Hide, writes the controller's mode
// as the real window does.
class TestWindow : public TPlayWindow {
public:
    TestWindow(Log& log, std::string name, int showState, int hideState)
        : log_(log), name_(std::move(name)), showState_(showState), hideState_(hideState) {}
    int Show() override {
        log_.push_back(name_ + ".Show");
        active = 1;
        if (auto farm = TPlayShell::Farm(); farm && showState_ >= 0) farm->dizeState = showState_;
        return 0;
    }
    int Hide() override {
        log_.push_back(name_ + ".Hide");
        active = 0;
        if (auto farm = TPlayShell::Farm(); farm && hideState_ >= 0) farm->dizeState = hideState_;
        if (states) states->hasJustMadeSelection = 1;
        return 0;
    }
    int Logic() override {
        log_.push_back(name_ + ".Logic");
        return 0;
    }
    int Draw() override {
        log_.push_back(name_ + ".Draw");
        return 0;
    }
    int Active() override { return active; }
    int active = 0;

private:
    Log& log_;
    std::string name_;
    int showState_, hideState_;
};

class TestShell : public TPlayShell {
public:
    explicit TestShell(Log& log)
        : shop(log, "shop", 2, 0),
          book(log, "spellbook", -1, -1),
          start(log, "roundstart", 3, 0),
          end(log, "roundend", 6, 0),
          failed(log, "roundfailed", 7, 0),
          customers(log, "customers", 9, 0) {}
    std::shared_ptr<TFarmplay> Farmplay() override { return farm; }
    std::shared_ptr<TEffectHandler> EffectHandler() override { return effects; }
    String GetCurrentLevelNo() override { return levelNo; }
    TPlayWindow* GetWindow(Window which) override {
        switch (which) {
            case Window::Shop:
                return &shop;
            case Window::Spellbook:
                return &book;
            case Window::RoundStart:
                return &start;
            case Window::RoundEnd:
                return &end;
            case Window::RoundFailed:
                return &failed;
            case Window::CustomerList:
                return &customers;
        }
        return nullptr;
    }
    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<TEffectHandler> effects;
    String levelNo;
    TestWindow shop, book, start, end, failed, customers;
};

class TestInterface : public TGameInterface {
public:
    TMenuRef MainMenu() override {
        ++toolBarRedraws;
        return nullptr;
    }
    TButtonRef CropsButton() override { return nullptr; }
    int ShowCropsMenu() override { return 0; }
    int PauseMenuActive() override { return pause; }
    int TakeTheScreenshot() override { return 0; }
    int CreateComboParticle(float, float, int) override { return 0; }
    int toolBarRedraws = 0;
    int pause = 0;
};

// A picture of w x h pixels, all of one colour (0xAARRGGBB).
inline plat::ImagePtr Picture(int w, int h, std::uint32_t argb = 0xFF808080u) {
    auto pixmap = plat::CreatePixmap(w, h);
    pixmap->ClearPixels(argb);
    return plat::LoadImage(pixmap, 0);
}

class FarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        // No pointer pictures to load here.
        Game->Mouse.reset();
        Delta = 1.0f;
        states = std::make_shared<TState>();
        kmouse = std::make_shared<QMMouse>();
        imdb = plat::New<QMImageDB>();
        bwdtest::RegisterHeroinePictures(*imdb);
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return progress.get(); };
        TGameProgress::CurrentGameType = [this] { return gameType; };
        shell = std::make_shared<TestShell>(log);
        TPlayShell::Current = shell;
        gui = std::make_shared<TestInterface>();
        TGameInterface::Current = gui;
        isLoadingOldGame = 0;
    }
    void TearDown() override {
        if (shell) shell->farm.reset();
        TPlayShell::Current.reset();
        TGameInterface::Current.reset();
        TGameProgress::Current = nullptr;
        TGameProgress::CurrentGameType = nullptr;
        isLoadingOldGame = 0;
        imdb.reset();
        states.reset();
        kmouse = std::make_shared<QMMouse>();
        Game.reset();
        plat::ShutdownPlatform();
    }

    // Makes the controller the shell's one.
    template <typename T = TFarmplay>
    std::shared_ptr<T> Install(std::shared_ptr<T> farm = std::make_shared<T>()) {
        shell->farm = farm;
        return farm;
    }
    // Registers a picture under the name, centred on its handle.
    QMImageRef Register(const std::string& name, int w, int h, std::uint32_t argb = 0xFF808080u) {
        return imdb->AddAndLoadFromTImage(Picture(w, h, argb), plat::FromUtf8(name), 0, 1);
    }
    std::vector<String> ConsoleLines() const {
        auto* rec = plat::RecordedSystem();
        return rec ? rec->Lines() : std::vector<String>{};
    }

    plat::FakeClock* clock = nullptr;
    Log log;
    TGameProgressRef progress;
    int gameType = 1;
    std::shared_ptr<TestShell> shell;
    std::shared_ptr<TestInterface> gui;
};

}  // namespace farmtest
