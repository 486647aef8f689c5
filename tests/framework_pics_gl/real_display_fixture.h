// Shared fixture: the real drawing layer on the private X server, a 1024 x 768 window
// and a framework game object with its logic clock running.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

class RealDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().graphics = plat::CreateGraphics(plat::Backend::Real);
        ASSERT_TRUE(plat::OpenGraphics(1024, 768, 0, 60));
        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        Delta = 1.0f;
    }
    void TearDown() override {
        Game.reset();
        plat::ShutdownPlatform();
    }
};
