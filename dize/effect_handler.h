// The farm's visual effects: goods flying along Bezier paths into the carry bar, out of
// it to the map's objects and into the barn, and the plant spell's animation on a crop
// field. The handler keeps the running effects in start order and the particle manager
// their trails live in; whoever starts an effect keeps the returned one and watches its
// `done` flag (the carry bar's items land by it, the barn follows the path's progress).
#pragma once

#include <memory>

#include "platform/core/list.h"
#include "platform/core/object.h"
#include "platform/particles/particle_manager.h"
#include "studio/bezier.h"
#include "studio/image_db.h"

class TBarn;

class TEffect {
public:
    virtual ~TEffect() = default;

    // The path; none for a plant-grow effect.
    std::shared_ptr<TBezier> bezier;
    int effecttype = 0;
    // The trail, a copy of the "Fly" effect in the handler's manager; none for the drop
    // into a slot and for the plant spell.
    plat::EffectPtr particleEffect;
    // 1 once arrived or ended; the handler drops it from its list on its next pass.
    int done = 0;
    // Drawn at the path's current point.
    QMImageRef img;
    // Where a plant-grow effect is drawn.
    float sx = 0;
    float sy = 0;
    // 1 shows the trail; 0 hides it and kills its particles.
    int drawEffect = 1;
    // The other flights of the same barn delivery. Weak: the flights of one delivery
    // point at each other.
    plat::WeakRef<TEffect> ref1;
    plat::WeakRef<TEffect> ref2;
};
using TEffectRef = std::shared_ptr<TEffect>;

class TEffectHandler {
public:
    static constexpr int effectTypeFly = 1;
    static constexpr int effectTypeCloudFade = 2;
    static constexpr int effectTypeFlyImageTowardsContainer = 3;
    static constexpr int effectTypeFlyToBarn = 4;
    static constexpr int effectTypePlantGrow = 5;
    static constexpr int effectTypePlacement = 6;

    // The trails of every flight share it.
    static constexpr int kParticlePool = 5000;
    // Pixels along the curve per tick.
    static constexpr float kFlySpeed = 6.0f;

    TEffectHandler();
    virtual ~TEffectHandler() = default;

    // The running effects in start order; none until the first start.
    std::shared_ptr<plat::TList<TEffect>> effects;
    std::shared_ptr<plat::ParticleManager> particleManager;

    // The plant spell's animation on a crop field at (x, y); it restarts the one
    // animation all plant-grow effects share.
    virtual int StartPlantGrow(float x, float y);
    // A picture flying with a trail, arriving vertically at the end point.
    virtual TEffectRef StartFly(float startX, float startY, float endX, float endY,
                                const QMImageRef& img);
    // A good flying into the barn's door point, coming up into it from below left.
    virtual TEffectRef StartFlyToBarn(float startX, float startY, float endX, float endY,
                                      const QMImageRef& img);
    // A picture dropping from a map object into a carry-bar slot, without a trail; none
    // without a picture.
    virtual TEffectRef StartFlyImageTowardsContainer(float startX, float startY, float endX,
                                                     float endY, const QMImageRef& img);
    virtual int RemoveEffect(const TEffectRef& effect);
    virtual int RemoveAllEffects();
    // One pass over the effects. With linkEffects a barn flight that ends ends the other
    // flights of its delivery; with a barn, flights whose end is no longer its door end.
    virtual int Logic(int linkEffects, TBarn* barn);
    virtual int Draw();

private:
    TEffectRef StartPath(int type, float startX, float startY, float endX, float endY,
                         const QMImageRef& img, bool trail);
    void DrawTrails();
};
using TEffectHandlerRef = std::shared_ptr<TEffectHandler>;
