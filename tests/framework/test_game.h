// Shared fixture: the null platform, a hand-stepped clock and a game object whose
// logic tick records the Delta it ran with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/services.h"
#include "platform/system/clock.h"

namespace fwtest {

class StepClock final : public plat::Clock {
public:
    int now = 1000;
    int MilliSecs() override { return now; }
    void Delay(int ms) override { now += ms; }
};

class RecordingGame : public TGame {
public:
    std::vector<float> deltas;
    int stopAfter = -1;  // tick index that returns -1, or -1 for none
    int LogicWrapper() override {
        deltas.push_back(Delta);
        if (stopAfter >= 0 && static_cast<int>(deltas.size()) > stopAfter) return -1;
        return 1;
    }
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        auto c = std::make_unique<StepClock>();
        clock = c.get();
        plat::Platform().clock = std::move(c);
        game = std::make_shared<RecordingGame>();
        Game = game;
        game->FixedRateLogic->Create();
        game->FixedRateLogic->Init();
    }
    void TearDown() override {
        Game.reset();
        plat::ShutdownPlatform();
    }

    StepClock* clock = nullptr;
    std::shared_ptr<RecordingGame> game;
};

}  // namespace fwtest
