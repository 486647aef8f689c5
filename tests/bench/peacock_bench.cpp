// The peacock's path finding, which runs on every blocked step of every peacock: a
// detour plan round a barn-sized obstacle whose 19 anchors all fail (each line test
// crossing most of the footprint), a detour found within three anchors, the free-spot
// search on a farm where nothing passes (run to its cap of 2000 candidates), and one
// logic tick of two peacocks walking across a farm of 26 objects.
// Their goals and the bounds that catch a slowdown: tests/bench/bounds.txt.
//   bwd_peacock_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/peacock.h"
#include "dize/play_shell.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/system/random.h"
#include "studio/image_db.h"
#include "tests/bench/bench_shell.h"

namespace {

void Register(const char16_t* name, int w, int h, std::uint32_t argb) {
    auto pixmap = plat::CreatePixmap(w, h);
    pixmap->ClearPixels(argb);
    imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), name, 0, 1);
}

struct Farm {
    explicit Farm(bool starting) {
        BenchPlatformUp();
        Delta = 1.0f;
        plat::SeedRnd(42);
        for (const char16_t* strip : {u"birdanimshed1.png",          u"birdanimfeather1.png",
                                      u"birdanimeat1.png",           u"birdanimeat2.png",
                                      u"birdanimwalkdown1.png",      u"birdanimwalkdown2.png",
                                      u"birdanimwalkdownleft1.png",  u"birdanimwalkdownleft2.png",
                                      u"birdanimwalkdownright1.png", u"birdanimwalkdownright2.png",
                                      u"birdanimwalkleft1.png",      u"birdanimwalkleft2.png",
                                      u"birdanimwalkright1.png",     u"birdanimwalkright2.png",
                                      u"birdanimwalkupleft1.png",    u"birdanimwalkupleft2.png",
                                      u"birdanimwalkupright1.png",   u"birdanimwalkupright2.png",
                                      u"birdanimwalkup1.png",        u"birdanimwalkup2.png"}) {
            Register(strip, 8, 8, 0xFF808080u);
        }
        Register(u"bird.png", 76, 50, 0xFF808080u);
        Register(u"objfeather.png", 64, 24, 0xFFFFFFFFu);
        Register(u"objSoil", 58, 54, 0xFF806040u);
        Register(u"objBarn", 260, 230, 0xFF806040u);
        Register(u"objBarnMask", 130, 115, 0xFF000000u);
        Register(u"objWell", 128, 130, 0xFF806040u);
        Register(u"objWellMask", 64, 65, 0xFF000000u);
        Register(u"objCrates", 110, 96, 0xFF806040u);
        Register(u"objCratesMask", 55, 48, 0xFF000000u);
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return progress.get(); };
        TGameProgress::CurrentGameType = [] { return 1; };
        shell = std::make_shared<BenchShell>();
        shell->farm = std::make_shared<TFarmplay>();
        TPlayShell::Current = shell;
        map = shell->farm->map.get();
        map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        if (starting) {
            // The starting farm and twenty planted fields round it.
            map->Init();
            for (int i = 0; map->mapCount < 26; ++i) {
                const auto field = std::static_pointer_cast<TSoil>(
                    map->AddObject(13, static_cast<float>(2 + (i * 5) % 30),
                                   static_cast<float>(2 + (i / 6) * 4), 0));
                field->SetPlant(TSoil::plantWheat, 1);
            }
            map->UpdateMapLayout(1);
        } else {
            map->collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
            map->collisionMask->ClearPixels(TDizeMap::kMaskClear);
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
    void Block(int x0, int y0, int x1, int y1) {
        for (int y = y0 / 2; y < y1 / 2; ++y)
            for (int x = x0 / 2; x < x1 / 2; ++x)
                map->collisionMask->WritePixel(x, y, TDizeMap::kMaskBlocked);
    }
    TMapObjectRef Obstacle(int c, int r, int w, int h, float sx, float sy) {
        auto obj = std::make_shared<TMapObject>();
        obj->objType = TMapObject::objTypeBarn;
        obj->mx = static_cast<float>(c);
        obj->my = static_cast<float>(r);
        obj->tileWidth = w;
        obj->tileHeight = h;
        obj->sx = sx;
        obj->sy = sy;
        map->Insert(obj);
        ++map->mapCountUnique;
        ++map->mapCount;
        return obj;
    }
    TPeacockRef Bird(float c, float r) {
        return std::static_pointer_cast<TPeacock>(map->AddObject(2, c, r, 0));
    }
    void SetOff(TPeacock& bird, float x, float y, float gx, float gy) {
        bird.sx = x + 10;
        bird.sy = y - 35;
        bird.goalx = gx;
        bird.goaly = gy;
        bird.StartWalking();
    }

    TGameProgressRef progress;
    std::shared_ptr<BenchShell> shell;
    TDizeMap* map = nullptr;
};

void BM_DetourAllAnchorsFail(benchmark::State& state) {
    Farm farm(false);
    // A barn-sized footprint, tiles (10, 5) to (18, 11): x 295-556, y 153-342, with a
    // ring of 19 anchors inside its edge, and a wall along its right edge that every
    // line towards the goal on the right runs into.
    const auto barn = farm.Obstacle(10, 5, 9, 7, 425, 248);
    for (int i = 0; i < 19; ++i) {
        const double a = (-90.0 + 360.0 * i / 19) * 3.14159265358979 / 180.0;
        barn->AnchorPoints->AddLast(TVector::Create(118 * std::cos(a), 82 * std::sin(a)));
    }
    farm.Block(536, 153, 556, 342);
    const auto bird = farm.Bird(0, 0);
    // In no walking state, so the failed plan starts no new walk.
    bird->animalState = 0;
    farm.SetOff(*bird, 295.5f, 248, 900, 248);
    for (auto _ : state) {
        bird->FindShortestPath();
        benchmark::DoNotOptimize(bird->walkPath);
    }
}
BENCHMARK(BM_DetourAllAnchorsFail)->Unit(benchmark::kMicrosecond);

// The same barn, but a hole in the wall lets the line of one anchor through: the one
// before the nearest, so the forward scan finds it only at its 19th anchor and the
// backward scan at its second. (The backward scan runs only after a forward find, so
// no plan scans both rings in full; this is the most either way can cost.)
void BM_DetourFoundAtTheFarSide(benchmark::State& state) {
    Farm farm(false);
    const auto barn = farm.Obstacle(10, 5, 9, 7, 425, 248);
    for (int i = 0; i < 19; ++i) {
        const double a = (-90.0 + 360.0 * i / 19) * 3.14159265358979 / 180.0;
        barn->AnchorPoints->AddLast(TVector::Create(118 * std::cos(a), 82 * std::sin(a)));
    }
    farm.Block(536, 153, 556, 342);
    const auto bird = farm.Bird(0, 0);
    bird->animalState = 0;
    farm.SetOff(*bird, 295.5f, 248, 900, 248);
    const auto start = barn->GetNearestAnchor(int(bird->FootX()), int(bird->FootY()));
    auto before = start->PrevLink();
    if (!before) before = barn->AnchorPoints->LastLink();
    const float ax = barn->sx + float(before->Value()->x);
    const float ay = barn->sy + float(before->Value()->y);
    for (float t = 0; t <= 1; t += 0.0005f) {
        const float x = ax + (900 - ax) * t, y = ay + (248 - ay) * t;
        if (x >= 530 && x < 560) {
            for (int d = -1; d <= 1; ++d) {
                farm.map->collisionMask->WritePixel(int(x / 2), int(y / 2) + d,
                                                    TDizeMap::kMaskClear);
            }
        }
    }
    bird->FindShortestPath();
    if (!bird->walkPath || bird->walkPath->size() != 1 || (*bird->walkPath)[0] != before) {
        state.SkipWithError("the far-side anchor did not open the way");
        return;
    }
    for (auto _ : state) {
        bird->walkPath.reset();
        bird->FindShortestPath();
        benchmark::DoNotOptimize(bird->walkPath);
    }
}
BENCHMARK(BM_DetourFoundAtTheFarSide)->Unit(benchmark::kMicrosecond);

void BM_DetourWithinThreeAnchors(benchmark::State& state) {
    Farm farm(false);
    // Tiles (10, 8) to (13, 11), masked inside; top, right, bottom and left anchors.
    const auto block = farm.Obstacle(10, 8, 4, 4, 353, 288);
    farm.Block(305, 244, 401, 332);
    for (auto [x, y] : {std::pair{0, -50}, {54, 0}, {0, 50}, {-54, 0}}) {
        block->AnchorPoints->AddLast(TVector::Create(x, y));
    }
    const auto bird = farm.Bird(0, 0);
    bird->animalState = 0;
    for (auto _ : state) {
        farm.SetOff(*bird, 353, 243.9f, 353, 500);
        bird->FindShortestPath();
        benchmark::DoNotOptimize(bird->walkPath);
    }
}
BENCHMARK(BM_DetourWithinThreeAnchors)->Unit(benchmark::kMicrosecond);

void BM_FreeSpotSearchToItsCap(benchmark::State& state) {
    Farm farm(false);
    farm.Block(0, 0, 1024, 768);
    const auto bird = farm.Bird(10, 10);
    for (auto _ : state) {
        float gx = 0, gy = 0;
        benchmark::DoNotOptimize(bird->GetRandomWalk(gx, gy, 1));
    }
}
BENCHMARK(BM_FreeSpotSearchToItsCap)->Unit(benchmark::kMicrosecond);

void BM_TwoPeacocksWalkingTick(benchmark::State& state) {
    Farm farm(true);
    const TPeacockRef birds[] = {farm.Bird(1, 12), farm.Bird(30, 20)};
    // Across the farm and back, each leg a walk to rest.
    const float legs[][4] = {{40, 400, 980, 380}, {980, 640, 60, 300}};
    int leg[] = {0, 0};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            TPeacock& bird = *birds[i];
            if (bird.animalState != TPeacock::animalStateWalkToRestingPlace) {
                const float* l = legs[i];
                const int flip = leg[i]++ % 2;
                bird.goalx = flip ? l[0] : l[2];
                bird.goaly = flip ? l[1] : l[3];
                bird.animalState = TPeacock::animalStateWalkToRestingPlace;
                bird.StartWalking();
            }
            bird.Logic();
        }
    }
}
BENCHMARK(BM_TwoPeacocksWalkingTick)->Unit(benchmark::kMicrosecond);

}  // namespace
