// Shared fixture: the null platform with a fake clock and the recording system
// services, a working folder and home of its own, and a framework game object with
// two small screens that fade in when they start and swap with Escape.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/drawing.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/program.h"
#include "framework/screen.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "tests/support/temp_home.h"

namespace looptest {

class TestScreen : public TScreen {
public:
    explicit TestScreen(const char16_t* screenName) { name = screenName; }
    int loads = 0, starts = 0, kills = 0, logic = 0, fadeIns = 0, fadeOuts = 0;
    int lastClicks = 0;              // presses the screen's logic saw in its last tick
    std::shared_ptr<TScreen> other;  // where Escape leads

    int Load() override {
        ++loads;
        return 0;
    }
    int Start() override {
        ++starts;
        TScreen::Start();
        Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
        return 0;
    }
    int Kill() override {
        ++kills;
        return TScreen::Kill();
    }
    int Logic() override {
        ++logic;
        lastClicks = Game->Mouse->GetMh(1);
        return TScreen::Logic();
    }
    int PostFadeIn() override {
        ++fadeIns;
        return 0;
    }
    int PostFadeOut() override {
        ++fadeOuts;
        return 0;
    }
    int SetEscDestination() override {
        if (!other) return TScreen::SetEscDestination();
        Game->DestinationTScreen = other;
        return 0;
    }
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.emplace("bwd-loop-", bwdtest::HomeLayout{}, true);
        dir_ = home_->path();

        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        system = plat::RecordedSystem();
        ASSERT_NE(system, nullptr);
        ResetInputTables();
        ForgetProgramRun();
        ccGraphicalErrors = 0;
        ccErrorPath.clear();
        DebugInt = 0;
        FADE_SPEED = 500;

        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->JitterCorrection = 0;
        Game->FullScreen = 0;
        Game->GraphicsCreate();
        a = std::make_shared<TestScreen>(u"a");
        b = std::make_shared<TestScreen>(u"b");
        a->other = b;
        b->other = a;
    }
    void TearDown() override {
        a->other.reset();  // the two screens lead to each other
        b->other.reset();
        a.reset();
        b.reset();
        Game.reset();
        plat::ShutdownPlatform();
        home_.reset();
    }

    // A looping music cued and playing, so that pause and focus have one to switch.
    void CueMusic() {
        Game->MusicChannel = plat::AllocChannel();
        Game->MusicSet(std::make_shared<plat::Sound>(std::vector<int16_t>(8), 1, 8000, true),
                       u"tune.ogg", 1);
        Game->MusicPlay(0, 0, 0);
    }

    // Makes a screen current the way the start-up does (Load, Start), its fade-in
    // finished unless asked otherwise.
    void Enter(const std::shared_ptr<TestScreen>& s, bool finishFadeIn = true) {
        s->Load();
        s->Start();
        if (finishFadeIn) {
            Game->GameFade->Finish();
            Game->GameFade->GetDone();
        }
    }
    void Push(plat::EventId id, int data = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    // One whole logic tick.
    int Tick() {
        Game->FixedRateLogic->SetDelta(1.0f);
        return Game->LogicWrapper();
    }
    // Whole ticks until the logic step reports the end; the number run, or -1.
    int TicksUntilEnd(int limit) {
        for (int i = 1; i <= limit; ++i) {
            if (Tick() == -1) return i;
        }
        return -1;
    }

    plat::FakeClock* clock = nullptr;
    plat::RecordingSystemServices* system = nullptr;
    std::shared_ptr<TestScreen> a, b;
    std::filesystem::path dir_;

private:
    std::optional<bwdtest::TempHome> home_;  // also the working folder
};

}  // namespace looptest
