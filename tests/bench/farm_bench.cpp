// The farm map's frequent work on a busy 40-object farm of stand-in objects with their
// walk masks at the first-pass art's size: the layout with and without its masks, one
// tick of the map (also on farms of 10 to 160 objects), and the walk-mask test the
// creatures make per step.
// Their goals and the bounds that catch a slowdown: tests/bench/bounds.txt.
//   bwd_farm_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <memory>

#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "studio/image_db.h"
#include "tests/bench/bench_shell.h"

namespace {

void Register(const char16_t* name, int w, int h, std::uint32_t argb) {
    auto pixmap = plat::CreatePixmap(w, h);
    pixmap->ClearPixels(argb);
    imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), name, 0, 1);
}

// The starting farm grown to `objects` objects of every type, spread over the grid.
struct Farm {
    explicit Farm(int objects = 40) {
        BenchPlatformUp();
        struct Pic {
            const char16_t* name;
            int w, h;
        };
        for (const Pic& p : {Pic{u"objBarn", 260, 230}, Pic{u"objWell", 128, 130},
                             Pic{u"objCrates", 110, 96}, Pic{u"objBroom", 80, 110},
                             Pic{u"objCowIdle", 220, 160}, Pic{u"objSheepFence1", 200, 150},
                             Pic{u"objChickenCoop1", 180, 140}, Pic{u"objSoil", 150, 104},
                             Pic{u"objPieMaker", 150, 140}, Pic{u"objPowder", 70, 80}}) {
            Register(p.name, p.w, p.h, 0xFF806040u);
        }
        for (const Pic& p : {Pic{u"objBarnMask", 130, 115}, Pic{u"objWellMask", 64, 65},
                             Pic{u"objCratesMask", 55, 48}, Pic{u"objBroomMask", 40, 55},
                             Pic{u"objCowMask", 110, 80}, Pic{u"objSheepMask", 100, 75},
                             Pic{u"objChickenMask", 90, 70}, Pic{u"objPieMakerMask", 75, 70},
                             Pic{u"objPowderMask", 35, 40}}) {
            Register(p.name, p.w, p.h, 0xFF000000u);
        }
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return progress.get(); };
        TGameProgress::CurrentGameType = [] { return 1; };
        shell = std::make_shared<BenchShell>();
        shell->farm = std::make_shared<TFarmplay>();
        TPlayShell::Current = shell;
        TDizeMap& map = *shell->farm->map;
        map.Init();
        const int types[] = {13, 12, 17, 3, 4, 5, 8, 2, 9, 10, 13, 13};
        for (int i = 0; map.mapCount < objects; ++i) {
            map.AddObject(types[i % 12], static_cast<float>((i * 7) % 33),
                          static_cast<float>((i * 5) % 24), 0);
        }
        map.UpdateMapLayout(1);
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
    TGameProgressRef progress;
    std::shared_ptr<BenchShell> shell;
};

void BM_LayoutWithMasks(benchmark::State& state) {
    Farm farm;
    for (auto _ : state) farm.shell->farm->map->UpdateMapLayout(1);
}
BENCHMARK(BM_LayoutWithMasks)->Unit(benchmark::kMicrosecond);

void BM_LayoutWithoutMasks(benchmark::State& state) {
    Farm farm;
    for (auto _ : state) farm.shell->farm->map->UpdateMapLayout(0);
}
BENCHMARK(BM_LayoutWithoutMasks)->Unit(benchmark::kMicrosecond);

// By the farm's object count: a tick should grow with the farm, not faster. Every count
// plays the same span from its farm's start (the generator seeded alike, the same
// number of ticks: 100 s of play), so one repetition, one run and one count compare
// with another; a span chosen by the library's timer would stop each farm at another
// moment of its play.
void BM_MapTick(benchmark::State& state) {
    Farm farm(static_cast<int>(state.range(0)));
    Delta = 1.0f;
    for (auto _ : state) farm.shell->farm->map->Logic();
}
BENCHMARK(BM_MapTick)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
// The same ticks, exactly a thousand from the farm's start, for an instruction count that
// one run can be compared with another by:
//   valgrind --tool=callgrind --toggle-collect='TDizeMap::Logic()'
//     bwd_farm_bench --benchmark_filter=ThousandMapTicks/160
BENCHMARK(BM_MapTick)
    ->Name("BM_ThousandMapTicks")
    ->Arg(40)
    ->Arg(160)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_IsCrash(benchmark::State& state) {
    Farm farm;
    TDizeMap& map = *farm.shell->farm->map;
    float x = 0;
    int blocked = 0;
    for (auto _ : state) {
        blocked += map.IsCrash(x, 300.0f);
        x = x > 1020.0f ? 0.0f : x + 3.5f;
    }
    benchmark::DoNotOptimize(blocked);
}
BENCHMARK(BM_IsCrash);

}  // namespace
