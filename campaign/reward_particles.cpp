// The level screen's reward particles: delivered units flying to their order lines,
// the combo bonus flying to the money and rising as text, and the trophy
// announcement. Every reward pays or counts down exactly once, on the tick its path
// ends, whatever a ClearAll of the shared manager did to its effect.
#include "campaign/reward_particles.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_clock.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/trophies.h"
#include "dize/game_progress.h"
#include "dize/particle_steps.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/text_drawing.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "studio/studio_text.h"

int RewardPathEnded(const TBezier& path) {
    return path.t >= 1.0f - 1e-4f ? 1 : 0;
}

namespace {

constexpr float kPathSpeed = 0.005f;

// A path over whole pixels, one second long whatever its length.
std::shared_ptr<TBezier> Path(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                              float dy) {
    auto path = std::make_shared<TBezier>();
    // The casts drop the fraction, towards zero: 300.7 becomes 300 and -0.7 becomes 0.
    path->Init(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
               static_cast<int>(by), static_cast<int>(cx), static_cast<int>(cy),
               static_cast<int>(dx), static_cast<int>(dy), kPathSpeed, 0, 0, 0);
    return path;
}

// Starts a copy, so the template can serve for any number of launches. The manager runs the
// effect, while the caller keeps the returned pointer to move it and to end it softly; it can be
// null, and users of it check.
plat::EffectPtr Launch(const plat::EffectPtr& effectTemplate,
                       const std::shared_ptr<plat::ParticleManager>& manager) {
    plat::EffectPtr effect = plat::CopyEffect(effectTemplate, manager, 0);
    if (effect && manager) manager->addeffect(effect);
    return effect;
}

// An effect that will show no more particles: gone, or ended by a ClearAll.
bool EffectOver(const plat::EffectPtr& effect) {
    return !effect || effect->dead() || !effect->Running();
}

// The flag is read here and not cleared. ProcessTrophy launches a new announcement on each call
// that finds it set, so it has to be cleared between calls.
bool NewTrophies() {
    return currentProfile && currentProfile->savedata && currentProfile->savedata->trophies &&
           currentProfile->savedata->trophies->checkNewTrophies != 0;
}

// The particles run in the farm's playing and round-end modes, and not under the pause
// menu.
bool ParticlesRun(const TGameGUI& gui) {
    const int s = RunningDizeState();
    const bool playing = s == TFarmplay::dizeStatePlaying || s == TFarmplay::dizeStateAfterLevel;
    return playing && !(gui.gameMenu && gui.gameMenu->Active);
}

}  // namespace

// A sum of 0 or less changes nothing. The whole sum goes to AddMoney, while ScoreAdder is added up
// in 64 bits and capped: 2147483600 plus 100 gives 2147483647 instead of overflowing.
int TGameGUI::AddBonusMoney(int sum) {
    if (sum <= 0) return 0;
    AddMoney(sum);
    ScoreAdder = static_cast<int>(std::min<int64_t>(int64_t(ScoreAdder) + sum, INT_MAX));
    return 0;
}

// When the particles may not run, the paths stand still as well, so a reward on its way is held
// back and not lost; it is paid once play goes on.
int TGameGUI::LogicParticles() {
    if (!ParticlesRun(*this)) return 0;
    LogicParticleManager(ParticleManager);
    LogicComboParticle();
    LogicHarvestParticle();
    return 0;
}

// The particles themselves are drawn by the manager. The two calls after it move the effects to
// their paths' current points, and the combo's also draws its text, which therefore lies over the
// particles.
int TGameGUI::DrawParticles() {
    if (!ParticlesRun(*this)) return 0;
    DrawParticleManager(ParticleManager);
    DrawComboParticle();
    DrawHarvestParticle();
    return 0;
}

// --- Delivered units.

int TGameGUI::CreateHarvestedParticle(float x1, float y1, float x2, float y2,
                                      const TCustomerRef& customer,
                                      const TCustomerProductRef& line) {
    auto particle = std::make_shared<THarvestParticle>();
    particle->Customer = customer;
    particle->CustomerProduct = line;
    // Away from a near target first, towards a far one, then up to the icon.
    float bx = 0, by = 0;
    // With x2 at 400, a start at 350 bends left to 250 and one at 450 bends right to 550, both
    // away from the target. A start at 600 bends to 450 and one at 100 to 250, towards it. A start
    // exactly at x2 takes the first branch and goes left.
    if (x2 - 100 <= x1 && x1 <= x2) {
        bx = x1 - 100;
        by = y1 + 100;
    } else if (x2 <= x1 && x1 <= x2 + 100) {
        bx = x1 + 100;
        by = y1 + 100;
    } else if (x1 > x2 + 100) {
        bx = x1 - 150;
        by = y1 + 150;
    } else {
        bx = x1 + 150;
        by = y1 + 150;
    }
    // The third and fourth points are the same, so the curve slows down as it reaches the icon.
    particle->HarvestBezier = Path(x1, y1, bx, by, x2 + 5, y2 + 15, x2 + 5, y2 + 15);
    particle->HarvestParticleEffect = Launch(ParticleEffects.harvest, ParticleManager);
    if (HarvestParticleList) HarvestParticleList->AddLast(particle);
    // Each launch arms the sound again: units launched before the first one lands share one sound,
    // and a unit launched after that gets its own.
    hasPlayedHarvestSound = 0;
    return 0;
}

int TGameGUI::LogicHarvestParticle() {
    if (!HarvestParticleList) return 0;
    for (const THarvestParticleRef& p : *HarvestParticleList) {
        if (!p || !p->HarvestBezier) continue;
        float px = 0, py = 0;
        p->HarvestBezier->Logic(px, py);
        // A unit ends in two stages. On the tick its path ends it is marked arrived, its effect
        // begins to die out and the customer is told; the entry then stays until the last
        // particles are gone. The arrived flag keeps the unit from being counted again in between.
        if (!p->arrived && RewardPathEnded(*p->HarvestBezier)) {
            p->arrived = 1;
            if (p->HarvestParticleEffect) p->HarvestParticleEffect->softkill();
            // One sound for a burst of units launched together.
            if (hasPlayedHarvestSound == 0) {
                PlayBankSound(u"field");
                hasPlayedHarvestSound = 1;
            }
            // The order line is told on landing, not on launch, so the count changes when the
            // player sees the unit arrive.
            if (p->Customer && p->CustomerProduct) p->Customer->UnitArrived(p->CustomerProduct);
        }
        if (p->arrived && EffectOver(p->HarvestParticleEffect)) {
            p->HarvestBezier.reset();
            p->HarvestParticleEffect.reset();
            p->Customer.reset();
            p->CustomerProduct.reset();
            HarvestParticleList->Remove(p);
        }
    }
    return 0;
}

int TGameGUI::DrawHarvestParticle() {
    if (!HarvestParticleList) return 0;
    for (const THarvestParticleRef& p : *HarvestParticleList) {
        // Moves the effect and draws nothing; the manager does the drawing.
        if (!p || !p->HarvestBezier || !p->HarvestParticleEffect) continue;
        p->HarvestParticleEffect->SetX(p->HarvestBezier->x);
        p->HarvestParticleEffect->SetY(p->HarvestBezier->y);
    }
    return 0;
}

// --- The combo bonus.

int TGameGUI::CreateComboParticle(float x, float y, int sum) {
    // A combo still on its way is paid now, without its text: the new one replaces it.
    if (ComboBezier && !ComboArrived) AddBonusMoney(ComboSum);
    ComboSum = sum;
    ComboArrived = 0;
    ComboBezier = Path(x - 50, y + 50, 765, 543, 665, 643, 500, 753);
    PlayBankSound(u"revealtrophy");
    // Must come before the launch, or it would end the new effect as well. It also ends the
    // effects of units still in flight, but their paths run on and they are still counted on
    // arrival.
    if (ParticleManager) ParticleManager->ClearAll();
    ComboParticleEffect = Launch(ParticleEffects.combo, ParticleManager);
    return 0;
}

int TGameGUI::LogicComboParticle() {
    if (ComboBezier) {
        float px = 0, py = 0;
        ComboBezier->Logic(px, py);
        // Payment hangs on the path and the ComboArrived flag, not on the effect, so a combo whose
        // effect is missing or was cleared still pays, and pays once.
        if (!ComboArrived && RewardPathEnded(*ComboBezier)) {
            ComboArrived = 1;
            if (ComboParticleEffect) ComboParticleEffect->softkill();
            // The text rises from the path's end, the money display.
            const float ex = ComboBezier->dx, ey = ComboBezier->dy;
            ComboLineAnimation = std::make_shared<TLinePosition>();
            // The path ends at (500, 753), so the text climbs from y 678 to y 603.
            ComboLineAnimation->Start(ex, ey - 75, ex, ey - 150, 0, 1500, 0, 0, 0, 1);
            AddBonusMoney(ComboSum);
            PlayBankSound(u"bonus");
        }
        // The path is kept until the particles have died out, because drawing still takes the
        // effect's position from it.
        if (ComboArrived && EffectOver(ComboParticleEffect)) ComboBezier.reset();
    }
    if (ComboLineAnimation) {
        ComboLineAnimation->Manage();
        if (ComboLineAnimation->IsFinished()) ComboLineAnimation.reset();
    }
    return 0;
}

int TGameGUI::DrawComboParticle() {
    // The opacity is shared drawing state; it is kept here and put back at the end, as the fading
    // text changes it.
    const float alpha = plat::GetAlpha();
    if (ComboBezier && ComboParticleEffect) {
        ComboParticleEffect->SetX(ComboBezier->x);
        ComboParticleEffect->SetY(ComboBezier->y);
    }
    if (ComboLineAnimation && BitMapFontPrice) {
        // The shadowed text takes its opacity from the text alpha.
        const float textAlpha = ccTextAlpha;
        ccTextAlpha = FadeOfLastQuarter(*ComboLineAnimation);
        plat::SetAlpha(ccTextAlpha);
        // A sum of 250 gives the label with "+$250" on the line below. Without the text table the
        // label is empty and the amount stays on the second line.
        const String text = (GameText ? GameText->FindString(u"Combo Bonus") : String()) +
                            u"\r\n+$" + plat::FromUtf8(std::to_string(ComboSum));
        zqDrawMultiLineTextBitmapFont(text, ComboLineAnimation->GetCurrentX(0),
                                      ComboLineAnimation->GetCurrentY(0), BitMapFontPrice, 0, 0, 1,
                                      1, 1);
        ccTextAlpha = textAlpha;
    }
    plat::SetAlpha(alpha);
    return 0;
}

// --- The trophy announcement.

int TGameGUI::ProcessTrophy() {
    // Starts an announcement, lets the picture travel its path, then holds and fades it with a
    // two-phase counter. The path stays in place after its end, since drawing takes the picture's
    // position from it.
    if (NewTrophies()) {
        gotTrophyBezier = Path(0, -100, 40, 730, 500, 680, static_cast<float>(ScreenWidth / 2),
                               static_cast<float>(ScreenHeight / 2 + 250));
        PlayBankSound(u"revealtrophy");
        // Clears the shared manager before the launch, so the new effect survives. Units and
        // combos in flight lose their particles but not their rewards, which follow their paths.
        if (ParticleManager) ParticleManager->ClearAll();
        TrophyParticleEffect = Launch(ParticleEffects.trophy, ParticleManager);
    }
    if (gotTrophyBezier) {
        float px = 0, py = 0;
        gotTrophyBezier->Logic(px, py);
        // An ended path stays ended on later ticks; without the check for a running counter it
        // would be started anew each time and never finish.
        if (RewardPathEnded(*gotTrophyBezier) && !gotTrophyCounter) {
            gotTrophyCounter = TAnimation::Create(1000, 0, 0, 0, 0);
            // The second phase is the one in which DrawGotTrophy changes the picture's opacity;
            // during the first it stands still.
            gotTrophyCounter->AddPhase(500);
            gotTrophyCounter->Start();
            if (TrophyParticleEffect) TrophyParticleEffect->softkill();
        }
    }
    if (gotTrophyCounter) {
        gotTrophyCounter->Manage();
        if (gotTrophyCounter->Finished) {
            gotTrophyCounter.reset();
            // Dropped together with the counter: an ended path left behind would start a new
            // counter on the next call and the announcement would repeat.
            gotTrophyBezier.reset();
        }
    }
    return 0;
}

int TGameGUI::DrawGotTrophy() {
    const float alpha = plat::GetAlpha();
    float px = 0, py = 0;
    if (gotTrophyBezier) gotTrophyBezier->GetCurrentPoint(px, py);
    // Phases count from 0, so this is the second one. Before it the picture is drawn with the
    // opacity found on entry, which is put back at the end.
    if (gotTrophyCounter && gotTrophyCounter->CurrentPhase == 1)
        plat::SetAlpha(gotTrophyCounter->GetRatio());
    if (TrophyParticleEffect && gotTrophyBezier) {
        TrophyParticleEffect->SetX(px);
        TrophyParticleEffect->SetY(py);
    }
    // The picture goes to the same point as the effect, so the particles trail it along the path.
    if (gotTrophyBezier && imgs && imgs->gotTrophy) imgs->gotTrophy->Draw(px, py);
    plat::SetAlpha(alpha);
    return 0;
}
