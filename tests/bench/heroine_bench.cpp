// The heroine's walk: planning the worst detour round the largest fixture ring (a
// barn-sized obstacle with 24 anchors, the way out halfway round in both directions)
// and one straight walking tick on open ground.
// Their goals and the bounds that catch a slowdown: tests/bench/bounds.txt.
//   bwd_heroine_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <memory>

#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/pixmap.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "studio/image_db.h"
#include "tests/bench/bench_shell.h"
#include "tests/support/heroine_pictures.h"

namespace {

struct Walk {
    Walk() {
        BenchPlatformUp();
        Delta = 1.0f;
        bwdtest::RegisterHeroinePictures(*imdb);
        farm = std::make_shared<TFarmplay>();
        shell = std::make_shared<BenchShell>();
        shell->farm = farm;
        TPlayShell::Current = shell;
        auto& map = *farm->map;
        map.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        map.collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
        map.collisionMask->ClearPixels(TDizeMap::kMaskClear);
        // Tiles (10, 5) to (18, 11): x 295-556, y 153-342; the mask inside them.
        for (int py = 165 / 2; py < 330 / 2; ++py)
            for (int px = 310 / 2; px < 540 / 2; ++px)
                map.collisionMask->WritePixel(px, py, TDizeMap::kMaskBlocked);
        barn = std::make_shared<TMapObject>();
        barn->objType = TMapObject::objTypeWell;
        barn->mx = 10;
        barn->my = 5;
        barn->tileWidth = 9;
        barn->tileHeight = 7;
        barn->sx = 425;
        barn->sy = 342;
        map.Insert(barn);
        // Six a side, clockwise from the top-left corner.
        auto add = [&](float x, float y) {
            barn->AnchorPoints->AddLast(TVector::Create(x - barn->sx, y - barn->sy));
        };
        for (int i = 0; i < 6; ++i) add(300 + 42.0f * i, 158);
        for (int i = 0; i < 6; ++i) add(550, 158 + 30.0f * i);
        for (int i = 0; i < 6; ++i) add(550 - 42.0f * i, 338);
        for (int i = 0; i < 6; ++i) add(300, 338 - 30.0f * i);
        hero = std::make_shared<TPlayer>();
        farm->player = hero;
        hero->Init();
        hero->playerState = TPlayer::playerStateIdle;
    }
    ~Walk() {
        hero.reset();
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
    TPlayerRef hero;
};

void BM_WorstDetourPlan(benchmark::State& state) {
    Walk w;
    // Two targets at the same place, planned for in turn: the planner refuses a second
    // detour for one target from where its last one began (she would walk it for good),
    // so planning one target over and over from the same spot plans every other time.
    w.hero->queue->AddNew(nullptr, 600, 250);
    w.hero->queue->AddNew(nullptr, 600, 250);
    const QMQueueItemRef items[2] = {w.hero->queue->items.front(), w.hero->queue->items.back()};
    int turn = 0, planned = 0, runs = 0;
    for (auto _ : state) {
        w.hero->sx = 305;
        w.hero->sy = 250 - 50;
        w.hero->walkPath.reset();
        w.hero->FindShortestPath(items[turn]);
        turn ^= 1;
        benchmark::DoNotOptimize(w.hero->walkPath);
        planned += w.hero->walkPath != nullptr;
        ++runs;
    }
    if (planned != runs) state.SkipWithError("no detour planned");
}
BENCHMARK(BM_WorstDetourPlan);

void BM_WalkingTick(benchmark::State& state) {
    Walk w;
    for (auto _ : state) {
        if (w.hero->queue->items.empty()) {
            w.hero->sx = 100;
            w.hero->sy = 600;
            w.hero->queue->AddNew(nullptr, 1000, 700);
        }
        w.hero->Logic();
    }
}
BENCHMARK(BM_WalkingTick);

}  // namespace
