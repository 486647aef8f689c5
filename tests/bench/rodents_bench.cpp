// The rodents' work inside one logic tick, on a busy 40-object farm of stand-in objects:
// the ring search of a rodent whose plant is lost when no field is left to take, and
// seven rodents running in, eating and fleeing.
// Their goals and the bounds that catch a slowdown: tests/bench/bounds.txt.
//   bwd_rodents_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "tests/bench/bench_shell.h"

namespace {

struct Farm {
    Farm() {
        BenchPlatformUp();
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return progress.get(); };
        TGameProgress::CurrentGameType = [] { return 1; };
        shell = std::make_shared<BenchShell>();
        shell->farm = std::make_shared<TFarmplay>();
        TPlayShell::Current = shell;
        TDizeMap& map = *shell->farm->map;
        map.Init();
        const int types[] = {13, 12, 17, 3, 4, 5, 8, 2, 9, 10, 13, 13};
        for (int i = 0; map.mapCount < 40; ++i) {
            map.AddObject(types[i % 12], static_cast<float>((i * 7) % 33),
                          static_cast<float>((i * 5) % 24), 0);
        }
        map.UpdateMapLayout(1);
        for (const auto& obj : map.StoreSnapshot()) {
            if (auto soil = std::dynamic_pointer_cast<TSoil>(obj)) {
                soil->plant = 0;
                fields.push_back(soil);
            }
        }
    }
    ~Farm() {
        TPlayShell::Current.reset();
        TGameProgress::Current = nullptr;
        TGameProgress::CurrentGameType = nullptr;
        shell.reset();
        imdb.reset();
        Game.reset();
        plat::ShutdownPlatform();
    }
    TFarmplay& Play() { return *shell->farm; }
    TGameProgressRef progress;
    std::shared_ptr<BenchShell> shell;
    std::vector<std::shared_ptr<TSoil>> fields;
};

void BM_RingSearchFindingNoField(benchmark::State& state) {
    Farm farm;
    const auto& field = farm.fields.front();
    for (auto _ : state) {
        state.PauseTiming();
        auto rodent = std::make_shared<TRodent>();
        rodent->Init(1000, 1000);
        farm.Play().rodents->AddLast(rodent);
        rodent->rodentState = TRodent::rodentStateIdle;
        rodent->targetSoil = field;
        rodent->mx = 17;
        rodent->my = 12;
        field->rodent = rodent;
        field->plant = TSoil::plantFlower;
        // Dried up under it: the plant is lost this tick and the search runs.
        field->objState = TSoil::objStateWithered;
        state.ResumeTiming();
        rodent->Logic();
        benchmark::DoNotOptimize(farm.Play().rodents->Count());
    }
}
BENCHMARK(BM_RingSearchFindingNoField)->Unit(benchmark::kMicrosecond);

void BM_SevenRodentsRunningEatingFleeing(benchmark::State& state) {
    Farm farm;
    constexpr int kRodents = 7;
    // Running in takes up to about 450 ticks, the broom comes at 1500, the flight ends
    // by about 2000.
    constexpr int kTicks = 2000;
    constexpr int kBroomAt = 1500;
    for (auto _ : state) {
        state.PauseTiming();
        farm.Play().rodents->Clear();
        for (const auto& field : farm.fields) {
            field->plant = TSoil::plantFlower;
            field->objState = 0;
            field->rodent.reset();
        }
        for (int i = 0; i < kRodents; ++i) {
            auto rodent = std::make_shared<TRodent>();
            rodent->Init(5 + 50 * i, 5 + 50 * i);
            farm.Play().rodents->AddLast(rodent);
        }
        state.ResumeTiming();
        for (int tick = 0; tick < kTicks; ++tick) {
            if (tick == kBroomAt) {
                for (const auto& rodent : *farm.Play().rodents) {
                    if (rodent->rodentState == TRodent::rodentStateIdle)
                        rodent->SetRunOffScreenState();
                }
            }
            farm.Play().LogicRodents();
        }
        benchmark::DoNotOptimize(farm.Play().rodents->Count());
    }
    state.counters["per_tick"] = benchmark::Counter(
        kTicks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SevenRodentsRunningEatingFleeing)->Unit(benchmark::kMillisecond);

}  // namespace
