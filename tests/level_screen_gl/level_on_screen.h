// The level screen in the real program: start-up to the title with a new player, then
// a new game begun from the title's New game, stepped frame by frame on the fake
// clock under Xvfb, with the current screen read back before any flip.
#pragma once

#include <gtest/gtest.h>

#include "../startup/startup_fixture.h"
#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/widgets/menu.h"
#include "frontend/game_screen.h"
#include "frontend/tips_window.h"
#include "frontend/title_screen.h"
#include "frontend/trophy_room.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"
#include "tests/support/wave_audio.h"

namespace starttest {

class LevelOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        // OpenAL Soft mixes into a wave file of the test's own.
        bwdtest::UseWaveFileAudio(folders.Root());
        fs::create_directories(folders.Root() / "home" / "Papers");
        std::ofstream(folders.Root() / "home" / "user-dirs.dirs")
            << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
        clock->SetLocalNow({2026, 3, 5, 9, 7, 3});
    }
    void TearDown() override { EndProgram(); }
    void Frame() {
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Key(int code) {
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyDown, code, 0, 0});
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyUp, code, 0, 0});
    }
    void ClickOn(const TMenuRef& menu, const char16_t* name) {
        TButtonRef b = menu->FindButton(name);
        ASSERT_TRUE(b);
        const int x = static_cast<int>(b->x) + 4, y = static_cast<int>(b->y) + 4;
        auto& in = *plat::Platform().input;
        in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
    }
    // The current screen drawn and read back before any flip: no pointer, no fade.
    plat::PixmapPtr Shot() {
        Game->CurrentTScreen->Draw();
        return plat::GrabPixmap(0, 0, 1024, 768);
    }
    // Start-up up to the title's name prompt.
    void StartUp() {
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    }
    // Start-up, the name prompt answered, the intro skipped: the title with a player.
    void ToTitle() {
        StartUp();
        if (HasFatalFailure()) return;
        for (char16_t c : String(u"Ada"))
            plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
        Frames(5);
        Key(13);
        Frames(5);
        Key(13);
        Frames(5);
        ASSERT_TRUE(currentProfile && currentProfile->savedata);
    }
    // A new game of the mode begun from the title's New game, through the campaign's
    // first comic (skipped) and chapter map (continued) onto its first level (free mode:
    // straight onto its farm), with the level screen playing, no window open and no
    // tutorial step.
    void EnterLevel(int gameType) {
        ReachLevel(gameType);
        if (HasFatalFailure()) return;
        // The first level's tutorial steps would hold back these tests' clicks and draw
        // over what they look at: put aside, as on a level past the tutorial.
        if (Tutorial) Tutorial->Init(0);
        // Where the level's start window shows (not on the tutorial's first level), its
        // button starts the level once it has landed.
        if (gameplay->farmplay->dizeState == TFarmplay::dizeStateBeforeLevel) {
            Frames(300);
            Key(13);
            ASSERT_TRUE(FramesUntil(
                [] { return gameplay->farmplay->dizeState == TFarmplay::dizeStatePlaying; }, 300));
        }
        SkipTutorial();
        if (HasFatalFailure()) return;
        // The pointer rests in a corner where it lights nothing (the system cursor, its
        // source on the real display, too).
        plat::MoveMouse(5, 5);
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, 5, 5});
        Frame();
    }
    // A player who knows the game skips a running tutorial with its button: the
    // closing step lets every click through and ends two seconds later.
    void SkipTutorial() {
        if (!Tutorial || !Tutorial->Active || !Tutorial->SkipButton) return;
        const TButtonRef b = Tutorial->SkipButton;
        const int x = static_cast<int>(b->x) + b->w / 2, y = static_cast<int>(b->y) + b->h / 2;
        auto& in = *plat::Platform().input;
        in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
        Frames(3);
        ASSERT_EQ(Tutorial->CurrentMessageIndex, 43);
        Ticks(450);
        ASSERT_EQ(Tutorial->Active, 0);
    }
    // The title's New game, then the mode's button in the mode chooser.
    void NewGameOnTheTitle(int gameType) {
        ASSERT_TRUE(FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
        ClickOn(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"play");
        ASSERT_TRUE(FramesUntil(
            [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; },
            400));
        const TButtonRef modes[] = {TitleScreen->btnRelaxed, TitleScreen->btnNormal,
                                    TitleScreen->btnExpert, TitleScreen->btnFreemode,
                                    TitleScreen->btnExtra};
        ClickButton(modes[gameType]);
    }
    // EnterLevel up to the first frame of the level screen playing with its fade-in
    // over, the start window (if the level has one) just opening.
    void ReachLevel(int gameType) {
        TSaveData& record = *currentProfile->savedata;
        if (gameType == 3) record.unlockedFreeMode = 1;
        if (gameType == 2) record.unlockedExpertMode = 1;
        if (gameType == 4) record.unlockedExtraMode = 1;
        NewGameOnTheTitle(gameType);
        if (HasFatalFailure()) return;
        ASSERT_EQ(record.gameType, gameType);
        ASSERT_EQ(Game->DestinationTScreen, GameScreen);
        if (gameType != 3) {
            ThroughComic();
            ThroughMap();
        }
        ASSERT_TRUE(FramesUntil(
            [] {
                return Game->CurrentTScreen == GameScreen && Game->GameFade->Active == 0 &&
                       gameplay->gameState == TGamePlay::GameStatePlaying;
            },
            400));
    }
    // Logic only, ten ticks a call (the loop's 50 ms clamp).
    void Ticks(int n) {
        for (int i = 0; i < n; i += 10) {
            clock->Advance(50);
            Game->MainLogicLoop();
        }
    }
    // The level's file data and its progress: 300 s, $1,500 and the given customers,
    // each owing some milk and, every other one, a big pie.
    void SetLevel(int customers) {
        auto data = std::make_shared<TLevelData>();
        data->TimeLimit = 300;
        data->PaymentScore = 1500;
        data->DescriptionText = u"Fresh milk for the village,\nand pies for the fair.";
        auto progress = std::make_shared<TLevelProgress>();
        for (int n = 1; n <= customers; ++n) {
            auto c = std::make_shared<TCustomer>();
            c->CharacterImage = (n - 1) % 13 + 1;
            auto milk = std::make_shared<TCustomerProduct>();
            milk->ContentType = 8;
            milk->Count = n;
            c->ProductList->AddLast(milk);
            if (n % 2 == 0) {
                auto pie = std::make_shared<TCustomerProduct>();
                pie->ContentType = 111;
                pie->Count = 1;
                c->ProductList->AddLast(pie);
            }
            data->CustomerList->AddLast(c);
            progress->CustomerLeft->AddLast(c);
        }
        TSaveGame& running = *currentProfile->savedata->savegame;
        running.LevelData = data;
        running.LevelProgress = progress;
    }
    // Frames until the condition holds, at most n.
    bool FramesUntil(const std::function<bool()>& done, int n) {
        for (int i = 0; i < n && !done(); ++i) Frame();
        return done();
    }
    void ClickAt(int x, int y) {
        auto& in = *plat::Platform().input;
        plat::MoveMouse(x, y);
        in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
        Frame();
        in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
        Frames(2);
    }
    void ClickButton(const TButtonRef& b) {
        ASSERT_TRUE(b);
        ClickAt(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
    }
    // The comic of a campaign entry shown, and skipped with its button.
    void ThroughComic() {
        ASSERT_TRUE(FramesUntil([&] { return Game->CurrentTScreen == ComicStripScreen; }, 400));
        ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
        ClickButton(ComicStripScreen->btnSkip);
        Frame();
    }
    // The chapter map shown, and continued: its zoom runs until the level screen is back.
    void ThroughMap() {
        ASSERT_TRUE(FramesUntil([&] { return Game->CurrentTScreen == MapScreen; }, 400));
        ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
        ClickButton(MapScreen->btnContinue);
        ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == GameScreen; }, 600));
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
};

}  // namespace starttest
