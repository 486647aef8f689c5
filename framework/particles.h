// The framework's sprite particles: a sprite with a start delay, a fade envelope
// (fade-in, sustain, fade-out), spin, growth, gravity, a life time, optional timed
// phases and hooks; the list that creates, steps, draws and loses them; and generators
// that emit particles at an interval.
//
// Times are given in milliseconds and turned into logic ticks once, when they are set;
// every counter then moves by Delta per tick. A particle removes itself from its list
// the moment it is killed, so every walk of a list survives removals made during it.
#pragma once

#include <functional>
#include <memory>

#include "framework/sprite.h"
#include "platform/core/list.h"

class TParticle;
class TParticleList;
class TParticleGenerator;
class TParticlePhase;
using TParticleRef = plat::Ref<TParticle>;
using TParticleListRef = plat::Ref<TParticleList>;
using TParticleGeneratorRef = plat::Ref<TParticleGenerator>;
using TParticlePhaseRef = plat::Ref<TParticlePhase>;
using ParticleHook = std::function<int(TParticle&)>;

// One timed stage of a particle's life; applying it copies it into the particle.
class TParticlePhase {
public:
    virtual ~TParticlePhase() = default;

    float Length = 0;  // ticks
    int Hidden = 0;
    float dx = 0, dy = 0;
    int SetCoords = 0;
    float SetX = 0, SetY = 0;
    float xgravity = 0, ygravity = 0;
    float FadeInMS = 0, FadeSustainMS = 0, FadeMS = 0;
    int DoRotate = 0;
    float RotationSpeed = 0;
    int SetAngle = 0;
    float Angle = 0;
    int DoScale = 0;
    float ScaleSpeed = 0;
    float Scale = 0;
    int Alpha = -1;
    ParticleHook UserFunction;  // called when the phase's time is up

    int SetFade(int fadeInMS, int sustainMS, int fadeOutMS);
};

class TParticle : public TSprite, public std::enable_shared_from_this<TParticle> {
public:
    plat::WeakRef<TParticleList> Particles;
    int Hidden = 0;
    float LifeCounter = 0;
    float FadeIn = 0;
    float FadeSustainCounter = 0;
    float FadeCounter = 0;
    float FadeInLength = 0;
    float FadeLength = 0;
    int DoLightBlend = 0;
    int DoRotate = 0;
    int DoScale = 0;
    int Data1 = 0, Data2 = 0, Data3 = 0;
    std::shared_ptr<void> DataObject;
    float FloatData1 = 0;
    plat::Ref<plat::TList<TParticlePhase>> PhaseList;
    TParticlePhaseRef CurrentPhase;
    float PhaseCounter = 0;
    int NoOutOfBounds = 0;
    int KillOnFade = 1;
    int KillAfterAnim = 0;
    float DelayCounter = 0;
    ParticleHook DelayFinished;
    int UpdateOriginalCoords = 0;
    ParticleHook UserMove;
    ParticleHook DestinationReached;
    int DestX = 0, DestY = 0;
    ParticleHook UserKill;
    TParticleGeneratorRef ParticleGenerator;
    TParticleRef AttachedParticle;
    int KillAttachedParticle = 1;

    // 0 when nothing was drawn (inactive or hidden), else 1. Light-blended particles
    // leave the drawing layer in alpha blending.
    int Draw() override;
    int Kill() override;
    // One logic tick: 0 when it killed the particle for leaving the screen or for the
    // end of its last phase, else 1.
    int Move() override;

    // A live particle; the fade-out (ms) starts at once. A scale speed of 0 keeps the
    // scale fixed; a life of 0 or less is no limit.
    static TParticleRef CreateSpecial(const TGameImageRef& image, float x, float y, float dx,
                                      float dy, float ygravity, float fadeMs, int lightBlend,
                                      int spin, float rotationSpeed, float scale, float scaleSpeed,
                                      int lifeMs);
    virtual int SetDelay(int ms);
    // Appends a phase of that length and returns it for the caller to fill in.
    virtual TParticlePhaseRef AddPhase(int ms);
    virtual int StartPhases();
    virtual int ApplyPhase(const TParticlePhaseRef& phase);
    virtual int SetFade(int fadeInMS, int sustainMS, int fadeOutMS);
    // 0 while the phase runs, 1 when the next one was applied, -1 after the last.
    virtual int ManagePhases();
    virtual int KillPhases();

private:
    bool DestinationHolds() const;
};

// The particles in drawing order (front first, so later ones lie on top). The list must
// be held by a shared handle: particles refer back to it to leave it when killed.
class TParticleList : public plat::TList<TParticle>,
                      public std::enable_shared_from_this<TParticleList> {
public:
    virtual ~TParticleList() = default;

    virtual TParticleRef AddNew(int x, int y, const TGameImageRef& image, float dx, float dy,
                                float ygravity, float fadeMs, int lightBlend, int spin,
                                float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                int addFirst);
    virtual int Draw();
    virtual int Move();
    virtual int Animate();
    // Move, then the frame animation; KillAfterAnim particles die at an animation end.
    virtual int Manage();
    virtual int FadeAll(int ms);
    virtual int SetUseAlpha(int flag);
    virtual int SetBaseScale(float sx, float sy);
    virtual int EnableUpdateOriginalCoords();
    virtual int ScaleCoords();
    virtual int AddOffsets(float ox, float oy);
    virtual int ProcessScale(float sx, float sy, float offx, float offy);
    // Writes every particle's frame 0 into collision layer 1 with the particle as the
    // object later tests return.
    virtual int Collide();
};

using GeneratorHook = std::function<int(TParticleGenerator&)>;

class TParticleGenerator {
public:
    virtual ~TParticleGenerator() = default;

    int Active = 1;
    float x = 0, y = 0;
    float dx = 0, dy = 0;
    int Qty = 0;
    float Interval = 0;  // ticks
    float IntervalCounter = 0;
    GeneratorHook MakeParticleFunction;
    int Data1 = 0, Data2 = 0;

    // makeNow emits once at once, not counted against the quantity.
    static TParticleGeneratorRef Create(float x, float y, int quantity, float intervalMs,
                                        const GeneratorHook& make, int data1, int data2,
                                        int makeNow);
    // -1 when stopped, 1 in the call that emitted the last particle, else 0.
    virtual int Manage();
};

class TParticleGeneratorList : public plat::TList<TParticleGenerator> {
public:
    virtual ~TParticleGeneratorList() = default;

    // Emits once at once; kept only when more emissions are to come.
    virtual TParticleGeneratorRef Add(float x, float y, int quantity, float intervalMs,
                                      const GeneratorHook& make);
    // Steps every generator and drops each one that has just finished.
    virtual int Manage();
};
