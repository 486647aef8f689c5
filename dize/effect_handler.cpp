/*
 * Flies pictures along curves across the farm and times the plant-grow animation. Each start call
 * appends a TEffect to one shared list; Logic then moves it and sets done, and a later pass takes
 * it off the list, while Draw leaves that state alone. The trails share one particle manager,
 * which is updated once per Logic call. Plant-grow effects likewise share the single animation
 * held by the farm's magic, so they restart and finish together.
 */
#include "dize/effect_handler.h"

#include <cmath>

#include "dize/farmplay.h"
#include "dize/magic_admin.h"
#include "dize/objects/barn.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "studio/startup_globals.h"

namespace {

// The barn's door point, where its deliveries end, relative to the barn's position.
constexpr int kBarnDoorDX = -51;
// A flight to the barn has to be started with exactly this point as its end, or Logic breaks it
// off when it is given the barn.
constexpr int kBarnDoorDY = 50;

// The one animation every plant-grow effect shows; none without a spell controller.
QMAnimationRef PlantSpellAnimation() {
    const auto farm = TPlayShell::Farm();
    return farm && farm->magic ? farm->magic->animPlantSpell : nullptr;
}

// Reads the current point without advancing the curve, so drawing more often than Logic runs does
// not speed up a flight.
void DrawAt(const TEffect& effect) {
    if (!effect.img || !effect.bezier) return;
    float x = 0;
    float y = 0;
    effect.bezier->GetCurrentPoint(x, y);
    effect.img->Draw(x, y);
}

// One step along the path, the trail following.
void MoveAlong(TEffect& effect) {
    // Needs a curve: Logic ends path effects without one before it gets here.
    float x = 0;
    float y = 0;
    effect.bezier->MovePoint(x, y);
    if (effect.particleEffect) {
        effect.particleEffect->SetX(x);
        effect.particleEffect->SetY(y);
    }
}

}  // namespace

TEffectHandler::TEffectHandler() : particleManager(plat::CreateParticleManager(kParticlePool)) {}

// Builds a curve from a, the start, to d, the end; the type decides the control points b and c,
// and with them the shape of the flight.
TEffectRef TEffectHandler::StartPath(int type, float startX, float startY, float endX, float endY,
                                     const QMImageRef& img, bool trail) {
    if (!effects) effects = std::make_shared<plat::TList<TEffect>>();
    auto effect = std::make_shared<TEffect>();
    effect->effecttype = type;
    effect->bezier = std::make_shared<TBezier>();
    // Init gets zeros for the points, and the real ones are written into the fields afterwards, so
    // this order matters.
    effect->bezier->Init(0, 0, 0, 0, 0, 0, 0, 0, kFlySpeed, 1, 0, 0);
    TBezier& b = *effect->bezier;
    b.ax = startX;
    b.ay = startY;
    b.dx = endX;
    b.dy = endY;
    b.x = startX;
    b.y = startY;
    const float dx = std::fabs(startX - endX);
    const float dy = std::fabs(startY - endY);
    switch (type) {
        case effectTypeFly:
            // From (300, 400) to (600, 100), dy is 300, so b is (500, 250) and c is (600, 175). As
            // dy has no sign, both control points lie above the start even when the end is below
            // it, and the picture first rises.
            b.bx = endX + (startX - endX) / 3.0f;
            b.by = startY - dy / 2.0f;
            b.cx = endX;
            b.cy = startY - 3.0f * dy / 4.0f;
            break;
        case effectTypeFlyToBarn:
            // The door of a barn on the screen's right half is reached from further left.
            b.bx = endX - (endX < 600.0f ? 105.0f : 165.0f);
            b.by = endY + 160.0f;
            b.cx = endX - (endX < 600.0f ? 140.0f : 190.0f);
            b.cy = endY + 45.0f;
            break;
        default:  // the drop into a slot
            // From (100, 100) to (160, 300), b is (100, 200) and c is (120, 250): straight down at
            // first, then over to the side.
            b.bx = startX;
            b.by = startY + dy / 2.0f;
            b.cx = startX + dx / 3.0f;
            b.cy = startY + 3.0f * dy / 4.0f;
            break;
    }
    // Each flight gets its own copy of the effect, so moving or killing one trail leaves the
    // others alone.
    if (trail && particleManager) {
        effect->particleEffect = plat::CopyEffect(ParticleEffects.fly, particleManager, 0);
        particleManager->addeffect(effect->particleEffect);
    }
    effect->img = img;
    effects->AddLast(effect);
    return effect;
}

TEffectRef TEffectHandler::StartFly(float startX, float startY, float endX, float endY,
                                    const QMImageRef& img) {
    return StartPath(effectTypeFly, startX, startY, endX, endY, img, true);
}

TEffectRef TEffectHandler::StartFlyToBarn(float startX, float startY, float endX, float endY,
                                          const QMImageRef& img) {
    return StartPath(effectTypeFlyToBarn, startX, startY, endX, endY, img, true);
}

TEffectRef TEffectHandler::StartFlyImageTowardsContainer(float startX, float startY, float endX,
                                                         float endY, const QMImageRef& img) {
    // This kind has no trail, so without a picture there would be nothing to see. Callers must be
    // ready for null.
    if (!img) return nullptr;
    return StartPath(effectTypeFlyImageTowardsContainer, startX, startY, endX, endY, img, false);
}

int TEffectHandler::StartPlantGrow(float x, float y) {
    if (!effects) effects = std::make_shared<plat::TList<TEffect>>();
    auto effect = std::make_shared<TEffect>();
    effect->effecttype = effectTypePlantGrow;
    effect->sx = x;
    effect->sy = y;
    // Without the rewind, an animation finished in an earlier run would end the new effect on its
    // first Logic pass. It also starts over for grow effects still running.
    if (const auto anim = PlantSpellAnimation(); anim && anim->admin) anim->admin->Reset();
    effects->AddLast(effect);
    return 0;
}

int TEffectHandler::RemoveEffect(const TEffectRef& effect) {
    if (effects) effects->Remove(effect);
    return 0;
}

int TEffectHandler::RemoveAllEffects() {
    if (effects) effects->Clear();
    return 0;
}

// Advances every effect by one step. barn may be null, which skips the door check; a nonzero
// linkEffects lets a finished barn flight end its linked ones too.
int TEffectHandler::Logic(int linkEffects, TBarn* barn) {
    const QMAnimationRef plantSpell = PlantSpellAnimation();
    if (effects) {
        // The walk takes a snapshot, so effects may leave the list on the way.
        for (const TEffectRef& effect : *effects) {
            TEffect& e = *effect;
            const plat::EffectPtr& trail = e.particleEffect;
            if (e.drawEffect == 0 && trail) {
                trail->hideall();
                trail->hardkill();
            }
            // An effect marked done stays listed until the walk next reaches it, so Draw can still
            // meet it and has to check done where that matters.
            if (e.done == 1) {
                effects->Remove(effect);
                continue;
            }
            const bool path = e.effecttype == effectTypeFly ||
                              e.effecttype == effectTypeFlyImageTowardsContainer ||
                              e.effecttype == effectTypeFlyToBarn;
            // Ending these here lets the cases below use the curve without testing it.
            if (path && !e.bezier) {
                e.done = 1;  // nowhere to go
                continue;
            }
            switch (e.effecttype) {
                case effectTypeFly:
                    if (e.bezier->t >= 1.0f) {
                        if (trail) trail->softkill();
                        e.done = 1;
                    } else {
                        MoveAlong(e);
                    }
                    break;
                case effectTypeFlyImageTowardsContainer:
                    if (e.bezier->t >= 1.0f) {
                        e.done = 1;
                    } else {
                        MoveAlong(e);
                    }
                    break;
                case effectTypeFlyToBarn: {
                    // Reaching the end does not finish a flight with a visible trail: it stays
                    // listed until the trail is dead.
                    const bool atEnd = e.bezier->t >= 1.0f;
                    if (atEnd && trail) trail->softkill();
                    if (barn) {
                        // The barn has moved away from the door the flight aims at.
                        const float doorX = static_cast<float>(
                            TruncateToInt32(static_cast<double>(barn->sx)) + kBarnDoorDX);
                        const float doorY = static_cast<float>(
                            TruncateToInt32(static_cast<double>(barn->sy)) + kBarnDoorDY);
                        // A barn at (700.8, 300.2) is cut to (700, 300), which puts the door at
                        // (649, 350); any other end breaks the flight off. As done is then set,
                        // the branch below is passed over and linked flights are not ended.
                        if (e.bezier->dx != doorX || e.bezier->dy != doorY) e.done = 1;
                    }
                    // A hidden trail is hard-killed and never goes dead, and a flight
                    // without a trail has none to go dead: both end with their path.
                    const bool ended =
                        (trail && trail->dead()) || ((!trail || e.drawEffect == 0) && atEnd);
                    if (ended && e.done == 0) {
                        e.done = 1;
                        if (linkEffects != 0) {
                            // The links are weak, so a partner that is already gone locks to null
                            // and matches nothing. A partner later in the walk is removed in this
                            // same pass, an earlier one in the next.
                            const TEffectRef r1 = e.ref1.lock();
                            const TEffectRef r2 = e.ref2.lock();
                            for (const TEffectRef& other : *effects) {
                                if (other && (other == r1 || other == r2)) other->done = 1;
                            }
                        }
                    } else {
                        MoveAlong(e);
                    }
                    break;
                }
                case effectTypePlantGrow:
                    // With no animation to wait for, the effect ends at once instead of staying in
                    // the list for good.
                    if (!plantSpell || plantSpell->IsFinished()) e.done = 1;
                    break;
                default:  // no game part starts the other kinds
                    break;
            }
        }
    }
    // Advanced once per pass and outside the walk: done per effect, two growing plants would play
    // the shared animation at double speed.
    if (plantSpell) plantSpell->Logic();
    if (particleManager) particleManager->Update();
    return 0;
}

void TEffectHandler::DrawTrails() {
    if (!particleManager) return;
    // The particles draw with their own blend, scale, alpha and rotation; the caller's
    // drawing state is put back after them, with the colour left white.
    const int blend = plat::GetBlend();
    float scaleX = 1;
    float scaleY = 1;
    plat::GetScale(scaleX, scaleY);
    const float alpha = plat::GetAlpha();
    const float rotation = plat::GetRotation();
    // This draws the whole manager, so one call shows the trails of other flights as well.
    particleManager->DrawParticles(Delta);
    plat::SetBlend(blend);
    plat::SetScale(scaleX, scaleY);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(alpha);
    plat::SetRotation(rotation);
}

int TEffectHandler::Draw() {
    if (!effects) return 0;
    const QMAnimationRef plantSpell = PlantSpellAnimation();
    for (const TEffectRef& effect : *effects) {
        const TEffect& e = *effect;
        switch (e.effecttype) {
            case effectTypeFly:
                DrawAt(e);
                break;
            case effectTypeFlyImageTowardsContainer:
                // Once done, the picture is no longer drawn, though the effect may still be in the
                // list.
                if (e.done == 0) DrawAt(e);
                break;
            case effectTypeFlyToBarn:
                if (e.done != 0) break;
                if (e.drawEffect == 1) DrawTrails();
                // The picture disappears on arrival, while the trail above is drawn until the
                // flight is done.
                if (e.bezier->t < 1.0f) DrawAt(e);
                break;
            case effectTypePlantGrow:
                if (plantSpell) plantSpell->Draw(e.sx, e.sy + 20.0f);
                break;
            default:
                break;
        }
    }
    return 0;
}
