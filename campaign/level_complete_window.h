// The window that closes a won level: the stamp zooms in over a burst, then the window
// falls in and counts the payment, the time bonus and the total up, and its button
// moves the campaign on, first to the trophy room when the level won a trophy. It only
// shows the sums: the money was paid before it opened.
//
// The level-end trophy check runs exactly once per won level: when the stamp ends, or
// when the window is closed before that, or when the game is saved before either.
#pragma once

#include <memory>

#include "campaign/level_window_motion.h"
#include "platform/core/string.h"
#include "platform/particles/particle_manager.h"

class TGameChannel;

class TRoundEndWindow : public TLevelWindowMotion {
public:
    static constexpr int kParticlePool = 5000;
    // The rows of the count-up.
    static constexpr int kPaymentRow = 0;
    static constexpr int kTimeBonusRow = 1;
    static constexpr int kTotalRow = 2;
    static constexpr int kCountedUp = 3;
    // A row of any amount takes about this many ticks.
    static constexpr int kCountTicks = 350;

    TRoundEndWindow();

    int gotNewTrophy = 0;
    int TotalPayment = 0;
    int TimeBonus = 0;
    std::shared_ptr<TAnimation> TotalAnimation;
    int HavePlayedStampSound = 0;
    String FinishedMessage;
    std::shared_ptr<plat::ParticleManager> ParticleManager;
    plat::EffectPtr EndParticleEffect;
    plat::EffectPtr StarParticleEffect;
    int ScoreAdder = 0;
    int FieldCounter = 0;
    std::shared_ptr<TGameChannel> PrintSoundChannel;
    int doScoreCounter = 0;
    int MoneyScore = 0;
    int TimeScore = 0;
    int TotalScore = 0;
    int MoneyScoreAdd = 0;
    int TimeScoreAdd = 0;
    int TotalScoreAdd = 0;
    int MoneyScoreSum = 0;
    int TimeScoreSum = 0;
    int TotalScoreSum = 0;
    int LoadedIntoEndWindow = 0;

    int Init() override;
    // The play controller's opening, after a won level.
    int Show() override { return Show(0); }
    // loaded 1: a saved game resumed in this window.
    virtual int Show(int loaded);
    int Hide() override;
    int Logic() override;
    int LogicAnimation() override;
    virtual int LogicScore();
    virtual int LogicParticleEffect();
    int LogicMenu() override;
    int DrawBackground() override;
    int DrawContents() override;
    int DrawMenu() override;
    virtual int DrawParticleEffect();
    virtual int DrawLogo();

    // The level-end trophy check of this opening, if it has not run yet; the save hook
    // runs it too, so that a game saved during the stamp keeps the level's trophies.
    void RunDueLevelEndCheck();
    int LevelEndCheckDue() const { return levelEndCheckDue_; }

protected:
    void CameToRest() override;
    void DrawOverWindow() override;

private:
    // 1 while the stamp is gone or in its last phase: the window itself is shown.
    bool WindowShown() const;
    int* RowShown(int row);
    int RowAmount(int row) const;
    int RowTarget(int row) const;
    void StopPrintSound();
    // One step of the total's pulse, dropped when it has finished.
    void StepPulse();
    int levelEndCheckDue_ = 0;
};
