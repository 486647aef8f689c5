// One logic tick of a late-game farm, as the level screen runs it: the real program
// headless on the do-nothing back ends and a fake clock (which seeds its generator), the
// kept chapter-8 game continued through the title, and the scripted player playing it
// until the farm is grown (its purchases, fields and animals made through the game's own
// buttons), then filled up to the busy late-game farm (tests/bench/busy_farm.h). Then the
// player stops acting and each iteration is one tick of
// `TGameScreen::Logic` with `Delta` 1.0, timed on its own; the counters give the mean,
// median and 99th percentile of a tick in microseconds.
//
// The goal is one tick at most 50 us (1 % of its 5 ms). Run:
//   build/release/bin/bwd_logic_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "campaign/game_play.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "tests/bench/busy_farm.h"
#include "tests/bot/farm_bot.h"
#include "tests/bot/game_files.h"

namespace {

// The kept game continued, and how long the player plays it before the farm is measured.
const std::string kKeptGame = "expert-8.5";
constexpr double kGrowSeconds = 300;
// Ticks timed in one run: a few thousand consecutive ones, 15 s of play.
constexpr int kTicks = 3000;
constexpr int kSettleTicks = 400;

void BM_LogicTick(benchmark::State& state) {
    std::vector<double> micros;
    micros.reserve(kTicks);
    bool measured = false;
    double objects = 0, rodents = 0;
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = (bot::KeptGamesFolder() / kKeptGame).string();
    options.whilePlaying = [&](double playSeconds) {
        if (playSeconds < kGrowSeconds) return false;
        TFarmplay& farm = *gameplay->farmplay;
        const std::string missing = bench::FillBusyFarm(farm);
        if (!missing.empty()) state.SkipWithError(("no room on the farm for " + missing).c_str());
        // A moment for what was added to start: fields growing, rodents running.
        for (int i = 0; i < kSettleTicks; ++i) {
            Delta = 1.0f;
            GameScreen->Logic();
        }
        std::fprintf(stderr, "farm: %s\n", bench::DescribeFarm(farm).c_str());
        objects = farm.map ? farm.map->mapCount : 0;
        rodents = farm.rodents ? static_cast<double>(farm.rodents->Count()) : 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            Delta = 1.0f;
            GameScreen->Logic();
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
        }
        measured = true;
        return true;
    };
    const std::vector<bot::RunReport> reports = bot::PlayCampaigns(options);
    if (!measured) {
        const std::string why = reports.empty() ? "no run" : reports.front().failure;
        state.SkipWithError(("the farm was not reached: " + why).c_str());
        return;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(share * micros.size()))];
    };
    state.counters["mean_us"] =
        std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["objects"] = objects;
    state.counters["rodents"] = rodents;
}
BENCHMARK(BM_LogicTick)->Iterations(kTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
