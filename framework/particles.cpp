/*
 * Steps, draws and kills sprite particles, and runs the generators that emit them.
 * TParticleList::Manage drives a tick: each particle's Move runs its start delay, phases,
 * position, fade, spin, scale and life in that order, then the frame animation advances. Draw
 * turns the fade counters that Move left behind into an opacity. Kill is the common end of each of
 * these paths and takes the particle out of its list through the weak handle set in AddNew.
 * Generators count down an interval in their own Manage and call a hook that makes the particles.
 */
#include "framework/particles.h"

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"

namespace {

// Game is used without a check, so it must exist before a particle is given a delay, phase, fade
// or life time.
float Ticks(int ms) {
    return Game->CalcAnimLength(ms);
}

}  // namespace

// ---- Phases ------------------------------------------------------------------------

int TParticlePhase::SetFade(int fadeInMS, int sustainMS, int fadeOutMS) {
    // Kept in milliseconds, unlike Length: ApplyPhase hands these to the particle's SetFade, which
    // does the conversion. Storing ticks here would convert them twice.
    FadeInMS = static_cast<float>(fadeInMS);
    FadeSustainMS = static_cast<float>(sustainMS);
    FadeMS = static_cast<float>(fadeOutMS);
    return 0;
}

// ---- Particle ----------------------------------------------------------------------

TParticleRef TParticle::CreateSpecial(const TGameImageRef& image, float x, float y, float dx,
                                      float dy, float ygravity, float fadeMs, int lightBlend,
                                      int spin, float rotationSpeed, float scale, float scaleSpeed,
                                      int lifeMs) {
    auto p = plat::New<TParticle>();
    p->SetImage(image);
    p->x = x;
    p->y = y;
    p->dx = dx;
    p->dy = dy;
    p->ygravity = ygravity;
    // The fraction is dropped before the test below, so a fade of 0.9 ms counts as 0 and does not
    // switch UseAlpha on.
    const int fade = static_cast<int>(fadeMs);
    p->FadeLength = Ticks(fade);
    p->FadeCounter = p->FadeLength;
    if (fade > 0) p->UseAlpha = 1;
    p->DoLightBlend = lightBlend;
    p->DoRotate = spin;
    p->RotationSpeed = rotationSpeed;
    p->ScaleX = scale;
    p->ScaleY = scale;
    if (scaleSpeed != 0) {
        p->ScaleXSpeed = scaleSpeed;
        p->ScaleYSpeed = scaleSpeed;
        p->DoScale = 1;
    }
    if (lifeMs > 0) p->LifeCounter = Ticks(lifeMs);
    p->active = 1;
    return p;
}

// While the counter is above 0, Move keeps the particle hidden and holds back its phases, fade,
// motion and life time.
int TParticle::SetDelay(int ms) {
    DelayCounter = Ticks(ms);
    return 0;
}

// The new phase has no effect until ApplyPhase copies it, so fill it in before that. Later edits
// to its motion or fade do not reach the particle, while Length and UserFunction are read from the
// phase itself when it ends.
TParticlePhaseRef TParticle::AddPhase(int ms) {
    if (!PhaseList) PhaseList = plat::New<plat::TList<TParticlePhase>>();
    auto phase = plat::New<TParticlePhase>();
    phase->Length = Ticks(ms);
    PhaseList->AddLast(phase);
    return phase;
}

// Needed only for particles without a delay; Move calls it when a delay runs out, which begins
// again at the first phase.
int TParticle::StartPhases() {
    if (PhaseList && !PhaseList->IsEmpty()) ApplyPhase(PhaseList->First());
    return 0;
}

// Motion, spin and fade are replaced outright, while position, scale, opacity and angle carry over
// from the previous phase unless this one sets them. A null phase leaves the particle as it is and
// stops the phase clock.
int TParticle::ApplyPhase(const TParticlePhaseRef& phase) {
    PhaseCounter = 0;
    CurrentPhase = phase;
    if (!phase) return 0;
    Hidden = phase->Hidden;
    dx = phase->dx;
    dy = phase->dy;
    if (phase->SetCoords == 1) {
        x = phase->SetX;
        y = phase->SetY;
    }
    xgravity = phase->xgravity;
    ygravity = phase->ygravity;
    // Must come before the Alpha assignment below, because a fade-in sets Alpha to 0 and would
    // wipe out the phase's own value.
    SetFade(static_cast<int>(phase->FadeInMS), static_cast<int>(phase->FadeSustainMS),
            static_cast<int>(phase->FadeMS));
    DoRotate = phase->DoRotate;
    RotationSpeed = phase->RotationSpeed;
    DoScale = phase->DoScale;
    ScaleXSpeed = phase->ScaleSpeed;
    ScaleYSpeed = phase->ScaleSpeed;
    if (phase->Scale != 0) {
        ScaleX = phase->Scale;
        ScaleY = phase->Scale;
    }
    if (phase->Alpha != -1) Alpha = static_cast<float>(phase->Alpha);
    if (phase->SetAngle != 0) Rotation = phase->Angle;
    return 0;
}

// Sets the envelope to its start. With a fade-in the counter climbs from 0; without one it stands
// at FadeLength, so Draw gets a ratio of 1 until the sustain time is over. Alpha is zeroed for a
// fade-in because Draw does not compute it while the counter is still 0.
int TParticle::SetFade(int fadeInMS, int sustainMS, int fadeOutMS) {
    if (fadeInMS >= 1) {
        FadeIn = 1.0f;
        UseAlpha = 1;
        Alpha = 0;
    } else {
        FadeIn = 0;
    }
    FadeInLength = Ticks(fadeInMS);
    FadeSustainCounter = Ticks(sustainMS);
    FadeLength = Ticks(fadeOutMS);
    if (FadeIn == 0) {
        FadeCounter = FadeLength;
        UseAlpha = 1;
    } else {
        FadeCounter = 0;
    }
    return 0;
}

// Time beyond the phase's end is not carried over, since ApplyPhase restarts the counter at 0.
// With Length 10 and Delta 1 the tenth call ends the phase.
int TParticle::ManagePhases() {
    // A list whose phases were never started has nothing to advance.
    if (!PhaseList || !CurrentPhase) return 0;
    PhaseCounter += Delta;
    if (PhaseCounter < CurrentPhase->Length) return 0;
    // The successor is looked up from the phase that ran out, even if the hook below applies a
    // different one.
    TParticlePhaseRef ended = CurrentPhase;
    if (ended->UserFunction) ended->UserFunction(*this);
    auto link = PhaseList->FindLink(ended.get());
    auto next = link ? link->NextLink() : nullptr;
    // A current phase that is not in the list has no successor either and counts as the last, upon
    // which Move kills the particle.
    if (!next) return -1;
    ApplyPhase(next->Value());
    return 1;
}

// The particle lives on with the motion, fade and scale last copied into it; without a list Move
// no longer asks for the next phase.
int TParticle::KillPhases() {
    if (PhaseList) PhaseList->Clear();
    PhaseList.reset();
    CurrentPhase.reset();
    PhaseCounter = 0;
    return 0;
}

// Each axis is judged by its direction of travel: with dx 2 and DestX 100, x 99 has not arrived
// and x 101 has. A speed of 0 is treated like a negative one, so x must be at or below DestX. Both
// axes must hold in the same tick.
bool TParticle::DestinationHolds() const {
    const float destX = static_cast<float>(DestX), destY = static_cast<float>(DestY);
    const bool onX = (dx <= 0 && x <= destX) || (dx > 0 && x >= destX);
    const bool onY = (dy <= 0 && y <= destY) || (dy > 0 && y >= destY);
    return onX && onY;
}

int TParticle::Move() {
    // A kill below may drop the list's hold on this particle; keep it alive to the end.
    const auto self = weak_from_this().lock();
    // With a delay of 3 ticks and Delta 1, two calls return here and the third goes on to a full
    // step.
    if (DelayCounter > 0) {
        DelayCounter -= Delta;
        if (DelayCounter > 0) {
            Hidden = 1;
            return 1;
        }
        // Set to exactly 0 because Animate and Manage compare with 0 to decide whether the
        // animation may run.
        DelayCounter = 0;
        // Cleared before the phases start, so that a first phase with Hidden set still hides the
        // particle.
        Hidden = 0;
        if (PhaseList) StartPhases();
        if (DelayFinished) DelayFinished(*this);
    }
    if (PhaseList && ManagePhases() == -1) {
        Kill();
        return 0;
    }
    // UserMove replaces only the position step; bounds, fade, spin, scale and life are still
    // handled below.
    if (UserMove)
        UserMove(*this);
    else if (UpdateOriginalCoords == 0)
        TSprite::Move();
    else
        MoveOriginalCoords();
    // Called again on each tick for which the destination holds, not just on arrival.
    if (DestinationReached && DestinationHolds()) DestinationReached(*this);
    if (!NoOutOfBounds && OutOfBounds()) {
        Kill();
        return 0;
    }
    // One counter serves both ramps. With a fade-in of 10 ticks, sustain 20, fade-out 40 and Delta
    // 1, ticks 1 to 10 count up, the counter then jumps to 40 and waits through ticks 11 to 30,
    // and ticks 31 to 70 count it down to the kill.
    if (FadeIn != 0) {
        FadeCounter += Delta;
        if (FadeCounter >= FadeInLength) {
            FadeCounter = FadeLength;
            FadeIn = 0;
            // Needed when the fade-out length is 0: the counter is then 0 too, Draw leaves Alpha
            // alone, and the particle stays fully visible.
            Alpha = 1.0f;
        }
    } else if (FadeSustainCounter > 0) {
        FadeSustainCounter -= Delta;
        if (FadeSustainCounter <= 0) {
            FadeSustainCounter = 0;
            FadeCounter = FadeLength;
        }
    } else if (FadeCounter > 0) {
        FadeCounter -= Delta;
        if (FadeCounter <= 0) {
            // Draw no longer updates Alpha once the counter is at 0, so a particle with KillOnFade
            // off would otherwise keep its last faint opacity.
            Alpha = 0;
            if (KillOnFade) Kill();
        }
    }
    // The sign of DoRotate picks the direction. At most one full turn is corrected per tick, as in
    // 355 + 10 = 365, which becomes 5, so a step has to stay below 360.
    if (DoRotate > 0) {
        Rotation += RotationSpeed * Delta;
        if (Rotation >= 360) Rotation -= 360;
    } else if (DoRotate < 0) {
        Rotation -= RotationSpeed * Delta;
        if (Rotation < 0) Rotation += 360;
    }
    if (DoScale == 1) {
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
        // Shrinking to nothing on either axis ends the particle: scale 0.5 at speed -0.25 dies on
        // the second tick with Delta 1.
        if (ScaleX <= 0 || ScaleY <= 0) Kill();
    }
    if (LifeCounter > 0) {
        LifeCounter -= Delta;
        if (LifeCounter <= 0) Kill();
    }
    // Kill lets go of the generator, so a particle that died further up emits nothing here.
    if (ParticleGenerator) ParticleGenerator->Manage();
    return 1;
}

int TParticle::Draw() {
    if (active == 0 || Hidden == 1) return 0;
    // A running fade overwrites Alpha at each draw, 10 of 40 ticks left giving 0.25; a value set
    // from outside lasts only while the counter is 0.
    if (FadeCounter > 0) {
        // A zero length cannot scale the counter: the particle shows at full opacity.
        const float length = FadeIn != 0 ? FadeInLength : FadeLength;
        Alpha = length > 0 ? FadeCounter / length : 1.0f;
    }
    if (DoLightBlend) plat::SetBlend(plat::LIGHTBLEND);
    TSprite::Draw();
    if (DoLightBlend) plat::SetBlend(plat::ALPHABLEND);
    return 1;
}

int TParticle::Kill() {
    // Removal from the list may drop the last other handle, and members are still used after it.
    const auto self = weak_from_this().lock();
    TSprite::Kill();
    // The hook runs before the links below are cut, so it can still reach the list, the attached
    // particle and DataObject.
    if (UserKill) UserKill(*this);
    active = 0;
    if (auto list = Particles.lock()) list->Remove(this);
    Particles.reset();
    ParticleGenerator.reset();
    if (AttachedParticle) {
        // Moved out before its Kill, so a chain of attachments that leads back here finds nothing
        // more to kill and ends.
        auto attached = std::move(AttachedParticle);
        AttachedParticle.reset();
        if (KillAttachedParticle == 1) attached->Kill();
    }
    DataObject.reset();
    return 0;
}

// ---- Particle list -------------------------------------------------------------------

TParticleRef TParticleList::AddNew(int x, int y, const TGameImageRef& image, float dx, float dy,
                                   float ygravity, float fadeMs, int lightBlend, int spin,
                                   float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                   int addFirst) {
    auto p = TParticle::CreateSpecial(image, static_cast<float>(x), static_cast<float>(y), dx, dy,
                                      ygravity, fadeMs, lightBlend, spin, rotationSpeed, scale,
                                      scaleSpeed, lifeMs);
    // A particle put into the list by another route needs this link as well, or Kill will not
    // remove it.
    p->Particles = weak_from_this();
    if (addFirst)
        AddFirst(p);
    else
        AddLast(p);
    return p;
}

int TParticleList::Draw() {
    for (const auto& p : *this)
        if (p) p->Draw();
    return 0;
}

int TParticleList::Move() {
    for (const auto& p : *this)
        if (p) p->Move();
    return 0;
}

// Together with Move this splits up what Manage does, except that KillAfterAnim is not looked at
// here.
int TParticleList::Animate() {
    for (const auto& p : *this)
        if (p && p->DelayCounter == 0) p->TSprite::ManageAnim();
    return 0;
}

int TParticleList::Manage() {
    for (const auto& p : *this) {
        if (!p) continue;
        p->Move();
        // Tested after Move, so the animation starts in the same tick in which the delay ends.
        if (p->DelayCounter == 0 && p->TSprite::ManageAnim() != 0 && p->KillAfterAnim) p->Kill();
    }
    return 0;
}

// The sustain counter is untouched: a particle still in its sustain time finishes that before this
// fade begins.
int TParticleList::FadeAll(int ms) {
    const float length = Game->CalcAnimLength(ms);
    for (const auto& p : *this) {
        if (!p) continue;
        p->FadeLength = length;
        p->FadeCounter = length;
        p->UseAlpha = 1;
    }
    return 0;
}

int TParticleList::SetUseAlpha(int flag) {
    for (const auto& p : *this)
        if (p) p->UseAlpha = flag;
    return 0;
}

int TParticleList::SetBaseScale(float sx, float sy) {
    for (const auto& p : *this) {
        if (!p) continue;
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
    }
    return 0;
}

int TParticleList::EnableUpdateOriginalCoords() {
    for (const auto& p : *this) {
        // Particles already switched over are passed by, so a repeated call does not store their
        // coordinates again. Ones added later start with the flag at 0 and need another call.
        if (!p || p->UpdateOriginalCoords != 0) continue;
        p->StoreOriginalCoords();
        p->UpdateOriginalCoords = 1;
    }
    return 0;
}

int TParticleList::ScaleCoords() {
    for (const auto& p : *this)
        if (p) p->ScaleOriginalCoords();
    return 0;
}

// Shifts x and y but not ox and oy, so a later ProcessScale discards the shift.
int TParticleList::AddOffsets(float ox, float oy) {
    for (const auto& p : *this) {
        if (!p) continue;
        p->x += ox;
        p->y += oy;
    }
    return 0;
}

// Works from ox and oy rather than the current x and y, so repeated calls do not add up: ox 100
// with sx 1.5 and offx 20 gives 170 each time.
int TParticleList::ProcessScale(float sx, float sy, float offx, float offy) {
    for (const auto& p : *this) {
        if (!p) continue;
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
        p->x = p->ox * sx + offx;
        p->y = p->oy * sy + offy;
    }
    return 0;
}

int TParticleList::Collide() {
    for (const auto& p : *this) {
        if (!p || !p->image) continue;
        // The casts cut the position to whole pixels toward zero: 10.9 becomes 10 and -0.5 becomes
        // 0.
        plat::CollideImage(p->image->image, static_cast<float>(static_cast<int>(p->x)),
                           static_cast<float>(static_cast<int>(p->y)), 0, 0, 1, p);
    }
    return 0;
}

// ---- Generators ----------------------------------------------------------------------

TParticleGeneratorRef TParticleGenerator::Create(float x, float y, int quantity, float intervalMs,
                                                 const GeneratorHook& make, int data1, int data2,
                                                 int makeNow) {
    auto g = plat::New<TParticleGenerator>();
    g->x = x;
    g->y = y;
    // One emission is taken off for makeNow: a quantity of 5 makes one particle here and leaves 4
    // to Manage.
    g->Qty = quantity - 1;
    g->Interval = Game->CalcAnimLengthFromFloat(intervalMs);
    g->IntervalCounter = g->Interval;
    g->MakeParticleFunction = make;
    g->Data1 = data1;
    g->Data2 = data2;
    // Runs before the caller has the generator in hand, so the hook sees dx and dy still at 0.
    if (makeNow && g->MakeParticleFunction) g->MakeParticleFunction(*g);
    return g;
}

int TParticleGenerator::Manage() {
    if (Active == 0) return -1;
    x += dx * Delta;
    y += dy * Delta;
    // A zero (or negative) interval would never get the counter back above zero.
    if (IntervalCounter <= 0 || !(Interval > 0)) return 0;
    IntervalCounter -= Delta;
    // Catches up when the interval is shorter than a tick: with Interval 0.5 and Delta 1 the
    // counter goes 0.5, -0.5, 0, 0.5 and two particles are made.
    while (IntervalCounter <= 0) {
        IntervalCounter += Interval;
        // Lowered before the hook runs, so the hook reads how many emissions remain after its own.
        Qty -= 1;
        if (MakeParticleFunction) MakeParticleFunction(*this);
        if (Qty == 0) {
            Active = 0;
            return 1;
        }
    }
    return 0;
}

// ---- Generator list ------------------------------------------------------------------

TParticleGeneratorRef TParticleGeneratorList::Add(float x, float y, int quantity, float intervalMs,
                                                  const GeneratorHook& make) {
    auto g = TParticleGenerator::Create(x, y, quantity, intervalMs, make, 0, 0, 1);
    // Manage stops a generator when the lowered Qty is exactly 0, which one starting at 0 would
    // step past; it must not enter the list.
    if (g->Qty > 0) AddLast(g);
    return g;
}

int TParticleGeneratorList::Manage() {
    // Only the finishing call returns 1. A generator whose Active was cleared by hand returns -1,
    // stays in the list and resumes when Active is set again.
    for (const auto& g : *this)
        if (g && g->Manage() == 1) Remove(g);
    return 0;
}
