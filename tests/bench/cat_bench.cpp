// The farm cat's costly steps: a walking step with every one of its turns blocked, a
// detour search round a barn whose anchors all fail, and one tick of the cat with seven
// rodents on the farm (none eating, so the cat looks at all of them).
// Its goals and the bounds that catch a slowdown: tests/bench/bounds.txt.
//   bwd_cat_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <memory>

#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/pixmap.h"
#include "platform/services.h"
#include "tests/bench/bench_shell.h"

namespace {

struct Farm {
    explicit Farm(bool blocked) {
        BenchPlatformUp();
        Delta = 1.0f;
        farm = std::make_shared<TFarmplay>();
        shell = std::make_shared<BenchShell>();
        shell->farm = farm;
        TPlayShell::Current = shell;
        auto& map = *farm->map;
        map.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        // The real barn at tiles (10, 5) with its ring of anchors.
        barn = map.AddObject(TMapObject::objTypeBarn, 10, 5, 0);
        // Without its picture the barn would stand on its footprint's bottom edge; where
        // its picture puts it, its whole ring lies inside its tiles.
        barn->sy = 235;
        map.UpdateMapLayout(0);
        map.collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
        map.collisionMask->ClearPixels(blocked ? TDizeMap::kMaskBlocked : TDizeMap::kMaskClear);
        cat = std::make_shared<TCat>();
        farm->cat = cat;
        cat->Init();
    }
    ~Farm() {
        cat.reset();
        TPlayShell::Current.reset();
        shell.reset();
        farm.reset();
        imdb.reset();
        Game.reset();
        plat::ShutdownPlatform();
    }
    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<BenchShell> shell;
    TMapObjectRef barn;
    TCatRef cat;
};

void BM_BlockedWalkingStep(benchmark::State& state) {
    Farm f(true);
    for (auto _ : state) {
        f.cat->sx = 400;
        f.cat->sy = 600;
        f.cat->SetStateWalking(500, 616);
        f.cat->LogicWalking();
        benchmark::DoNotOptimize(f.cat->sx);
    }
}
BENCHMARK(BM_BlockedWalkingStep);

void BM_FailedDetourSearch(benchmark::State& state) {
    Farm f(true);
    for (auto _ : state) {
        // At the barn's left edge, running for its middle: every probe heads inwards.
        f.cat->sx = 300;
        f.cat->sy = 250 - 16;
        f.cat->SetStateRunning(425, 250, 1);
        f.cat->FindShortestPath();
        benchmark::DoNotOptimize(f.cat->walkPath);
    }
    if (f.cat->walkPath) state.SkipWithError("a detour was found");
}
BENCHMARK(BM_FailedDetourSearch);

void BM_CatAndSevenRodentsTick(benchmark::State& state) {
    Farm f(false);
    for (int i = 0; i < 7; ++i) {
        auto rodent = std::make_shared<TRodent>();
        rodent->sx = 100.0f + 100 * i;
        rodent->sy = 600;
        f.farm->rodents->AddLast(rodent);
    }
    for (auto _ : state) {
        // The milk would put a waiting cat on the map: the countdown starts again.
        if (f.cat->wantMilkWaitCounter->Finished != 0) f.cat->wantMilkWaitCounter->Reset();
        f.cat->Logic();
        for (const auto& rodent : *f.farm->rodents) rodent->Logic();
        if (f.cat->catState != TCat::catStateIdle && f.cat->catState != TCat::catStateWalking) {
            f.cat->SetStateIdle();
        }
    }
}
BENCHMARK(BM_CatAndSevenRodentsTick);

}  // namespace
