// Shared fixture: the null platform with a drawing layer that records every quad it is
// asked to draw, a fake clock, a temporary HOME, and small picture and font files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/core/string.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "tests/support/temp_home.h"

namespace pics {

// One drawn quad: its corners' bounding box, the source rectangle and the draw state.
struct DrawnQuad {
    const plat::Image::Frame* frame = nullptr;
    float left = 0, top = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int r = 0, g = 0, b = 0;
    float alpha = 0;
    int blend = 0;
};

class RecordingGraphics : public plat::Graphics {
public:
    std::vector<DrawnQuad> quads;
    std::vector<int> flips;  // the sync argument of every flip

protected:
    void DeviceFlip(int sync) override { flips.push_back(sync); }
    void DeviceQuad(plat::Image::Frame* frame, int, const plat::Quad& q, const float* u,
                    const float* v) override {
        DrawnQuad d;
        d.frame = frame;
        float minX = q.x[0], maxX = q.x[0], minY = q.y[0], maxY = q.y[0];
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, q.x[i]), maxX = std::max(maxX, q.x[i]);
            minY = std::min(minY, q.y[i]), maxY = std::max(maxY, q.y[i]);
        }
        d.left = minX, d.top = minY, d.width = maxX - minX, d.height = maxY - minY;
        if (u && v) d.u0 = u[0], d.v0 = v[0], d.u1 = u[2], d.v1 = v[2];
        d.r = red_, d.g = green_, d.b = blue_;
        d.alpha = alpha_;
        d.blend = blend_;
        quads.push_back(d);
    }
};

class PicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.emplace("bwd-pics-", bwdtest::HomeLayout{.home = "home",
                                                       .data = "home/.local/share",
                                                       .config = "home/.config",
                                                       .cache = {}});
        dir_ = home_->path();
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        auto recording = std::make_unique<RecordingGraphics>();
        gfx = recording.get();
        plat::Platform().graphics = std::move(recording);
        plat::OpenGraphics(1024, 768);
        ccGraphicalErrors = 0;  // fatal errors throw, as once the game has started
        ccWriteErrors = 0;
        Game = std::make_shared<TGame>();  // 200 ticks a second: 5 ms a tick
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        Delta = 1.0f;
    }
    void TearDown() override {
        Game.reset();
        plat::ShutdownPlatform();
        home_.reset();
    }

    std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }
    String P(const std::string& rel) const { return plat::FromUtf8(Path(rel)); }
    void Write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
    }
    // A PNG of w x h pixels, every pixel the colour, written under the name.
    void WritePicture(const std::string& rel, int w, int h, std::uint32_t argb = 0xffffffffu) {
        auto p = plat::CreatePixmap(w, h);
        p->ClearPixels(argb);
        std::filesystem::create_directories((dir_ / rel).parent_path());
        ASSERT_TRUE(plat::SavePixmapPNG(p, P(rel), 9));
    }
    // The message of the fatal error the call raises; empty when it raises none.
    template <typename F>
    static String FatalMessage(F&& call) {
        try {
            call();
        } catch (const plat::RuntimeError& e) {
            return e.Message();
        }
        return String();
    }

    plat::FakeClock* clock = nullptr;
    RecordingGraphics* gfx = nullptr;

private:
    std::optional<bwdtest::TempHome> home_;
    std::filesystem::path dir_;
};

}  // namespace pics
