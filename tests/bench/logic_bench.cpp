// One logic tick of the busy late-game farm, as the level screen runs it: the real program
// headless on the do-nothing back ends and a fake clock (which seeds its generator), the
// stored busy farm (tests/bench/busy/) continued through the title's Continue and the
// game's own loader, and each iteration one tick of `TGameScreen::Logic` with `Delta` 1.0,
// timed on its own; the counters give the mean, median and 99th percentile of a tick in
// microseconds.
//
// The stored farm is remade by
//   build/release/bin/bwd_logic_bench --make-fixture
// which continues the kept chapter-8 game of normal mode (tests/bot/games/normal-8.5), lets
// the scripted player grow its farm through the game's own buttons for two minutes of
// play, fills it up to the busy farm (busy_farm.h), runs it to the busy moment and keeps
// the game files the game then saves.
//
// The goal is one tick at most 50 us (1 % of its 5 ms). Run:
//   build/release/bin/bwd_logic_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "tests/bench/bench_main.h"
#include "tests/bench/busy_farm.h"
#include "tests/bot/farm_bot.h"
#include "tests/bot/game_files.h"

namespace {

namespace fs = std::filesystem;

// The kept game the stored farm grows from, and where the stored farm lies (under the same
// name, which gives its mode and level).
const bot::KeptGame kGame{1, 85};
const fs::path kBusyFolder = fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy";
// How long the player plays before the farm is filled, and the ticks it then runs alone.
constexpr double kGrowSeconds = 120;
constexpr int kSettleTicks = 400;
// The continued level's first seconds, in which the customers' bar drops in.
constexpr double kSettleSeconds = 3;
// Ticks timed in one run: a few thousand consecutive ones, 15 s of play.
constexpr int kTicks = 3000;

void Tick() {
    Delta = 1.0f;
    GameScreen->Logic();
}

// Remakes the stored farm; the text says what went wrong, empty when it was kept.
std::string MakeFixture() {
    std::string problem = "the kept game's level was not reached";
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = (bot::KeptGamesFolder() / kGame.Name()).string();
    options.whilePlaying = [&](double playSeconds) {
        if (playSeconds < kGrowSeconds) return false;
        TFarmplay& farm = *gameplay->farmplay;
        problem = bench::FillBusyFarm(farm);
        if (!problem.empty()) {
            problem = "the farm lacks " + problem;
            return true;
        }
        for (int i = 0; i < kSettleTicks; ++i) Tick();
        problem = bench::BringAboutBusyMoment(farm, Tick);
        if (!problem.empty()) {
            problem = "the busy moment lacks " + problem;
            std::printf("farm: %s\n", bench::DescribeFarm(farm).c_str());
            return true;
        }
        std::printf("farm: %s\n", bench::DescribeFarm(farm).c_str());
        SaveProfile();
        problem = bot::KeepGame(fs::path(plat::ToUtf8(Game->ProfilePath)), bot::kPlayerName, kGame,
                                kBusyFolder);
        return true;
    };
    const std::vector<bot::RunReport> reports = bot::PlayCampaigns(options);
    if (problem.empty()) std::printf("kept: %s\n", (kBusyFolder / kGame.Name()).c_str());
    return problem;
}

void BM_LogicTick(benchmark::State& state) {
    std::vector<double> micros;
    micros.reserve(kTicks);
    bool measured = false;
    double objects = 0, rodents = 0;
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = (kBusyFolder / kGame.Name()).string();
    options.whilePlaying = [&](double playSeconds) {
        if (playSeconds < kSettleSeconds) return false;
        const TFarmplay& farm = *gameplay->farmplay;
        objects = farm.map ? farm.map->mapCount : 0;
        rodents = farm.rodents ? static_cast<double>(farm.rodents->Count()) : 0;
        bench::StartBusyMoment(*gameplay->farmplay);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            Tick();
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
        state.SkipWithError(
            ("the busy farm was not continued (remake it with --make-fixture): " + why).c_str());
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

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--make-fixture") != 0) continue;
        const std::string problem = MakeFixture();
        if (!problem.empty()) std::fprintf(stderr, "not kept: %s\n", problem.c_str());
        return problem.empty() ? 0 : 1;
    }
    return bench::RunBenchmarks(argc, argv);
}
