// The level screen in the real program: start-up to the title with a new player, then
// a running game entered as the title enters one, stepped frame by frame on the fake
// clock under Xvfb, with the current screen read back before any flip.
#pragma once

#include <gtest/gtest.h>

#include "../startup/startup_fixture.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/widgets/menu.h"
#include "frontend/game_screen.h"
#include "frontend/standin_screens.h"
#include "frontend/tips_window.h"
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
    void TearDown() override {
        Shutdown(1);
        ForgetRun();
        gameGUI.reset();
        GameScreen.reset();
        TrophyRoomScreen.reset();
        CompetitionScreen.reset();
        currentProfile.reset();
        plat::ShutdownPlatform();
    }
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
    // Start-up, the name prompt answered, the intro skipped: the title with a player.
    void ToTitle() {
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        for (char16_t c : String(u"Ada"))
            plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
        Frames(5);
        Key(13);
        Frames(5);
        Key(13);
        Frames(5);
        ASSERT_TRUE(currentProfile && currentProfile->savedata);
    }
    // A running game entered as the title continues one inside a level under way: the
    // level start keeps the game's level and reopens no window.
    void EnterLevel(int gameType) {
        TSaveData& record = *currentProfile->savedata;
        record.gameType = gameType;
        if (!record.savegame) record.savegame = std::make_shared<TSaveGame>();
        record.savegame->GameProgress->ScreenListIndex = 4;
        record.savegame->GameProgress->CurrentChapter = 1;
        record.savegame->GameProgress->CurrentLevel = 2;
        record.savegame->GameProgress->hasShownLevelStartWindow = 1;
        // The tests give the level its orders; a level without any would be won at once.
        record.savegame->LevelProgress.reset();
        record.hasUnsavedGameplay = 1;
        gameplay->gameState = TGamePlay::GameStateSetNextScreen;
        gameplay->HasBeenSetToNextScreen = 0;
        gameplay->forcePlayMusic = 1;
        Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
        Game->DestinationTScreen = GameScreen;
        Frames(220);
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        ASSERT_EQ(Game->GameFade->Active, 0);
        // The pointer rests in a corner where it lights nothing.
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, 5, 5});
        Frame();
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
};

}  // namespace starttest
