// The particle module's running side: managers, effects and their particles.
//
// A manager owns a fixed pool of particles, chosen at creation, and the effects that
// run in it. Effects are copies of library templates (CopyEffect) started with
// addeffect; each Update advances every effect and particle by the module's update
// time (1000 / update frequency ms, the same for all managers); DrawParticles draws
// them, tweened between the last two updates.
//
// Lifecycle of an effect and its flags
// - running: from addeffect until it ends; it emits unless soft-killed.
// - softkill(): stops emitting and sets `dying`, whatever state the effect is in
//   (also after ClearAll or hardkill ended it); the particles out already live on.
// - dead: the manager sets `dead` once a running effect has had no particles for
//   kIdleTimeMs of effect time, and drops it. A running effect that simply stops
//   emitting goes dead the same way, so an effect meant to run until it is
//   soft-killed must keep particles alive.
// - hardkill(): ends it at once, its particles and sub-effects too; `dead` is never
//   set. Safe to call any number of times, on any effect.
// - ClearAll(): ends every effect of the manager at once, like hardkill, and sets
//   neither `dying` nor `dead`.
// An ended effect stays ended: adding it again does nothing.
//
// When the pool is used up, emitters skip the particles they would spawn; nothing
// grows. Random numbers come from a generator owned by the manager, seeded from the
// platform's generator when the manager is created (Seed replays a sequence).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/particles/effects_library.h"
#include "platform/system/random.h"

namespace plat {

class ParticleManager;
using ParticleManagerPtr = std::shared_ptr<ParticleManager>;

class Effect : public std::enable_shared_from_this<Effect> {
public:
    explicit Effect(EffectDefPtr def);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    void SetX(float x) { x_ = x; }
    void SetY(float y) { y_ = y; }
    float X() const { return x_; }
    float Y() const { return y_; }

    void softkill() { dying_ = true; }
    void hardkill();
    // Hides every emitter: the particles keep moving but are not drawn.
    void hideall() { hidden_ = true; }

    bool dying() const { return dying_; }
    bool dead() const { return dead_; }
    // True while the effect runs in a manager.
    bool Running() const { return manager_ != nullptr; }
    // Living particles of this effect (its sub-effects' not counted).
    int ParticleCount() const { return particleCount_; }

    const EffectDef& Def() const { return *def_; }
    const EffectDefPtr& DefPtr() const { return def_; }
    const String& Name() const { return def_->name; }
    const String& Path() const { return def_->path; }

private:
    friend class ParticleManager;

    struct EmitterState {
        const EmitterDef* def = nullptr;
        double counter = 0.0;  // particles owed, spawned as whole ones
        bool fired = false;    // one-shot and single-particle emitters fire once
        float globalVelocity = 1.0f;
        bool turns = false;    // the direction changes over the particle's life
        bool aligned = false;  // particles keep facing their travel
        int layer = 0;
    };

    EffectDefPtr def_;
    ParticleManager* manager_ = nullptr;
    bool ended_ = false;
    bool dying_ = false;
    bool dead_ = false;
    bool hidden_ = false;
    bool started_ = false;
    bool outward_ = true;  // the next particle of EMISSION_TYPE 3 goes out
    float x_ = 0.0f, y_ = 0.0f;
    float prevX_ = 0.0f, prevY_ = 0.0f;  // position at the last update
    double age_ = 0.0;                   // ms since the first update
    double idle_ = 0.0;                  // ms without particles
    int particleCount_ = 0;
    int gridStep_ = 0;  // next grid point for EMITATPOINTS
    std::vector<EmitterState> emitters_;

    // Effect graph values at the current update.
    float amount_ = 1, life_ = 1, sizeX_ = 1, sizeY_ = 1, velocity_ = 1, weight_ = 1, spin_ = 1,
          alpha_ = 1, emissionAngle_ = 0, emissionRange_ = 0, areaW_ = 0, areaH_ = 0, angle_ = 0,
          stretch_ = 1, zoom_ = 1;

    // Sub-effects: the effect they belong to (itself for a top-level effect) and the
    // particle they follow (pool slot and its generation at spawn; -1 for none).
    Effect* root_ = this;
    int subCount_ = 0;    // running sub-effects (on the root)
    EffectPtr rootHold_;  // keeps the root alive while a sub-effect runs
    int parentSlot_ = -1;
    std::uint32_t parentGeneration_ = 0;
};

// A living particle as seen from outside (for inspection and tests).
struct ParticleInfo {
    const Effect* effect;  // the effect that spawned it (a sub-effect's are internal)
    const Effect* root;    // the top-level effect it belongs to
    float x, y;            // world position at the last update
    float age, life;       // ms
    float frame;
    float rotation;
};

class ParticleManager {
public:
    // Effect time without particles after which an effect is dead.
    static constexpr double kIdleTimeMs = 500.0;
    static constexpr int kMaxPoolSize = 1 << 20;

    explicit ParticleManager(int poolSize);
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Starts a copied effect in this manager (nothing for null, an effect already
    // running or one that has ended).
    void addeffect(const EffectPtr& effect);
    // The screen the particles are drawn on and the world point shown at its centre,
    // with z the zoom: screen = (world - origin) * z + screen size / 2. The default
    // (no screen, origin 0, 0, z 1) draws world points where they are.
    void SetScreenSize(int width, int height);
    void SetOrigin(float x, float y, float z = 1.0f);
    // One step of the module's update time for every effect and particle.
    void Update();
    // Draws every visible particle, layer by layer, at the position `tween` of the
    // way from the previous update to the last one (clamped to 0..1).
    void DrawParticles(float tween = 1.0f);
    void ClearAll();

    int PoolSize() const { return int(pool_.size()); }
    int ParticleCount() const { return int(live_.size()); }
    int EffectCount() const { return int(effects_.size()); }
    void Seed(int seed) { random_.Seed(seed); }
    // Every living particle, oldest first.
    std::vector<ParticleInfo> Particles() const;

private:
    friend class Effect;

    struct Particle {
        Effect* effect = nullptr;
        const Effect::EmitterState* emitter = nullptr;
        std::uint32_t generation = 0;
        bool alive = false;
        float x = 0, y = 0;    // world position, or offset from the effect when relative
        float wx = 0, wy = 0;  // world position at the last update
        float px = 0, py = 0;  // world position at the update before
        float direction = 0;   // launch direction, degrees
        float wander = 0;      // accumulated random wander, degrees
        float dirX = 0, dirY = -1;
        float speed = 0, weight = 0, fall = 0, spin = 0, wanderRate = 0;
        float sizeX = 0, sizeY = 0;
        float rotation = 0;
        float frame = 0;
        float age = 0, life = 1;
        float vx = 0, vy = 0;  // velocity at the last update, px/s
        std::uint8_t red = 255, green = 255, blue = 255;
    };

    void Remove(Effect& effect);
    void Detach(Effect& effect);
    void FreeParticlesOf(const Effect* effect);
    void UpdateEffect(Effect& e, double dt);
    void Spawn(Effect& e, Effect::EmitterState& em, int count, double effectTime);
    void SpawnOne(Effect& e, Effect::EmitterState& em, float fx, float fy, double effectTime);
    void UpdateParticles(float dt);
    // The angle of a particle that faces its travel.
    static float Facing(const Particle& p);
    float Rnd(float a, float b) { return a + (b - a) * random_.RndFloat(); }

    std::vector<Particle> pool_;
    std::vector<int> free_;  // free pool slots
    std::vector<int> live_;  // living slots, oldest first
    std::vector<EffectPtr> effects_;
    Random random_;
    int screenW_ = 0, screenH_ = 0;
    float originX_ = 0, originY_ = 0, zoom_ = 1;
    std::uint32_t layerMask_ = 0;  // layers that may hold particles
};

ParticleManagerPtr CreateParticleManager(int poolSize);
// A new effect copied from a library template, for that manager (addeffect starts
// it). The third argument is accepted for the callers' form and ignored: templates
// never hold particles. Null when the template is null.
EffectPtr CopyEffect(const EffectPtr& effectTemplate, const ParticleManagerPtr& manager,
                     int copyParticles = 0);

// The module's global update frequency in updates per second (default 30); every
// manager's Update advances 1000 / frequency ms. Values that are not above 0 are
// ignored.
void SetUpdateFrequency(double updatesPerSecond);
double UpdateFrequency();
double UpdateTime();

// A template effect for the library (used by the reader).
EffectPtr MakeEffectTemplate(EffectDefPtr def);

}  // namespace plat
