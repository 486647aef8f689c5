// The farm on a real display: a private Xvfb with Mesa, the program started up to the
// title screen with every picture catalogued, a fake clock, and golden pictures of our
// own content compared with a small tolerance (BWD_UPDATE_GOLDEN=1 writes them anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/player.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/system/fake_clock.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"

namespace starttest {

inline const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

inline const fs::path kGolden = BWD_SOURCE_DIR "/tests/dize_gl/golden/farm_frame.png";
inline const fs::path kOut = BWD_BINARY_DIR "/tests/dize_gl";

class FarmFrame : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        const fs::path conf = folders.Root() / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\n"
                               "sample-type = int16\nfrequency = 44100\nhrtf = false\n[wave]\n"
                               "file = "
                            << (folders.Root() / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
    }
    void TearDown() override {
        isLoadingOldGame = 0;
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    void Frame() {
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    // Starts the program to the title screen and builds a new game's farm as the play
    // controller of the shell.
    std::shared_ptr<TFarmplay> StartFarm() {
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
        auto farm = std::make_shared<TFarmplay>();
        gameplay->farmplay = farm;
        farm->Init();
        return farm;
    }
    // StartFarm with the effects' particles and the game's generator seeded.
    std::shared_ptr<TFarmplay> StartSeededFarm() {
        auto farm = StartFarm();
        if (gameplay->effectHandler) gameplay->effectHandler->particleManager->Seed(7);
        plat::SeedRnd(5);
        return farm;
    }
    // One playing tick of the effects, the farm's objects, its heroine and its carry bar.
    void TickFarm(TFarmplay& farm, TEffectHandler& effects) {
        clock->Advance(5);
        effects.Logic(0, nullptr);
        farm.map->Logic();
        farm.player->Logic();
        farm.container->Logic();
    }
    // The farm with the effects over it.
    static plat::PixmapPtr ShotOfFarm(TFarmplay& farm, TEffectHandler& effects) {
        return Shot([&] {
            farm.map->Draw();
            effects.Draw();
        });
    }
    // What the drawing leaves on a black screen.
    static plat::PixmapPtr Shot(const std::function<void()>& draw) {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        draw();
        const plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
        plat::Flip(0);
        return shot;
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
};

// Pixels whose colour differs by more than a little in any channel.
inline int DifferingPixels(const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    int n = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const std::uint32_t p = a->ReadPixel(x, y), q = b->ReadPixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d =
                    static_cast<int>((p >> shift) & 255u) - static_cast<int>((q >> shift) & 255u);
                if (d > 8 || d < -8) {
                    ++n;
                    break;
                }
            }
        }
    }
    return n;
}

// Compares the frame with its golden picture (written anew with BWD_UPDATE_GOLDEN=1).
inline void ExpectGolden(const plat::PixmapPtr& shot, const std::string& name) {
    const fs::path golden = kGolden.parent_path() / (name + ".png");
    fs::create_directories(kOut);
    ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8((kOut / (name + ".png")).string())));
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::SavePixmapPNG(shot, plat::FromUtf8(golden.string())));
    }
    const plat::PixmapPtr want = plat::LoadPixmap(plat::FromUtf8(golden.string()));
    ASSERT_TRUE(want) << "no golden picture: run with BWD_UPDATE_GOLDEN=1";
    EXPECT_LE(DifferingPixels(shot, want->Convert(plat::PF_BGRA8888)), 150)
        << "see " << (kOut / (name + ".png")).string();
}

}  // namespace starttest
