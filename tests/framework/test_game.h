// Shared fixture: the null platform, the fake clock and a game object whose
// logic tick records the Delta it ran with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"

namespace fwtest {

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

// The message of the fatal error the call raises; "(none)" when it raises none.
template <typename F>
String FatalMessage(F&& call) {
    try {
        call();
    } catch (const plat::RuntimeError& e) {
        return e.Message();
    }
    return u"(none)";
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        game = std::make_shared<RecordingGame>();
        Game = game;
        game->FixedRateLogic->Create();
        game->FixedRateLogic->Init();
    }
    void TearDown() override {
        Game.reset();
        plat::ShutdownPlatform();
    }

    plat::FakeClock* clock = nullptr;
    std::shared_ptr<RecordingGame> game;
};

}  // namespace fwtest
