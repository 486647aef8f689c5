// Shared fixtures of the studio-layer tests: the null platform with a fake clock, a
// game object, bank streams; temporary folders come from the framework tests' TempDir.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../framework/temp_dir.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/core/string.h"
#include "platform/io/bank.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"

namespace studiotest {

class TestGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

using fwtest::TempDir;

class StudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        Game = std::make_shared<TestGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        Delta = 1.0f;
        ccGraphicalErrors = 0;
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        Game.reset();
        plat::ShutdownPlatform();
    }

    plat::FakeClock* clock = nullptr;
};

// A stream over a fresh bank, and the bytes written to it.
struct BankStream {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    std::vector<uint8_t> Bytes() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
    // A new stream reading back what was written.
    plat::Ref<plat::Stream> Reader() const { return plat::OpenBankStream(bank); }
};

inline plat::Ref<plat::Stream> StreamOf(std::vector<uint8_t> bytes) {
    return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
}

}  // namespace studiotest
