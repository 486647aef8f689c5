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
// the game files the game then saves. BM_LogicTickFreeMode times the same farm in free
// mode with a quest order running (tests/bench/busy/free-8.5), remade by
//   build/release/bin/bwd_logic_bench --make-free-fixture
// which begins a new free-mode game from the title's mode chooser for the player of the
// kept expert 8.5 (free mode is open to that player), plays on until the first letter has
// come, opens it and takes its order, then fills the farm and runs it to the busy moment
// as above.
//
// Its goal and bound: tests/bench/bounds.txt. Run:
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
#include "dize/side_quest.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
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
// The same farm in free mode, kept beside it as "free-8.5", grown in a new free-mode game
// of a player who has free mode open: the kept expert 8.5's (relaxed played through).
const bot::KeptGame kFreeGame{3, 85};
const fs::path kFreePlayer = bot::KeptGamesFolder() / "expert-8.5.dat";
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

// One frame of the whole program, its input and its drawing, on the fake clock: what the
// scripted player steps.
void Frame() {
    if (auto* clock = dynamic_cast<plat::FakeClock*>(plat::Platform().clock.get()))
        clock->Advance(5);
    Game->MainLogicLoop();
    Game->ScreenDraw();
}

// A player's click: press, a frame, release, and a few frames for what it opens.
void Click(int x, int y) {
    plat::Input& in = *plat::Platform().input;
    plat::MoveMouse(x, y);
    in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
    in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
    Frame();
    in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
    for (int i = 0; i < 3; ++i) Frame();
}

// Plays on until the free mode's first letter has come, opens it (the envelope in the
// bottom-left corner) and takes its order (the letter's "yes"), as a player does. Gives
// what did not come about, empty when the order runs.
std::string TakeQuestOrder(TFarmplay& farm) {
    if (!farm.sideQuest) return "a side quest";
    TSideQuest& side = *farm.sideQuest;
    const auto arrived = [&] {
        return side.questState == TSideQuest::questStateWaitForPlayerToAnswerQuest &&
               side.shouldEnvelopeFall == 0;
    };
    // The first letter comes after eight minutes of play.
    for (int i = 0; i < 200000 && !arrived(); ++i) Frame();
    if (!arrived()) return "a letter";
    Click(TSideQuest::ENVELOPE_X, TSideQuest::ENVELOPE_Y);
    for (int i = 0; i < 150; ++i) Frame();  // the letter opening
    if (side.questState != TSideQuest::questStateShowQuestDetails || !side.btnYes)
        return "the letter opened";
    const TButton& yes = *side.btnYes;
    Click(int(yes.x) + yes.w / 2, int(yes.y) + yes.h / 2);
    if (side.questState != TSideQuest::questStatePlayingQuest) return "the order taken";
    return {};
}

// Remakes a stored farm; the text says what went wrong, empty when it was kept. In free
// mode the order is taken first: the letter takes minutes of play to come.
std::string MakeFixture(bool freeMode) {
    const bot::KeptGame game = freeMode ? kFreeGame : kGame;
    std::string problem =
        freeMode ? "the free-mode farm was not reached" : "the kept game's level was not reached";
    bot::RunOptions options;
    options.seed = 1;
    if (freeMode) {
        options.gameTypes = {kFreeGame.gameType};
        options.afterPlatform = [] {
            const fs::path profiles = fs::path(std::getenv("XDG_DATA_HOME")) / "Corvantis Games" /
                                      "Bramblewick Deza" / "CorvantisGames" / "profiles";
            fs::create_directories(profiles);
            fs::copy_file(kFreePlayer, profiles / (std::string(bot::kPlayerName) + ".dat"));
        };
    } else {
        options.continueFrom = (bot::KeptGamesFolder() / kGame.Name()).string();
    }
    options.whilePlaying = [&](double playSeconds) {
        if (playSeconds < (freeMode ? kSettleSeconds : kGrowSeconds)) return false;
        TFarmplay& farm = *gameplay->farmplay;
        if (freeMode) {
            problem = TakeQuestOrder(farm);
            if (!problem.empty()) {
                problem = "the order lacks " + problem;
                return true;
            }
        }
        problem = bench::FillBusyFarm(farm);
        if (!problem.empty()) {
            problem = "the farm lacks " + problem;
            return true;
        }
        for (int i = 0; i < kSettleTicks; ++i) Tick();
        problem = bench::BringAboutBusyMoment(farm, Tick);
        std::printf("farm: %s\n", bench::DescribeFarm(farm).c_str());
        if (!problem.empty()) {
            problem = "the busy moment lacks " + problem;
            return true;
        }
        if (freeMode &&
            (!farm.sideQuest || farm.sideQuest->questState != TSideQuest::questStatePlayingQuest)) {
            problem = "the order ran out before the busy moment";
            return true;
        }
        SaveProfile();
        problem = bot::KeepGame(fs::path(plat::ToUtf8(Game->ProfilePath)), bot::kPlayerName, game,
                                kBusyFolder);
        return true;
    };
    const std::vector<bot::RunReport> reports = bot::PlayCampaigns(options);
    if (problem.empty()) std::printf("kept: %s\n", (kBusyFolder / game.Name()).c_str());
    if (!reports.empty() && !reports.front().failure.empty())
        std::printf("run: %s\n", reports.front().failure.c_str());
    return problem;
}

void LogicTick(benchmark::State& state, const bot::KeptGame& game) {
    std::vector<double> micros;
    micros.reserve(kTicks);
    bool measured = false;
    double objects = 0, rodents = 0;
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = (kBusyFolder / game.Name()).string();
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
void BM_LogicTick(benchmark::State& state) {
    LogicTick(state, kGame);
}
BENCHMARK(BM_LogicTick)->Iterations(kTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
// The same farm in free mode, its order running.
void BM_LogicTickFreeMode(benchmark::State& state) {
    LogicTick(state, kFreeGame);
}
BENCHMARK(BM_LogicTickFreeMode)->Iterations(kTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool normal = std::strcmp(argv[i], "--make-fixture") == 0;
        if (!normal && std::strcmp(argv[i], "--make-free-fixture") != 0) continue;
        const std::string problem = MakeFixture(!normal);
        if (!problem.empty()) std::fprintf(stderr, "not kept: %s\n", problem.c_str());
        return problem.empty() ? 0 : 1;
    }
    return bench::RunBenchmarks(argc, argv);
}
