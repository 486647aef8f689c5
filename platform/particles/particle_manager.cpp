/*
 * Runs particle effects on a fixed pool of slots: emitters turn rates into spawned particles, each
 * update ages and moves them, and drawing turns the living ones into scaled, rotated sprites. An
 * update first evaluates the effect graphs and spawns, then steps the particles, because particle
 * motion reads the values the effects have just stored. Particles point at their effect and
 * emitter without owning them, so an effect may leave the manager only after its particles are
 * freed. Sub-effects follow a particle by slot and generation, and count on their top-level
 * effect, which stays in the manager until they are gone.
 */
#include "platform/particles/particle_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_gfx.h"
#include "platform/services.h"
#include "platform/system/system_services.h"

namespace plat {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// At most this many particles are owed by one emitter at a time, so a huge AMOUNT
// costs no more than a full pool.
constexpr double kMaxOwed = double(ParticleManager::kMaxPoolSize);

float Frac(float v) {
    return v - std::floor(v);
}

// The point of the particle's life at which a graph repeated `repeat` times is read.
float Repeated(float f, int repeat) {
    // With repeat 3, f = 0.5 becomes 1.5 and reads the graph at 0.5. At f = 1 a repeated graph is
    // read at 0 again, while an unrepeated one is read at its end.
    return repeat > 1 ? Frac(f * float(repeat)) : f;
}

int ClampColour(float v) {
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : int(v);
}

}  // namespace

// ---- Effect -------------------------------------------------------------------------

Effect::Effect(EffectDefPtr def) : def_(std::move(def)) {
    // The definition must not be null. Emitter states keep plain pointers into it, which def_
    // keeps valid, and particles later point at the states themselves, so emitters_ must not grow
    // or be reordered after construction.
    emitters_.reserve(def_->emitters.size());
    for (const auto& m : def_->emitters) {
        EmitterState s;
        s.def = m.get();
        const Graph& dir = m->graphs[kEmDirection];
        // False only when both direction graphs are constant zero. UpdateParticles then skips the
        // sine and cosine and keeps the direction computed at launch.
        s.turns = !(dir.Constant() && dir.Evaluate(0.0f) == 0.0f) ||
                  !(m->graphs[kEmDirectionVariation].Constant() &&
                    m->graphs[kEmDirectionVariation].Evaluate(0.0f) == 0.0f);
        s.aligned = m->angleType == 0 && m->lockAngle;
        // DrawParticles visits layers 0 to kMaxLayer, so a layer outside that range would not be
        // drawn, and the layer is also a shift count for layerMask_.
        s.layer = std::clamp(m->layer, 0, EmitterDef::kMaxLayer);
        emitters_.push_back(s);
    }
}

Effect::~Effect() = default;

void Effect::hardkill() {
    // Set even when no manager runs the effect, so a copy killed before addeffect cannot be
    // started later.
    ended_ = true;
    if (manager_) manager_->Remove(*this);
}

EffectPtr MakeEffectTemplate(EffectDefPtr def) {
    return std::make_shared<Effect>(std::move(def));
}

EffectPtr CopyEffect(const EffectPtr& effectTemplate, const ParticleManagerPtr& manager,
                     int copyParticles) {
    if (!effectTemplate) return nullptr;
    // The copy shares the template's definition and graphs; only the running state, such as
    // position, age and emitter counters, is its own and starts fresh.
    return std::make_shared<Effect>(effectTemplate->DefPtr());
}

// ---- Update frequency -----------------------------------------------------------------

void SetUpdateFrequency(double updatesPerSecond) {
    // NaN fails the first test and infinity the second; an infinite frequency would make the
    // update time 0 and freeze every effect.
    if (updatesPerSecond > 0.0 && std::isfinite(updatesPerSecond))
        Platform().particleUpdateFrequency = updatesPerSecond;
}

double UpdateFrequency() {
    return Platform().particleUpdateFrequency;
}
double UpdateTime() {
    // Milliseconds per update: 30 updates per second give about 33.3 ms.
    return 1000.0 / Platform().particleUpdateFrequency;
}

// ---- Manager --------------------------------------------------------------------------

ParticleManagerPtr CreateParticleManager(int poolSize) {
    return std::make_shared<ParticleManager>(poolSize);
}

ParticleManager::ParticleManager(int poolSize)
    : random_(Platform().system->random().Rand(1, 2147483646)) {
    // A negative size becomes an empty pool: effects still run and go dead after the idle time,
    // but spawn nothing.
    const int n = std::clamp(poolSize, 0, kMaxPoolSize);
    pool_.resize(std::size_t(n));
    // Each slot is in either free_ or live_, so with both reserved to the pool size, moving slots
    // between them does not allocate.
    free_.reserve(std::size_t(n));
    live_.reserve(std::size_t(n));
    // Filled backwards because slots are taken from the back: with n = 3 the list is 2, 1, 0 and
    // slot 0 is used first.
    for (int i = n - 1; i >= 0; --i) free_.push_back(i);
}

ParticleManager::~ParticleManager() {
    // Callers may still hold these effects; clearing their manager pointer keeps a later hardkill
    // from reaching a destroyed manager.
    for (auto& e : effects_) Detach(*e);
}

void ParticleManager::addeffect(const EffectPtr& effect) {
    if (!effect || effect->ended_ || effect->manager_) return;
    effect->manager_ = this;
    effects_.push_back(effect);
}

void ParticleManager::SetScreenSize(int width, int height) {
    screenW_ = width;
    screenH_ = height;
}

void ParticleManager::SetOrigin(float x, float y, float z) {
    originX_ = x;
    originY_ = y;
    zoom_ = z;
}

void ParticleManager::Detach(Effect& e) {
    // Dropping rootHold_ can release a reference to the top-level effect, so anything still needed
    // from the root must be done before this call, and the caller must hold its own reference to
    // e.
    e.manager_ = nullptr;
    e.ended_ = true;
    e.rootHold_.reset();
}

void ParticleManager::FreeParticlesOf(const Effect* root) {
    // Survivors are packed towards the front in place, which keeps live_ in oldest-first order.
    // Matching on root_ also catches the particles of sub-effects at any depth. The effects must
    // still exist here, since each particle's effect is read.
    std::size_t out = 0;
    for (int slot : live_) {
        Particle& p = pool_[std::size_t(slot)];
        if (p.effect->root_ == root) {
            p.alive = false;
            ++p.generation;
            --p.effect->particleCount_;
            free_.push_back(slot);
        } else {
            live_[out++] = slot;
        }
    }
    live_.resize(out);
}

void ParticleManager::Remove(Effect& root) {
    // Only top-level effects are seen from outside; a hard kill takes the effect's
    // sub-effects and all their particles with it.
    FreeParticlesOf(&root);
    // Holds the erased effects until they are detached; without it, erasing could destroy the root
    // while its fields are still being written.
    std::vector<EffectPtr> gone;
    std::erase_if(effects_, [&](const EffectPtr& p) {
        if (p->root_ != &root) return false;
        gone.push_back(p);
        return true;
    });
    root.subCount_ = 0;
    for (auto& g : gone) Detach(*g);
}

void ParticleManager::ClearAll() {
    for (int slot : live_) {
        Particle& p = pool_[std::size_t(slot)];
        p.alive = false;
        ++p.generation;
        p.effect->particleCount_ = 0;
        free_.push_back(slot);
    }
    live_.clear();
    // The particles were released first because that loop writes to their effects; the moved list
    // then keeps the effects alive through Detach.
    auto gone = std::move(effects_);
    effects_.clear();
    for (auto& e : gone) {
        e->subCount_ = 0;
        Detach(*e);
    }
}

void ParticleManager::Update() {
    const double dt = UpdateTime();
    // Effects first (they follow their particles and spawn), then particles; effects
    // spawned as sub-effects during this pass start on the next one.
    const std::size_t count = effects_.size();
    // Goes by index up to the old count because SpawnOne appends sub-effects to effects_, which
    // may reallocate the list and would invalidate iterators. The effects themselves do not move.
    for (std::size_t i = 0; i < count; ++i) UpdateEffect(*effects_[i], dt);
    UpdateParticles(float(dt));

    // Effects without particles for the idle time are dead.
    std::vector<EffectPtr> dead;
    for (auto& e : effects_) {
        // Running sub-effects keep their root from idling even when it has no particles of its
        // own. At 30 updates per second the idle time is about 15 updates in a row, and a single
        // particle restarts the count.
        if (e->particleCount_ > 0 || e->subCount_ > 0) {
            e->idle_ = 0.0;
            continue;
        }
        e->idle_ += dt;
        if (e->idle_ >= kIdleTimeMs) dead.push_back(e);
    }
    // Removal waits until the scan is over, as erasing would disturb the loop above. A root whose
    // last sub-effect dies here begins its own idle time on the next update.
    for (auto& e : dead) {
        std::erase(effects_, e);
        // Must come before Detach, which gives up the sub-effect's hold on the root.
        if (e->root_ != e.get()) --e->root_->subCount_;
        e->dead_ = true;
        Detach(*e);
    }
}

void ParticleManager::UpdateEffect(Effect& e, double dt) {
    if (e.parentSlot_ >= 0) {
        // A sub-effect follows its particle and dies down once the particle is gone.
        const Particle& p = pool_[std::size_t(e.parentSlot_)];
        // The generation changes whenever a slot is freed or refilled, so a slot already reused by
        // another particle is recognised and not followed.
        if (!p.alive || p.generation != e.parentGeneration_) {
            e.dying_ = true;
            e.parentSlot_ = -1;
        } else {
            e.x_ = p.wx;
            e.y_ = p.wy;
        }
    }
    // Without this the first particles would be spread along a line from 0, 0 to the place where
    // the effect was put.
    if (!e.started_) {
        e.started_ = true;
        e.prevX_ = e.x_;
        e.prevY_ = e.y_;
    }

    const EffectDef& d = *e.def_;
    double t = e.age_;
    // A positive length loops the effect graphs: with length 2000 and age 4500 they are read at
    // 500. Otherwise they are read at the full age.
    if (d.effectLength > 0) t = std::fmod(t, double(d.effectLength));
    const float ft = float(t);
    const auto& g = d.graphs;
    e.amount_ = g[kEffAmount].Get(ft);
    e.life_ = g[kEffLife].Get(ft);
    e.sizeX_ = g[kEffSizeX].Get(ft);
    e.sizeY_ = d.uniform ? e.sizeX_ : g[kEffSizeY].Get(ft);
    e.velocity_ = g[kEffVelocity].Get(ft);
    e.weight_ = g[kEffWeight].Get(ft);
    e.spin_ = g[kEffSpin].Get(ft);
    e.alpha_ = g[kEffAlpha].Get(ft);
    e.emissionAngle_ = g[kEffEmissionAngle].Get(ft);
    e.emissionRange_ = g[kEffEmissionRange].Get(ft);
    e.areaW_ = g[kEffAreaWidth].Get(ft);
    e.areaH_ = g[kEffAreaHeight].Get(ft);
    e.angle_ = g[kEffAngle].Get(ft);
    e.stretch_ = g[kEffStretch].Get(ft);
    e.zoom_ = g[kEffGlobalZoom].Get(ft);

    for (auto& em : e.emitters_) {
        const EmitterDef& m = *em.def;
        // Refreshed before the dying check because particles already out still use it for their
        // speed.
        em.globalVelocity = m.graphs[kEmGlobalVelocity].Get(ft);
        if (e.dying_) continue;
        // Variation only adds: amount 10 with variation 5 gives 10 to 15, which is then multiplied
        // by the effect's own amount.
        const float variation = m.graphs[kEmAmountVariation].Get(ft);
        const double amount = double(
            (m.graphs[kEmAmount].Get(ft) + (variation > 0.0f ? Rnd(0.0f, variation) : 0.0f)) *
            e.amount_);
        int n = 0;
        if (m.singleParticle || m.oneShot) {
            if (em.fired) continue;
            em.fired = true;
            // Here the amount is a number of particles rather than a rate, rounded to nearest: 2.6
            // gives 3. The emitter counts as fired even if this comes to 0 or the pool is full.
            n = m.singleParticle ? 1 : int(std::clamp(std::floor(amount + 0.5), 0.0, kMaxOwed));
        } else {
            // The amount is per second, and fractions carry over. At 45 per second and 33.3 ms,
            // 1.5 are owed: one spawns and 0.5 stays, so the next update reaches 2 and spawns two.
            if (amount > 0.0) em.counter = std::min(em.counter + amount * dt / 1000.0, kMaxOwed);
            // A hair under one still counts, so a rate that adds up to a whole number of
            // particles over the effect gives exactly that many.
            const double whole = std::floor(em.counter + 1e-6);
            n = int(whole);
            // The hair added above can make the whole number slightly larger than the counter,
            // hence the floor at 0. The full number is subtracted even if the pool runs out, so
            // skipped particles are not made up later.
            em.counter = std::max(0.0, em.counter - whole);
        }
        if (n > 0) Spawn(e, em, n, t);
    }
    e.prevX_ = e.x_;
    e.prevY_ = e.y_;
    e.age_ += dt;
}

void ParticleManager::Spawn(Effect& e, Effect::EmitterState& em, int count, double effectTime) {
    // Spread the new particles along the way the effect moved since the last update,
    // so a moving effect leaves an even trail.
    for (int k = 0; k < count && !free_.empty(); ++k) {
        // With two particles and a move from 0 to 10, they start at 5 and 10; the last one is
        // always at the current position.
        const float f = float(k + 1) / float(count);
        SpawnOne(e, em, e.prevX_ + (e.x_ - e.prevX_) * f, e.prevY_ + (e.y_ - e.prevY_) * f,
                 effectTime);
    }
}

void ParticleManager::SpawnOne(Effect& e, Effect::EmitterState& em, float fx, float fy,
                               double effectTime) {
    const EffectDef& d = *e.def_;
    const EmitterDef& m = *em.def;
    const float t = float(effectTime);
    const auto& g = m.graphs;

    // Where in the effect's area.
    const float w = e.areaW_, h = e.areaH_;
    float ox = 0.0f, oy = 0.0f;
    const int gx = std::clamp(d.maxGX, 1, 100000), gy = std::clamp(d.maxGY, 1, 100000);
    int point = 0;
    // The grid step belongs to the effect, so its emitters take turns on the same points. In
    // reverse, step 0 of 6 cells picks point 5.
    if (d.emitAtPoints) {
        const int cells = d.type == 1 ? gx * gy : gx;
        point = e.gridStep_ % cells;
        if (d.reverseSpawnDirection) point = cells - 1 - point;
        e.gridStep_ = (e.gridStep_ + 1) % cells;
    }
    switch (d.type) {
        case 1:  // area
            if (d.emitAtPoints) {
                // Points include both edges: 3 columns over width 100 lie at 0, 50 and 100, and
                // point 4 is column 1, row 1. A single column or row sits in the middle, which
                // also avoids dividing by 0.
                ox = gx > 1 ? w * float(point % gx) / float(gx - 1) : w * 0.5f;
                oy = gy > 1 ? h * float(point / gx) / float(gy - 1) : h * 0.5f;
            } else {
                ox = Rnd(0.0f, w);
                oy = Rnd(0.0f, h);
            }
            break;
        case 2:  // line
            ox = d.emitAtPoints ? (gx > 1 ? w * float(point) / float(gx - 1) : 0.0f) : Rnd(0.0f, w);
            break;
        case 3: {  // ellipse
            // A full circle divides by the point count, so 4 points lie at 0, 90, 180 and 270
            // without doubling the first. A part arc divides by one less to reach both ends: 3
            // points over 180 lie at 0, 90 and 180. Random placement fills the inside, and the
            // square root spreads it evenly instead of crowding the centre.
            const float arc = d.ellipseArc > 0.0f && d.ellipseArc < 360.0f ? d.ellipseArc : 360.0f;
            float a, r = 1.0f;
            if (d.emitAtPoints)
                a = arc * float(point) / float(arc >= 360.0f ? gx : std::max(1, gx - 1));
            else
                a = Rnd(0.0f, arc), r = std::sqrt(random_.RndFloat());
            ox = w * 0.5f + std::sin(a * kDegToRad) * w * 0.5f * r;
            oy = h * 0.5f - std::cos(a * kDegToRad) * h * 0.5f * r;
            break;
        }
        default:
            break;
    }
    float cx = 0.0f, cy = 0.0f;  // the area's centre
    if (d.type >= 1 && d.type <= 3) {
        // Offsets become relative to the handle: with a centred handle and width 100, 0 to 100
        // turns into -50 to 50 and the centre into 0.
        const float hx = d.handleCenter ? w * 0.5f : float(d.handleX);
        const float hy = d.handleCenter ? h * 0.5f : float(d.handleY);
        ox -= hx, oy -= hy;
        cx = (d.type == 2 ? w * 0.5f : w * 0.5f) - hx;
        cy = (d.type == 2 ? 0.0f : h * 0.5f) - hy;
    }
    // The centre is turned together with the point, so the direction between them, used below for
    // outward and inward emission, already includes the effect's angle.
    if (e.angle_ != 0.0f) {
        const float s = std::sin(e.angle_ * kDegToRad), c = std::cos(e.angle_ * kDegToRad);
        const float rx = ox * c - oy * s, ry = ox * s + oy * c;
        const float rcx = cx * c - cy * s, rcy = cx * s + cy * c;
        ox = rx, oy = ry, cx = rcx, cy = rcy;
    }
    ox *= e.zoom_, oy *= e.zoom_, cx *= e.zoom_, cy *= e.zoom_;

    // Which way.
    float angle = m.useEffectEmission ? e.emissionAngle_ : g[kEmEmissionAngle].Get(t);
    const float range = m.useEffectEmission ? e.emissionRange_ : g[kEmEmissionRange].Get(t);
    angle += e.angle_;
    if (d.emissionType >= 1 && d.emissionType <= 3) {
        const float dx = ox - cx, dy = oy - cy;
        // Replaces the emission angle with the direction from the centre to the point. Exactly at
        // the centre there is no such direction, so the emission angle stays.
        if (dx * dx + dy * dy > 1e-8f) angle = std::atan2(dx, -dy) * kRadToDeg;
        bool inwards = d.emissionType == 2;
        if (d.emissionType == 3) {
            inwards = !e.outward_;
            e.outward_ = !e.outward_;
        }
        if (inwards) angle += 180.0f;
    }
    // The range is the full width of the spread: 60 means up to 30 degrees to either side.
    if (range > 0.0f) angle += Rnd(-range * 0.5f, range * 0.5f);

    // Needs a free slot; Spawn checks for one before each call.
    const int slot = free_.back();
    free_.pop_back();
    Particle& p = pool_[std::size_t(slot)];
    // Carried across the reset below; starting again from 0 could let an old sub-effect mistake
    // this particle for the one it followed.
    const std::uint32_t generation = p.generation + 1;
    p = Particle();
    p.generation = generation;
    p.alive = true;
    p.effect = &e;
    p.emitter = &em;
    p.direction = angle;
    // Angle 0 points towards negative y and 90 towards positive x; the atan2 calls with swapped
    // arguments are the inverse of this.
    p.dirX = std::sin(angle * kDegToRad);
    p.dirY = -std::cos(angle * kDegToRad);

    auto vary = [&](int graph, bool bothWays) {
        const float v = g[std::size_t(graph)].Get(t);
        if (v == 0.0f) return 0.0f;
        return bothWays ? Rnd(-v, v) : Rnd(0.0f, v);
    };
    // The minimum of 1 ms keeps the later division of age by life valid when graphs or factors
    // give 0 or less.
    p.life = std::max(1.0f, (g[kEmLife].Get(t) + vary(kEmLifeVariation, true)) * e.life_);
    p.speed = g[kEmBaseSpeed].Get(t) + vary(kEmVelocityVariation, false);
    p.weight = g[kEmBaseWeight].Get(t) + vary(kEmWeightVariation, false);
    p.spin = g[kEmBaseSpin].Get(t) + vary(kEmSpinVariation, true);
    p.wanderRate = g[kEmDirectionVariation].Get(t);
    const Shape* shape = m.shape.get();
    // An empty size graph means the picture's own frame size, which draws at scale 1 when nothing
    // else scales it.
    const float baseX =
        g[kEmBaseSizeX].Empty() && shape ? float(shape->frameWidth) : g[kEmBaseSizeX].Get(t);
    const float baseY =
        g[kEmBaseSizeY].Empty() && shape ? float(shape->frameHeight) : g[kEmBaseSizeY].Get(t);
    p.sizeX = baseX + vary(kEmSizeXVariation, false);
    p.sizeY = m.uniform ? p.sizeX : baseY + vary(kEmSizeYVariation, false);

    const float offset = float(m.angleOffset);
    switch (m.angleType) {
        case 0:
            p.rotation = angle + offset;
            break;
        case 1:
            p.rotation = Rnd(0.0f, offset != 0.0f ? offset : 360.0f);
            break;
        default:
            p.rotation = offset;
            break;
    }
    if (m.angleRelative) p.rotation += e.angle_;

    const int frames = shape && shape->image ? std::max(1, shape->frames) : 1;
    if (m.randomStartFrame && frames > 1)
        p.frame = float(random_.Rand(0, frames - 1));
    else
        p.frame = float(std::clamp(m.frame, 0, frames - 1));

    if (m.randomColor) {
        // One random point is used for all three graphs, so the particle gets a colour that occurs
        // together on the colour ramp and keeps it for life.
        const float f = random_.RndFloat();
        p.red = std::uint8_t(ClampColour(g[kEmRedOvertime].Get(f)));
        p.green = std::uint8_t(ClampColour(g[kEmGreenOvertime].Get(f)));
        p.blue = std::uint8_t(ClampColour(g[kEmBlueOvertime].Get(f)));
    }

    const float wx = fx + ox, wy = fy + oy;
    // Relative particles store their offset from the effect, so moving the effect carries them
    // along; the others stay in world coordinates.
    if (m.relative) {
        p.x = wx - e.x_;
        p.y = wy - e.y_;
    } else {
        p.x = wx;
        p.y = wy;
    }
    // The previous position starts equal to the current one. The particle still takes its first
    // step in this same Update, so tweening begins at the spawn point.
    p.wx = p.px = wx;
    p.wy = p.py = wy;
    live_.push_back(slot);
    ++e.particleCount_;
    // Bits are not cleared when particles die; a stale bit costs DrawParticles one extra pass over
    // the list.
    layerMask_ |= 1u << em.layer;

    for (const auto& subDef : m.effects) {
        auto sub = std::make_shared<Effect>(subDef);
        // Nested sub-effects all refer to the top-level effect rather than their direct parent, so
        // one hard kill or hide reaches every depth.
        sub->root_ = e.root_;
        sub->rootHold_ = e.root_->shared_from_this();
        sub->parentSlot_ = slot;
        sub->parentGeneration_ = generation;
        sub->x_ = wx;
        sub->y_ = wy;
        sub->manager_ = this;
        ++e.root_->subCount_;
        effects_.push_back(std::move(sub));
    }
}

void ParticleManager::UpdateParticles(float dt) {
    const float s = dt / 1000.0f;
    std::size_t out = 0;
    for (int slot : live_) {
        Particle& p = pool_[std::size_t(slot)];
        Effect& e = *p.effect;
        const Effect::EmitterState& em = *p.emitter;
        const EmitterDef& m = *em.def;
        const auto& g = m.graphs;
        p.px = p.wx;
        p.py = p.wy;
        p.age += dt;
        if (p.age >= p.life) {
            // Held at the end until the effect is dying, which also keeps the effect from going
            // idle; the next update after that frees it.
            if (m.singleParticle && !e.dying_) {
                p.age = p.life;  // a single particle holds at the end of its graphs
            } else {
                p.alive = false;
                ++p.generation;
                --e.particleCount_;
                free_.push_back(slot);
                continue;
            }
        }
        const float f = p.age / p.life;

        if (em.turns) {
            if (p.wanderRate != 0.0f)
                p.wander +=
                    Rnd(-1.0f, 1.0f) * p.wanderRate * g[kEmDirectionVariationOvertime].Get(f) * s;
            const float a = (p.direction + g[kEmDirection].Get(f) + p.wander) * kDegToRad;
            p.dirX = std::sin(a);
            p.dirY = -std::cos(a);
        }
        // Speed is worked out afresh from the graphs on each update, while fall builds up: a
        // weight of 100 with factors of 1 adds 100 px/s downwards every second.
        const float speed =
            p.speed * g[kEmVelocityOvertime].Get(f) * em.globalVelocity * e.velocity_;
        if (p.weight != 0.0f) p.fall += p.weight * g[kEmWeightOvertime].Get(f) * e.weight_ * s;
        const float vx = p.dirX * speed;
        const float vy = p.dirY * speed + p.fall;
        p.x += vx * s;
        p.y += vy * s;
        p.vx = vx;
        p.vy = vy;
        // Particles facing their travel get their angle when drawn (Facing).
        if (!em.aligned && p.spin != 0.0f) {
            p.rotation += p.spin * g[kEmSpinOvertime].Get(f) * e.spin_ * s;
        }
        if (m.animate && m.shape && m.shape->frames > 1) {
            const float frames = float(m.shape->frames);
            // The graph gives frames per second, and a negative direction plays backwards. When
            // looping over 4 frames, 4.5 wraps to 0.5 and -0.5 to 3.5; playing once stops at the
            // first or last frame.
            p.frame += g[kEmFramerateOvertime].Get(f) * float(m.animationDirection) * s;
            if (m.animateOnce)
                p.frame = std::clamp(p.frame, 0.0f, frames - 1.0f);
            else if (p.frame >= frames || p.frame < 0.0f)
                p.frame -= frames * std::floor(p.frame / frames);
        }
        if (m.relative) {
            p.wx = e.x_ + p.x;
            p.wy = e.y_ + p.y;
        } else {
            p.wx = p.x;
            p.wy = p.y;
        }
        // Writes at or behind the slot being read, so packing in place is sound and the order
        // stays oldest first.
        live_[out++] = slot;
    }
    live_.resize(out);
}

float ParticleManager::Facing(const Particle& p) {
    if (p.vx == 0.0f && p.vy == 0.0f) return p.rotation;  // not moving: its launch angle
    const EmitterDef& m = *p.emitter->def;
    return std::atan2(p.vx, -p.vy) * kRadToDeg + float(m.angleOffset) +
           (m.angleRelative ? p.effect->angle_ : 0.0f);
}

std::vector<ParticleInfo> ParticleManager::Particles() const {
    std::vector<ParticleInfo> out;
    out.reserve(live_.size());
    for (int slot : live_) {
        const Particle& p = pool_[std::size_t(slot)];
        // The effect pointers do not keep the effects alive, so use the result before the effects
        // can be released.
        out.push_back({p.effect, p.effect->root_, p.wx, p.wy, p.age, p.life, p.frame,
                       p.emitter->aligned ? Facing(p) : p.rotation});
    }
    return out;
}

void ParticleManager::DrawParticles(float tween) {
    if (live_.empty()) return;
    // NaN would pass through the clamp and spoil every position, so non-finite values draw the
    // latest update.
    tween = std::isfinite(tween) ? std::clamp(tween, 0.0f, 1.0f) : 1.0f;
    // The part of the screen formula that is the same for all particles. Screen width 800, origin
    // 100 and zoom 2 give 200, so world x 100 lands on 400, the centre.
    const float offX = float(screenW_) * 0.5f - originX_ * zoom_;
    const float offY = float(screenH_) * 0.5f - originY_ * zoom_;
    for (int layer = 0; layer <= EmitterDef::kMaxLayer; ++layer) {
        if (!(layerMask_ & (1u << layer))) continue;
        // Within a layer the oldest are drawn first, so newer particles cover them.
        for (int slot : live_) {
            const Particle& p = pool_[std::size_t(slot)];
            const Effect::EmitterState& em = *p.emitter;
            if (em.layer != layer) continue;
            const Effect& e = *p.effect;
            if (e.hidden_ || e.root_->hidden_) continue;
            const EmitterDef& m = *em.def;
            const Shape* shape = m.shape.get();
            if (!shape || !shape->image || shape->frameWidth <= 0 || shape->frameHeight <= 0)
                continue;
            const auto& g = m.graphs;
            const float f = p.age / p.life;
            const float alpha = g[kEmAlphaOvertime].Get(Repeated(f, m.alphaRepeat)) * e.alpha_;
            // Written as a negation so that NaN is skipped too.
            if (!(alpha > 0.0f)) continue;

            SpriteDraw sd;
            sd.shape = shape;
            sd.frame = int(p.frame);
            sd.alpha = std::min(alpha, 1.0f);
            if (m.randomColor) {
                sd.red = p.red, sd.green = p.green, sd.blue = p.blue;
            } else {
                const float fc = Repeated(f, m.colorRepeat);
                sd.red = ClampColour(g[kEmRedOvertime].Get(fc));
                sd.green = ClampColour(g[kEmGreenOvertime].Get(fc));
                sd.blue = ClampColour(g[kEmBlueOvertime].Get(fc));
            }
            const float zoom = e.zoom_ * zoom_;
            const float sx = p.sizeX * g[kEmScaleXOvertime].Get(f) * e.sizeX_;
            const float sy = m.uniform ? sx : p.sizeY * g[kEmScaleYOvertime].Get(f) * e.sizeY_;
            // Sizes are in pixels, so they are divided by the frame size: 32 on a 64 pixel frame
            // is scale 0.5.
            sd.scaleX = sx * zoom / float(shape->frameWidth);
            sd.scaleY = sy * zoom / float(shape->frameHeight);
            if (em.aligned) {
                // Lengthens the frame's height with speed: stretch 1 at 200 px/s gives a factor of
                // 3.
                const float stretch = g[kEmStretchOvertime].Get(f) * e.stretch_;
                if (stretch > 0.0f)
                    sd.scaleY *= 1.0f + stretch * std::sqrt(p.vx * p.vx + p.vy * p.vy) / 100.0f;
            }
            sd.rotation = em.aligned ? Facing(p) : p.rotation;
            const float x = p.px + (p.wx - p.px) * tween;
            const float y = p.py + (p.wy - p.py) * tween;
            sd.x = x * zoom_ + offX;
            sd.y = y * zoom_ + offY;
            if (m.handleCentered) {
                sd.handleX = float(shape->frameWidth) * 0.5f;
                sd.handleY = float(shape->frameHeight) * 0.5f;
            } else {
                sd.handleX = float(m.handleX);
                sd.handleY = float(m.handleY);
            }
            sd.additive = m.blendMode == 4;
            DrawSprite(sd);
        }
    }
}

}  // namespace plat
