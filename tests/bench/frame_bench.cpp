// One frame of the busy late-game farm, as the level screen draws it: the stored busy farm
// (tests/bench/busy/, see logic_bench.cpp) continued through the title in the real program
// on a private Xvfb with Mesa's software GL, then `TGameScreen::Draw` at 1024 x 768 timed
// to completion (a 1 x 1 read-back before the clock stops; BM_ReadBackOnly measures that
// read-back alone). Before the timing the frame is compared with its golden picture
// (tests/golden/busy_farm_frame.png, BWD_UPDATE_GOLDEN=1 rewrites it), so that a change
// that stops drawing something errs instead of getting faster.
//
// llvmpipe's rasterizer threads: 2 unless LP_NUM_THREADS says otherwise; for its default
// (one a core) run with LP_NUM_THREADS=$(nproc). Its goal and bound: tests/bench/bounds.txt.
//   build/release/bin/bwd_frame_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "tests/bench/bench_main.h"
#include "tests/bench/busy_farm.h"
#include "tests/bot/farm_bot.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBusyFarm = fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy" / "normal-8.5";

// The continued level's first seconds, in which the customers' bar drops in.
constexpr double kSettleSeconds = 3;

enum class Measure { Frame, ReadBackOnly };

void DrawFrame(benchmark::State& state, Measure measure) {
    bwdtest::Xvfb xvfb;
    bool measured = false;
    std::string golden;
    bot::RunOptions options;
    options.seed = 1;
    options.realDrawing = true;
    options.continueFrom = kBusyFarm.string();
    options.whilePlaying = [&](double playSeconds) {
        if (playSeconds < kSettleSeconds) return false;
        bench::StartBusyMoment(*gameplay->farmplay);
        for (int i = 0; i < 40; ++i) {  // the flights under way
            Delta = 1.0f;
            GameScreen->Logic();
        }
        GameScreen->Draw();
        golden = bwdtest::MatchGolden(plat::GrabPixmap(0, 0, 1024, 768), "busy_farm_frame");
        for (auto _ : state) {
            if (measure == Measure::Frame) GameScreen->Draw();
            benchmark::DoNotOptimize(plat::GrabPixmap(0, 0, 1, 1));
        }
        measured = true;
        return true;
    };
    const auto reports = bot::PlayCampaigns(options);
    if (!measured) {
        const std::string why = reports.empty() ? "no run" : reports.front().failure;
        state.SkipWithError(("the busy farm was not continued: " + why).c_str());
    } else if (!golden.empty()) {
        state.SkipWithError(("the frame differs from its golden picture: " + golden).c_str());
    }
}

void BM_DrawFrame(benchmark::State& state) {
    DrawFrame(state, Measure::Frame);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_ReadBackOnly(benchmark::State& state) {
    DrawFrame(state, Measure::ReadBackOnly);
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
