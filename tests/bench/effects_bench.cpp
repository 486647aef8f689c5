// One pass of the farm's effect handler at its busiest: 30 flights of every kind with
// their trails sharing the 5000-particle pool, kept running by restarting each flight
// that ends. Its goal and bound: tests/bench/bounds.txt.
//   bwd_effects_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <memory>

#include "dize/effect_handler.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/particles/particle_manager.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "studio/startup_globals.h"

namespace {

// A trail that keeps emitting until it is soft-killed.
plat::EffectPtr Trail() {
    auto emitter = std::make_shared<plat::EmitterDef>();
    emitter->graphs[plat::kEmLife].AddKey({0.0f, 1500.0f});
    emitter->graphs[plat::kEmAmount].AddKey({0.0f, 120.0f});
    for (auto& g : emitter->graphs) g.Compile();
    auto def = std::make_shared<plat::EffectDef>();
    def->name = u"Fly";
    def->emitters.push_back(emitter);
    for (auto& g : def->graphs) g.Compile();
    return plat::MakeEffectTemplate(def);
}

void BM_HandlerPass(benchmark::State& state) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::InstallFakeClock(1000);
    Delta = 1.0f;
    plat::SetUpdateFrequency(240);
    ParticleEffects.fly = Trail();
    TEffectHandler handler;
    std::vector<TEffectRef> running;
    auto start = [&](int i) {
        const float x = 40.0f + 30.0f * static_cast<float>(i);
        switch (i % 3) {
            case 0:
                return handler.StartFly(x, 300, 646, 748, nullptr);
            case 1:
                return handler.StartFlyToBarn(712, 748, 349, 250, nullptr);
            default:
                return handler.StartFlyImageTowardsContainer(x, 200, 778, 748, nullptr);
        }
    };
    for (int i = 0; i < 30; ++i) running.push_back(start(i));
    // Let the trails fill the pool first.
    for (int i = 0; i < 400; ++i) {
        handler.Logic(0, nullptr);
        for (int k = 0; k < 30; ++k)
            if (!running[size_t(k)] || running[size_t(k)]->done) running[size_t(k)] = start(k);
    }
    for (auto _ : state) {
        handler.Logic(0, nullptr);
        for (int k = 0; k < 30; ++k)
            if (!running[size_t(k)] || running[size_t(k)]->done) running[size_t(k)] = start(k);
    }
    state.counters["particles"] = handler.particleManager->ParticleCount();
    state.counters["effects"] = static_cast<double>(handler.effects->Count());
    ParticleEffects = {};
    plat::ShutdownPlatform();
}
BENCHMARK(BM_HandlerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
