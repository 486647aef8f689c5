// One game frame of a full particle manager: 5,000 live particles (a trail with a
// speed, spin, weight and over-life graphs, alpha and additive emitters), updated at
// 240 Hz for a 60 Hz frame (four updates) and drawn once. Its goal and bound:
// tests/bench/bounds.txt.
#include <benchmark/benchmark.h>

#include "particle_fixtures.h"
#include "platform/particles/effects_library.h"
#include "platform/particles/particle_manager.h"
#include "platform/services.h"

namespace {

const char* kXml = R"(<EFFECTS>
<SHAPES><IMAGE URL="p.png" WIDTH="4" HEIGHT="4" FRAMES="4" INDEX="1"/></SHAPES>
<EFFECT NAME="Load" TYPE="1" HANDLE_CENTER="1" EMISSION_TYPE="1" EFFECT_LENGTH="1000">
  <AREA_WIDTH FRAME="0" VALUE="200"/><AREA_HEIGHT FRAME="0" VALUE="100"/>
  <PARTICLE NAME="glow" BLENDMODE="4" ANIMATE="1" HANDLE_CENTERED="1" ANGLE_TYPE="1">
    <SHAPE_INDEX>1</SHAPE_INDEX>
    <AMOUNT FRAME="0" VALUE="1250"/><LIFE FRAME="0" VALUE="2000"/>
    <BASE_SPEED FRAME="0" VALUE="40"/><VELOCITY_VARIATION FRAME="0" VALUE="30"/>
    <BASE_WEIGHT FRAME="0" VALUE="20"/><BASE_SPIN FRAME="0" VALUE="90"/>
    <SPIN_VARIATION FRAME="0" VALUE="90"/><BASE_SIZE_X FRAME="0" VALUE="12"/>
    <BASE_SIZE_Y FRAME="0" VALUE="12"/><EMISSION_RANGE FRAME="0" VALUE="60"/>
    <ALPHA_OVERTIME FRAME="0" VALUE="0"/><ALPHA_OVERTIME FRAME="0.2" VALUE="1"/>
    <ALPHA_OVERTIME FRAME="1" VALUE="0"/>
    <SCALE_X_OVERTIME FRAME="0" VALUE="0.5"/><SCALE_X_OVERTIME FRAME="1" VALUE="1.5"/>
    <SCALE_Y_OVERTIME FRAME="0" VALUE="0.5"/><SCALE_Y_OVERTIME FRAME="1" VALUE="1.5"/>
    <GREEN_OVERTIME FRAME="0" VALUE="255"/><GREEN_OVERTIME FRAME="1" VALUE="100"/>
  </PARTICLE>
  <PARTICLE NAME="smoke" BLENDMODE="3" LAYER="1" HANDLE_CENTERED="1" LOCK_ANGLE="1">
    <SHAPE_INDEX>1</SHAPE_INDEX>
    <AMOUNT FRAME="0" VALUE="1250"/><LIFE FRAME="0" VALUE="2000"/>
    <BASE_SPEED FRAME="0" VALUE="60"/><DIRECTION_VARIATION FRAME="0" VALUE="45"/>
    <ALPHA_OVERTIME FRAME="0" VALUE="1"/><ALPHA_OVERTIME FRAME="1" VALUE="0"/>
    <STRETCH_OVERTIME FRAME="0" VALUE="1"/>
  </PARTICLE>
</EFFECT>
</EFFECTS>)";

void BM_ParticleFrame(benchmark::State& state) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::SetUpdateFrequency(240);
    particles_test::TempDir dir;
    particles_test::WriteZip(dir.Path() / "bench.eff",
                             {{"DATA.XML", kXml}, {"p.png", particles_test::Png()}});
    auto lib = plat::LoadEffects(dir.File("bench.eff"), true);
    if (!lib) {
        state.SkipWithError("library did not load");
        return;
    }
    auto manager = plat::CreateParticleManager(5000);
    manager->SetScreenSize(1024, 768);
    manager->SetOrigin(512, 384, 1);
    manager->Seed(1);
    auto effect = plat::CopyEffect(lib->GetEffect(u"Load"), manager, 0);
    effect->SetX(512);
    effect->SetY(384);
    manager->addeffect(effect);
    // Two seconds of 2,500 particles a second fill the pool; new ones replace the
    // ones that die, so it stays full.
    for (int i = 0; i < 480; ++i) manager->Update();
    float x = 512;
    for (auto _ : state) {
        x = x > 700 ? 300 : x + 2;
        effect->SetX(x);
        for (int i = 0; i < 4; ++i) manager->Update();
        manager->DrawParticles(1.0f);
    }
    state.counters["particles"] = manager->ParticleCount();
    plat::ShutdownPlatform();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
