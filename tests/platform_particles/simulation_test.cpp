// The running side: spawning by the graphs, the effect lifecycle and its flags, the
// pool's limit, relative particles, sub-effects, seeded replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "particle_fixtures.h"
#include "platform/particles/effects_library.h"
#include "platform/particles/particle_manager.h"
#include "platform/services.h"

using namespace particles_test;
using plat::EffectPtr;
using plat::ParticleManagerPtr;

namespace {

constexpr int kHz = 240;
// Milliseconds per update, about 4.17. The tests use it to turn counts of updates into time: 24
// updates are 100 ms, 60 are 250 ms and 240 are a second.
constexpr double kStep = 1000.0 / kHz;

class Simulation : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        // Has to follow InstallPlatform, which puts the frequency back to its default of 30.
        plat::SetUpdateFrequency(kHz);
    }
    void TearDown() override { plat::ShutdownPlatform(); }

    // ASSERT_TRUE can only be used in a function that returns void, so the library goes into a
    // member instead of being returned.
    void LoadLib(const std::string& body) {
        lib = plat::LoadEffects(WriteLibrary(dir, "sim.eff", body), true);
        ASSERT_TRUE(lib);
    }
    // Templates in the library are not run themselves: a copy is made for the manager and that
    // copy is added. The position is set before adding, so the first update already spawns at x,
    // y.
    EffectPtr Start(const ParticleManagerPtr& m, const char16_t* name, float x = 0, float y = 0) {
        auto e = plat::CopyEffect(lib->GetEffect(name), m, 0);
        e->SetX(x);
        e->SetY(y);
        m->addeffect(e);
        return e;
    }
    static void Run(const ParticleManagerPtr& m, int updates) {
        for (int i = 0; i < updates; ++i) m->Update();
    }
    // Updates until the effect turns dead (or the limit passes); the count used.
    static int RunUntilDead(const ParticleManagerPtr& m, const EffectPtr& e, int limit) {
        // Counts from 1, so a result above 0 means the effect died within the limit, and -1 means
        // it did not.
        for (int i = 1; i <= limit; ++i) {
            m->Update();
            if (e->dead()) return i;
        }
        return -1;
    }

    TempDir dir;
    plat::EffectsLibraryPtr lib;
};

// A steady stream: 100 particles a second living `life` ms, speed 0.
std::string Stream(const std::string& name, float life, const std::string& extraAttrs = "",
                   const std::string& extraKeys = "") {
    // The AMOUNT of 100 a second comes to about 0.42 particles per update at 240 Hz, so whole
    // particles appear only because the fractions add up from one update to the next.
    return EffectXml(name, "EFFECT_LENGTH=\"1000\"", "", extraAttrs,
                     Key("AMOUNT", 0, 100) + Key("LIFE", 0, life) + extraKeys);
}

// Every particle lives 5000 ms, so none dies within the second that is measured and the number
// alive equals the number spawned. The rising rate averages 100 and may be off by one, as it is
// sampled update by update; the constant rates must come out exactly.
TEST_F(Simulation, EmitsWhatTheGraphsAskForOverTheLength) {
    LoadLib(Stream("Steady", 5000) +
            // A rate rising from 0 to 200 a second over the effect's 1000 ms: 100 in all.
            EffectXml("Ramp", "EFFECT_LENGTH=\"1000\"", "", "",
                      Key("AMOUNT", 0, 0) + Key("AMOUNT", 1000, 200) + Key("LIFE", 0, 5000)) +
            // The effect's AMOUNT graph halves the emitter's rate.
            EffectXml("Half", "EFFECT_LENGTH=\"1000\"", Key("AMOUNT", 0, 0.5f), "",
                      Key("AMOUNT", 0, 100) + Key("LIFE", 0, 5000)));
    struct Case {
        const char16_t* name;
        int expected;
        int tolerance;
    } cases[] = {{u"Steady", 100, 0}, {u"Ramp", 100, 1}, {u"Half", 50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::ToUtf8(c.name));
        auto m = plat::CreateParticleManager(5000);
        auto e = Start(m, c.name);
        Run(m, kHz);  // one second: the effect's length
        EXPECT_NEAR(m->ParticleCount(), c.expected, c.tolerance);
        EXPECT_EQ(e->ParticleCount(), m->ParticleCount());
    }
}

TEST_F(Simulation, ParticlesLiveTheirLife) {
    LoadLib(Stream("Short", 250));
    auto m = plat::CreateParticleManager(5000);
    Start(m, u"Short");
    Run(m, kHz);
    // 100 a second living 250 ms: about 25 alive at any time.
    EXPECT_NEAR(m->ParticleCount(), 25, 1);
    // The small margin allows for rounding in the summed float ages.
    for (const auto& p : m->Particles()) EXPECT_LT(p.age, 250.0f + 1e-3f);
}

TEST_F(Simulation, SoftKilledEffectStopsAndTurnsDeadAfterItsParticlesAndTheIdleTime) {
    LoadLib(Stream("Trail", 200));
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Trail");
    // 60 updates are 250 ms, longer than a particle's 200 ms, so the stream has reached its steady
    // state and holds particles of every age.
    Run(m, 60);
    const int before = m->ParticleCount();
    ASSERT_GT(before, 0);
    e->softkill();
    // A soft kill sets dying at once, but dead has to wait until the particles are gone and the
    // idle time has passed.
    EXPECT_TRUE(e->dying());
    EXPECT_FALSE(e->dead());
    int last = before;
    int emptyAt = -1;
    for (int i = 1; i <= 400 && !e->dead(); ++i) {
        m->Update();
        EXPECT_LE(m->ParticleCount(), last);  // no new particles
        last = m->ParticleCount();
        if (last == 0 && emptyAt < 0) emptyAt = i;
    }
    ASSERT_TRUE(e->dead());
    ASSERT_GT(emptyAt, 0);
    // A particle born just before the kill lives 200 ms more, and one extra step allows for the
    // update in which it is removed.
    EXPECT_LE(emptyAt * kStep, 200.0 + kStep);  // the last particle lived out its life
    // A dead effect has also left the manager, although the test still holds its pointer.
    EXPECT_EQ(m->EffectCount(), 0);
    EXPECT_FALSE(e->Running());
}

TEST_F(Simulation, DeadComesOnlyAfterTheIdleTime) {
    LoadLib(Stream("Trail", 100));
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Trail");
    Run(m, 10);
    e->softkill();
    int emptyAt = 0;
    // Runs the manager until the last particle is gone, so that the count below covers the idle
    // time alone.
    while (m->ParticleCount() > 0) {
        m->Update();
        ++emptyAt;
    }
    const int more = RunUntilDead(m, e, 1000);
    ASSERT_GT(more, 0);
    // An update moves time on by a whole step, so the idle time can be met only to within one
    // step.
    EXPECT_NEAR(more * kStep, plat::ParticleManager::kIdleTimeMs, kStep);
}

TEST_F(Simulation, RunningEffectThatStopsEmittingGoesDeadOnItsOwn) {
    // A one-shot burst is never killed by its users: it dies down by itself.
    LoadLib(
        EffectXml("Burst", "", "", "ONE_SHOT=\"1\"", Key("AMOUNT", 0, 12) + Key("LIFE", 0, 300)));
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Burst");
    m->Update();
    EXPECT_EQ(m->ParticleCount(), 12);
    // 31 updates so far are about 129 ms, less than the life of 300 ms. The first twelve are
    // therefore still alive, and a second burst would have raised the count.
    Run(m, 30);
    EXPECT_EQ(m->ParticleCount(), 12);  // fired once only
    ASSERT_GT(RunUntilDead(m, e, 1000), 0);
    // Dead and dying are separate flags: dying records a soft kill, so an effect that ends by
    // itself is dead without ever having been dying.
    EXPECT_FALSE(e->dying());
}

TEST_F(Simulation, ClearAllEndsEffectsWithoutFlagsAndALaterSoftkillSetsDying) {
    LoadLib(Stream("Combo", 300));
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Combo");
    auto other = Start(m, u"Combo");
    Run(m, 50);
    ASSERT_GT(m->ParticleCount(), 0);
    m->ClearAll();
    EXPECT_EQ(m->ParticleCount(), 0);
    EXPECT_EQ(m->EffectCount(), 0);
    // Being cleared is not being killed: the effects are out of the manager, but neither flag is
    // set. Code that waits for dead after ClearAll would wait for ever.
    EXPECT_FALSE(e->dying());
    EXPECT_FALSE(e->dead());
    Run(m, 500);
    EXPECT_FALSE(e->dead());
    // The combo's path ends later: it soft-kills its effect and waits for dying.
    e->softkill();
    EXPECT_TRUE(e->dying());
    // Further updates no longer reach the effect, so it stays dying and does not turn dead.
    Run(m, 500);
    EXPECT_FALSE(e->dead());
    EXPECT_FALSE(other->dead());
    // An ended effect stays ended, and hard-killing it is harmless.
    m->addeffect(e);
    EXPECT_EQ(m->EffectCount(), 0);
    e->hardkill();
    e->hardkill();
    EXPECT_TRUE(e->dying());
    EXPECT_FALSE(e->dead());
}

TEST_F(Simulation, HardKilledEffectVanishesAtOnceAndIsNeverDead) {
    LoadLib(Stream("Fly", 300) + Stream("Keep", 300));
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Fly");
    auto keep = Start(m, u"Keep");
    Run(m, 50);
    // The other effect's count is noted before the kill, to show that a hard kill takes just the
    // particles of its own effect.
    const int kept = keep->ParticleCount();
    ASSERT_GT(e->ParticleCount(), 0);
    e->hideall();
    e->hardkill();
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_EQ(m->ParticleCount(), kept);
    EXPECT_EQ(m->EffectCount(), 1);
    // The hidden barn trail is killed again on every pass.
    for (int i = 0; i < 400; ++i) {
        e->hideall();
        e->hardkill();
        m->Update();
    }
    // A hard kill sets neither flag, however often it is repeated. The soft kill that follows
    // still sets dying.
    EXPECT_FALSE(e->dead());
    EXPECT_FALSE(e->dying());
    e->softkill();
    EXPECT_TRUE(e->dying());
    EXPECT_FALSE(keep->dead());

    // Killing a template or an effect never added is harmless too.
    lib->GetEffect(u"Fly")->hardkill();
    plat::CopyEffect(lib->GetEffect(u"Fly"), m, 0)->hardkill();
    EXPECT_EQ(m->EffectCount(), 1);
}

TEST_F(Simulation, RelativeParticlesMoveWithTheirEffect) {
    LoadLib(Stream("Rel", 5000, "RELATIVE=\"1\"") + Stream("Free", 5000));
    auto m = plat::CreateParticleManager(5000);
    auto rel = Start(m, u"Rel", 100, 100);
    auto free = Start(m, u"Free", 100, 100);
    Run(m, 24);
    // This copy keeps the old positions while the manager moves on.
    auto before = m->Particles();
    rel->SetX(300);
    rel->SetY(50);
    free->SetX(300);
    free->SetY(50);
    m->Update();
    auto after = m->Particles();
    int relSeen = 0, freeSeen = 0;
    // Particles are compared by index. The check on the effect stops the test if a slot has
    // changed hands, since the positions would then belong to different particles. Their speed is
    // 0, so a change of +200 and -50 can only come from the effect's own move.
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(before[i].effect, after[i].effect);
        if (before[i].effect == rel.get()) {
            EXPECT_FLOAT_EQ(after[i].x, before[i].x + 200);
            EXPECT_FLOAT_EQ(after[i].y, before[i].y - 50);
            ++relSeen;
        } else {
            EXPECT_FLOAT_EQ(after[i].x, before[i].x);
            EXPECT_FLOAT_EQ(after[i].y, before[i].y);
            ++freeSeen;
        }
    }
    EXPECT_GT(relSeen, 0);
    EXPECT_GT(freeSeen, 0);
}

TEST_F(Simulation, ParticlesMoveBySpeedDirectionAndWeight) {
    // SINGLE_PARTICLE gives one particle per effect, so the first entry is the one to follow. A
    // life of 10000 ms keeps it there for the whole second.
    LoadLib(EffectXml(
                "Right", "", "", "SINGLE_PARTICLE=\"1\"",
                Key("LIFE", 0, 10000) + Key("BASE_SPEED", 0, 240) + Key("EMISSION_ANGLE", 0, 90)) +
            EffectXml("Fall", "", "", "SINGLE_PARTICLE=\"1\"",
                      Key("LIFE", 0, 10000) + Key("BASE_WEIGHT", 0, 100)));
    auto m = plat::CreateParticleManager(10);
    Start(m, u"Right", 10, 20);
    Run(m, kHz);  // one second
    ASSERT_EQ(m->ParticleCount(), 1);
    auto p = m->Particles()[0];
    EXPECT_NEAR(p.x, 10 + 240, 1.5);  // 240 px/s to the right (90 degrees)
    // An angle of 90 degrees is straight to the right, so y must not change.
    EXPECT_NEAR(p.y, 20, 1e-3);

    auto m2 = plat::CreateParticleManager(10);
    Start(m2, u"Fall");
    Run(m2, kHz);
    p = m2->Particles()[0];
    EXPECT_NEAR(p.x, 0, 1e-3);
    // y grows downwards, so a positive weight makes the particle fall towards larger y.
    EXPECT_NEAR(p.y, 0.5 * 100, 1.0);  // half a g t^2 under 100 px/s^2
}

TEST_F(Simulation, SingleParticleHoldsUntilTheEffectIsKilled) {
    LoadLib(EffectXml("One", "", "", "SINGLE_PARTICLE=\"1\"", Key("LIFE", 0, 100)));
    auto m = plat::CreateParticleManager(10);
    auto e = Start(m, u"One");
    // 480 updates are 2000 ms, twenty times the particle's life, and it is still there. After the
    // soft kill a single update removes it, because its life is long over.
    Run(m, 480);
    EXPECT_EQ(m->ParticleCount(), 1);
    EXPECT_FALSE(e->dead());
    e->softkill();
    m->Update();
    EXPECT_EQ(m->ParticleCount(), 0);
    EXPECT_GT(RunUntilDead(m, e, 1000), 0);
}

TEST_F(Simulation, ExhaustedPoolStopsSpawningAndRecovers) {
    // At 1e9 a second the flood asks for over four million particles in one update. The 3e9 of the
    // one-shot is more than an int can hold, so the count has to be limited before it is
    // converted.
    LoadLib(EffectXml("Flood", "", "", "", Key("AMOUNT", 0, 1e9f) + Key("LIFE", 0, 100)) +
            EffectXml("Shot", "", "", "ONE_SHOT=\"1\"", Key("AMOUNT", 0, 3e9f)));
    auto m = plat::CreateParticleManager(50);
    auto e = Start(m, u"Flood");
    auto shot = Start(m, u"Shot");
    int most = 0;
    for (int i = 0; i < 100; ++i) {
        m->Update();
        ASSERT_LE(m->ParticleCount(), 50);
        most = std::max(most, m->ParticleCount());
    }
    // The flood refills the pool whenever its particles have died.
    EXPECT_EQ(most, 50);
    EXPECT_EQ(m->PoolSize(), 50);
    m->ClearAll();
    // Freed slots are used again.
    auto again = Start(m, u"Flood");
    m->Update();
    EXPECT_EQ(m->ParticleCount(), 50);

    // A negative size gives an empty pool, and effects added to it run without spawning.
    auto none = plat::CreateParticleManager(-5);
    EXPECT_EQ(none->PoolSize(), 0);
    Start(none, u"Flood");
    Run(none, 10);
    EXPECT_EQ(none->ParticleCount(), 0);
}

TEST_F(Simulation, SubEffectsFollowTheirParticlesAndGoWithAHardKill) {
    // Each of the two rocket particles carries its own copy of the Sparks effect. An effect counts
    // its own particles only, so the rocket reports 2 while the manager counts the sparks as well.
    LoadLib(
        "<EFFECT NAME=\"Rocket\"><PARTICLE NAME=\"r\" ONE_SHOT=\"1\">"
        "<SHAPE_INDEX>1</SHAPE_INDEX>" +
        Key("AMOUNT", 0, 2) + Key("LIFE", 0, 200) + Key("BASE_SPEED", 0, 100) +
        EffectXml("Sparks", "", "", "", Key("AMOUNT", 0, 240) + Key("LIFE", 0, 1000)) +
        "</PARTICLE></EFFECT>");
    auto m = plat::CreateParticleManager(5000);
    auto e = Start(m, u"Rocket");
    Run(m, 24);
    EXPECT_EQ(e->ParticleCount(), 2);
    EXPECT_EQ(m->EffectCount(), 3);  // the rocket and one sparks effect per particle
    EXPECT_GT(m->ParticleCount(), 2);
    // root is the outermost effect, so sparks lead back to the rocket and not to their own
    // sub-effect.
    for (const auto& p : m->Particles()) EXPECT_EQ(p.root, e.get());

    // Once the rockets are gone the sparks die down; the rocket is dead after them.
    const int n = RunUntilDead(m, e, 2000);
    ASSERT_GT(n, 0);
    // Counting starts 100 ms after the launch: the rockets have 100 ms left and the last sparks
    // live 1000 ms more. What goes beyond these 1100 ms is idle time.
    EXPECT_GT(n * kStep, 200.0 + 1000.0);
    EXPECT_EQ(m->EffectCount(), 0);

    auto e2 = Start(m, u"Rocket");
    Run(m, 24);
    e2->hardkill();
    EXPECT_EQ(m->ParticleCount(), 0);
    EXPECT_EQ(m->EffectCount(), 0);
}

TEST_F(Simulation, SameSeedSameParticles) {
    LoadLib(EffectXml("Spray", "TYPE=\"1\" HANDLE_CENTER=\"1\"",
                      Key("AREA_WIDTH", 0, 50) + Key("AREA_HEIGHT", 0, 20), "",
                      Key("AMOUNT", 0, 200) + Key("LIFE", 0, 500) + Key("LIFE_VARIATION", 0, 200) +
                          Key("BASE_SPEED", 0, 50) + Key("VELOCITY_VARIATION", 0, 50) +
                          Key("EMISSION_RANGE", 0, 360) + Key("DIRECTION_VARIATION", 0, 90)));
    auto run = [&](int seed) {
        auto m = plat::CreateParticleManager(5000);
        // The seed is set before the effect is started, so every random draw of the run comes
        // after it.
        m->Seed(seed);
        Start(m, u"Spray", 500, 400);
        Run(m, 120);
        return m->Particles();
    };
    // Runs with equal seeds have to agree exactly, which is why the floats are compared without a
    // margin.
    const auto a = run(77), b = run(77), c = run(78);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // A different number of particles already counts as a difference. It also keeps the loop from
    // reading c by index when c may be the shorter one.
    bool differs = a.size() != c.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].life, b[i].life);
        if (!differs && (a[i].x != c[i].x || a[i].y != c[i].y)) differs = true;
        // Spawned inside the centred area, then moved at most 100 px/s for 500 ms.
        EXPECT_LE(std::fabs(a[i].x - 500), 25 + 50 + 1);
    }
    EXPECT_TRUE(differs);
}

TEST_F(Simulation, UpdateFrequencyDefaultsTo30AndIgnoresNonsense) {
    // Installing again undoes the 240 that SetUp has set.
    plat::InstallPlatform(plat::Backend::Null);
    EXPECT_DOUBLE_EQ(plat::UpdateFrequency(), 30.0);
    EXPECT_DOUBLE_EQ(plat::UpdateTime(), 1000.0 / 30.0);
    plat::SetUpdateFrequency(0);
    plat::SetUpdateFrequency(-1);
    // NaN is neither above nor below 0, so a plain test for "zero or less" would let it through.
    plat::SetUpdateFrequency(std::nan(""));
    EXPECT_DOUBLE_EQ(plat::UpdateFrequency(), 30.0);
    plat::SetUpdateFrequency(240);
    EXPECT_DOUBLE_EQ(plat::UpdateTime(), 1000.0 / 240.0);
}

TEST_F(Simulation, ManagerGoneEffectsStayUsable) {
    LoadLib(Stream("Trail", 300));
    EffectPtr e;
    {
        auto m = plat::CreateParticleManager(100);
        e = Start(m, u"Trail");
        Run(m, 10);
    }
    // The effect outlives its manager, which has to end it on the way out. The calls below must
    // then work on the effect alone: the soft kill still sets dying, and dead stays false.
    EXPECT_FALSE(e->Running());
    e->SetX(5);
    e->softkill();
    e->hardkill();
    EXPECT_TRUE(e->dying());
    EXPECT_FALSE(e->dead());
    // Copying a template that was not found gives null instead of failing.
    EXPECT_FALSE(plat::CopyEffect(nullptr, nullptr, 0));
}

}  // namespace
