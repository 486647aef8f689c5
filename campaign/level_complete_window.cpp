/*
 * Runs the window that closes a round: a stamp appears and fades, the window falls in, and the
 * payment, time bonus and total count up one after another. Show fixes the amounts and targets,
 * Logic advances the stamp, counting, particles, button and fall each tick, and the Draw methods
 * only read that state. CameToRest lets the counting begin. Hide may come at any point, so it
 * completes the figures and any trophy check still due before choosing the next screen and moving
 * the campaign on.
 */
#include "campaign/level_complete_window.h"

#include <cmath>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/particle_steps.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/screen.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/corvantis_game.h"
#include "studio/picture_slots.h"
#include "studio/startup_globals.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

// Upper limit for the random number that ends the message's text key; each number drawn needs a
// text of its own.
constexpr int kFinishedMessages = 5;
constexpr int kDropPhase = 3;
// GetRatio falls from 1 to 0 within a phase, so the window starts to fall once a fifth of the drop
// phase has passed.
constexpr float kDropRatio = 0.8f;
constexpr float kPi = 3.14159265358979f;
// The rows' text lines relative to the window's centre, and the star below each.
constexpr float kRowY[3] = {-7, 18, 66};
constexpr float kStarX = 612;
constexpr float kStarBelow = 10;

// Sets the colour back to white, as DrawMoney does, because the pictures drawn next would
// otherwise take the text's tint.
void DrawLabel(const char16_t* key, float y) {
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(GameString(key), 525, y, BitMapFont25, 0, 1, 0, 0);
    plat::SetColor(255, 255, 255);
}

void DrawMoney(int amount, float y) {
    plat::SetColor(0, 0, 255);
    zqDrawBitmapText(zqGetMoneyString(amount), 540, y, BitMapFont25, 0, 0, 0, 0);
    plat::SetColor(255, 255, 255);
}

}  // namespace

TRoundEndWindow::TRoundEndWindow()
    : TLevelWindowMotion({TFarmplay::dizeStateAfterLevel, u"continuesmall", 128.0f, -180.0f}),
      ParticleManager(std::make_shared<plat::ParticleManager>(kParticlePool)) {
    fallMenuY = kHiddenY;
}

int TRoundEndWindow::Init() {
    if (TButtonRef button = BuildMenu()) button->SetPosition(452, 500);
    gotNewTrophy = 0;
    ParticleManager->SetScreenSize(ScreenWidth, ScreenHeight);
    ParticleManager->SetOrigin(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2),
                               1.0f);
    return 0;
}

int TRoundEndWindow::Show(int loaded) {
    // In free mode nothing is opened and no field changes.
    if (FreeModeRunning()) return 0;
    LoadedIntoEndWindow = loaded;
    FinishedMessage = GameString(u"Round Finished Message Contents " +
                                 plat::IntToString(plat::Rand(1, kFinishedMessages)));
    TFarmplay* farm = WindowFarm();
    if (farm) farm->EndBarnPointsDisplays();
    OpenWindow({500, 2750, 500, 150}, 0);
    PlaySound(u"rounddone");
    HavePlayedStampSound = 0;
    ParticleManager->ClearAll();
    EndParticleEffect = plat::CopyEffect(ParticleEffects.end, ParticleManager, 0);
    if (EndParticleEffect) {
        EndParticleEffect->SetX(static_cast<float>(ScreenWidth2));
        EndParticleEffect->SetY(static_cast<float>(ScreenHeight2));
        ParticleManager->addeffect(EndParticleEffect);
    }
    TimeBonus = farm ? farm->CalculateTimeBonus() : 0;
    TotalPayment = farm ? farm->CalculateTotalPayment() : 0;
    // One before the first row, with ScoreAdder at 0: the first counting tick then steps on to the
    // payment row without a star for a row that was never counted.
    FieldCounter = -1;
    ScoreAdder = 0;
    MoneyScore = TimeScore = TotalScore = 0;
    const TLevelData* level = WindowLevelData();
    // The payment row shows the level's PaymentScore, while TotalPayment is kept for the trophy
    // check. A payment of 300 and a bonus of 50 make targets of 300, 50 and 350, each counted up
    // from 0.
    MoneyScoreAdd = level ? level->PaymentScore : 0;
    TimeScoreAdd = TimeBonus;
    TotalScoreAdd = MoneyScoreAdd + TimeScoreAdd;
    MoneyScoreSum = MoneyScore + MoneyScoreAdd;
    TimeScoreSum = TimeScore + TimeScoreAdd;
    TotalScoreSum = TotalScore + TotalScoreAdd;
    if (TSaveData* record = CurrentRecord()) record->hasUnsavedGameplay = 1;
    TurnOffPointerModes();
    doScoreCounter = 0;
    EmptyHeroineQueue();
    // Only marks the check as due. It runs when the stamp has finished or in Hide, whichever comes
    // first.
    levelEndCheckDue_ = 1;
    return 0;
}

void TRoundEndWindow::RunDueLevelEndCheck() {
    if (!levelEndCheckDue_) return;
    // Cleared before the work, so that the check runs at most once for each Show, even when there
    // is no record to check.
    levelEndCheckDue_ = 0;
    TSaveData* record = CurrentRecord();
    if (!record || !record->trophies) return;
    record->trophies->CheckForNewTrophiesAfterLevel(TotalPayment, LoadedIntoEndWindow);
    gotNewTrophy = record->trophies->checkNewTrophies;
}

// The pointer is dropped even if there are no channels to stop it on, because LogicScore takes a
// held pointer to mean the sound is playing.
void TRoundEndWindow::StopPrintSound() {
    if (!PrintSoundChannel) return;
    if (Game && Game->Channels) Game->Channels->StopGameChannel(PrintSoundChannel);
    PrintSoundChannel.reset();
}

int TRoundEndWindow::Hide() {
    if (const auto effects = gameplay ? gameplay->effectHandler : nullptr) {
        if (effects->particleManager) effects->particleManager->ClearAll();
        effects->RemoveAllEffects();
    }
    // Closing early jumps to the final figures, and kCountedUp leaves LogicScore without a row to
    // continue.
    MoneyScore = MoneyScoreSum;
    TimeScore = TimeScoreSum;
    TotalScore = TotalScoreSum;
    FieldCounter = kCountedUp;
    ScoreAdder = 0;
    ParticleManager->ClearAll();
    StopPrintSound();
    CloseWindow();
    TGameProgress* progress = TGameProgress::Running();
    if (progress) progress->hasShownLevelStartWindow = 0;
    // Closed during the stamp: the level still counts for the trophies, and decides
    // where the campaign goes.
    RunDueLevelEndCheck();
    // Must follow the due check, which may have set gotNewTrophy just now. A new trophy leads to
    // the trophy room; otherwise the campaign's next screen is chosen, while ScreenListIndex still
    // has its old value.
    if (gotNewTrophy == 0) {
        FadeOutTowards(TGameGUI::FrontEnd.gameScreen ? TGameGUI::FrontEnd.gameScreen() : nullptr);
        SetNextCampaignScreen();
    } else {
        if (Game) Game->MusicFadeOutSet(FADE_SPEED);
        FadeOutTowards(TGameGUI::FrontEnd.trophyRoomScreen ? TGameGUI::FrontEnd.trophyRoomScreen(3)
                                                           : nullptr);
        gotNewTrophy = 0;
    }
    // The campaign moves on before the trophy room too, so that a game saved there
    // resumes at the next entry and never pays this level twice.
    if (progress) ++progress->ScreenListIndex;
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    // Puts the window back at its hidden height with no fall speed left over, ready for the next
    // Show.
    fallMenuY = kHiddenY;
    fallStep = 0;
    return 0;
}

int TRoundEndWindow::Logic() {
    // While the screen fades nothing here advances, neither the count nor the button.
    if (FadeRunning()) return 0;
    LogicAnimation();
    LogicScore();
    LogicParticleEffect();
    LogicMenu();
    if (doMenuFalling == 1 && active) LogicFalling();
    TFarmplay* farm = WindowFarm();
    if (farm && farm->player) farm->player->LogicFinishWandAnim();
    return 0;
}

int TRoundEndWindow::LogicAnimation() {
    StepPulse();
    if (!ShowAnimation) return 0;
    ShowAnimation->Manage();
    // Phase 1 lasts many ticks, so the flag keeps the stamp sound to one playing per Show.
    if (ShowAnimation->CurrentPhase == 1 && HavePlayedStampSound == 0) {
        HavePlayedStampSound = 1;
        PlaySound(u"stamp");
    }
    if (!ShowAnimation->Finished) {
        if (ShowAnimation->CurrentPhase == kDropPhase && ShowAnimation->GetRatio() < kDropRatio)
            doMenuFalling = 1;
        return 0;
    }
    // Without an animation WindowShown is true, so the contents and the button stay after the
    // stamp is gone.
    ShowAnimation.reset();
    RunDueLevelEndCheck();
    return 0;
}

void TRoundEndWindow::StepPulse() {
    if (!TotalAnimation) return;
    TotalAnimation->Manage();
    if (TotalAnimation->Finished) TotalAnimation.reset();
}

// Until this has been called LogicScore returns at once, so no figure moves while the window is
// falling.
void TRoundEndWindow::CameToRest() {
    doScoreCounter = 1;
}

// Returns the figure itself for LogicScore to write to. Null, for the position before the first
// row or after the last, is what ends the counting there.
int* TRoundEndWindow::RowShown(int row) {
    switch (row) {
        case kPaymentRow:
            return &MoneyScore;
        case kTimeBonusRow:
            return &TimeScore;
        case kTotalRow:
            return &TotalScore;
        default:
            return nullptr;
    }
}

int TRoundEndWindow::RowAmount(int row) const {
    switch (row) {
        case kPaymentRow:
            return MoneyScoreAdd;
        case kTimeBonusRow:
            return TimeScoreAdd;
        case kTotalRow:
            return TotalScoreAdd;
        default:
            return 0;
    }
}

int TRoundEndWindow::RowTarget(int row) const {
    switch (row) {
        case kPaymentRow:
            return MoneyScoreSum;
        case kTimeBonusRow:
            return TimeScoreSum;
        case kTotalRow:
            return TotalScoreSum;
        default:
            return 0;
    }
}

// Counts one row at a time. ScoreAdder is what the current row still lacks; when a tick finds it
// at 0, the row is celebrated, FieldCounter moves on and the next row's amount is loaded, all
// before that tick's first step is added.
int TRoundEndWindow::LogicScore() {
    if (doScoreCounter != 1) return 0;
    // The pulse is stepped here as well as in LogicAnimation: it runs at double speed.
    StepPulse();
    if (!PrintSoundChannel && FieldCounter < kTotalRow)
        PrintSoundChannel = PlaySound(u"statsscreen");
    // Reached when the total has finished. Stopping the sound empties the channel, and with
    // FieldCounter no longer below kTotalRow it is not started again, so the closing sound and the
    // pulse happen once.
    if (ScoreAdder == 0 && FieldCounter > kTimeBonusRow && PrintSoundChannel) {
        StopPrintSound();
        PlaySound(u"rounddone");
        TotalAnimation = TAnimation::Create(150, 0, 0, 0, 0);
        TotalAnimation->AddPhase(150);
        TotalAnimation->AddPhase(150);
        TotalAnimation->Start();
    }
    // The range test also keeps the index into kRowY valid. A time bonus of 0 passes without star
    // or sound, as there was nothing to count.
    if (ScoreAdder == 0 && FieldCounter >= kPaymentRow && FieldCounter <= kTotalRow &&
        !(FieldCounter == kTimeBonusRow && TimeScoreAdd == 0)) {
        StarParticleEffect = plat::CopyEffect(ParticleEffects.star, ParticleManager, 0);
        if (StarParticleEffect) {
            StarParticleEffect->SetX(kStarX);
            StarParticleEffect->SetY(fallMenuY + kRowY[FieldCounter] + kStarBelow);
            ParticleManager->addeffect(StarParticleEffect);
        }
        PlaySound(FieldCounter == kTotalRow ? u"points2" : u"points1");
    }
    if (ScoreAdder == 0) {
        // Nothing reads the counter beyond the end of the rows.
        if (FieldCounter < kCountedUp) ++FieldCounter;
        ScoreAdder = RowAmount(FieldCounter);
    }
    int* shown = RowShown(FieldCounter);
    if (!shown) return 0;
    int v = *shown;
    if (ScoreAdder > 0) {
        // Whole-number division, so small amounts would give 0 and never finish; they move by 1
        // instead. If kCountTicks were 60, an amount of 130 would go up by 2 and take 65 ticks.
        int step = RowAmount(FieldCounter) / kCountTicks;
        if (step < 1) step = 1;
        v += step;
        ScoreAdder -= step;
    }
    if (v < 0) v = 0;
    *shown = v;
    // The last step can overshoot: 125 in steps of 2 reaches 126 and leaves ScoreAdder at -1. The
    // figure is cut to its target and ScoreAdder set to 0, without which the next row would not
    // start.
    if (v >= RowTarget(FieldCounter)) {
        *shown = RowTarget(FieldCounter);
        ScoreAdder = 0;
    }
    return 0;
}

int TRoundEndWindow::LogicParticleEffect() {
    // The burst is asked to die out as the stamp begins to fade; the dying test keeps the request
    // from being repeated on every tick of that phase.
    if (ShowAnimation && ShowAnimation->CurrentPhase == 2 && EndParticleEffect &&
        !EndParticleEffect->dying()) {
        EndParticleEffect->softkill();
    }
    LogicParticleManager(ParticleManager);
    return 0;
}

// Shared gate for the contents, the button's logic and its drawing: closed during the stamp's
// phases 0 to 2, open from the drop phase on.
bool TRoundEndWindow::WindowShown() const {
    return !ShowAnimation || ShowAnimation->CurrentPhase == kDropPhase;
}

// The button works only once the stamp is in its last phase or gone.
int TRoundEndWindow::LogicMenu() {
    if (!WindowShown()) return 0;
    return TLevelWindowMotion::LogicMenu();
}

void TRoundEndWindow::DrawOverWindow() {
    DrawParticleEffect();
    DrawLogo();
}

int TRoundEndWindow::DrawBackground() {
    DrawWindowPicture(ImageSlot(&TImages::backgroundPopup), 512, fallMenuY);
    return 0;
}

int TRoundEndWindow::DrawContents() {
    if (!WindowShown()) return 0;
    // Every position below is taken from fallMenuY, so the contents fall together with the
    // background.
    const float y = fallMenuY;
    DrawWindowPicture(ImageSlot(&TImages::bonusLine), 512, y - 17, 0.65f, 1.0f);
    DrawWindowPicture(ImageSlot(&TImages::bonusLine), 512, y + 61, 0.65f, 1.0f);
    zqDrawBitmapText(GameString(u"Round Finished Message"), 512, y - 174, BitMapFont45, 1, 0, 1, 0);
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(u"\"" + FinishedMessage + u"\"", 325, y - 114, BitMapFont20, 0, 0,
                                  0, 0, 0);
    plat::SetColor(255, 255, 255);
    DrawLabel(u"Round Finished Payment Field", y + kRowY[kPaymentRow]);
    DrawMoney(MoneyScore, y + kRowY[kPaymentRow]);
    DrawLabel(u"Round Finished Time Bonus Field", y + kRowY[kTimeBonusRow]);
    // Mode 0 has no clock and so no time to reward; the infinity picture takes the place of the
    // amount.
    if (TGameProgress::RunningGameType() == 0) {
        DrawWindowPicture(ImageSlot(&TImages::infinite), 559, y + 34);
    } else {
        DrawMoney(TimeScore, y + kRowY[kTimeBonusRow]);
    }
    DrawLabel(u"Round Finished Total Field", y + kRowY[kTotalRow]);
    float pulse = 1.0f;
    if (TotalAnimation) {
        const float r = TotalAnimation->GetRatio();
        // The ratio runs down, so 1 - r rises: phase 1 swells the total from 1 to 1.2 along a
        // quarter sine, and phase 2 brings it back to 1.
        if (TotalAnimation->CurrentPhase == 1) pulse = 1.0f + 0.2f * std::sin(kPi / 2 * (1 - r));
        if (TotalAnimation->CurrentPhase == 2) pulse = 1.0f + 0.2f * std::sin(kPi / 2 * r);
    }
    // The scale is global, so it is set around the total alone and returned to 1 before the next
    // picture.
    plat::SetScale(pulse, pulse);
    DrawMoney(TotalScore, y + kRowY[kTotalRow]);
    plat::SetScale(1, 1);
    DrawWindowPicture(ImageSlot(&TImages::character1h), 655, y - 74);
    return 0;
}

int TRoundEndWindow::DrawMenu() {
    if (!WindowShown()) return 0;
    return TLevelWindowMotion::DrawMenu();
}

int TRoundEndWindow::DrawParticleEffect() {
    DrawParticleManager(ParticleManager);
    return 0;
}

int TRoundEndWindow::DrawLogo() {
    const QMImageRef stamp = ImageSlot(&TImages::roundEnd);
    if (!ShowAnimation || !stamp) return 0;
    const int phase = ShowAnimation->CurrentPhase;
    if (phase > 2) return 0;
    const float r = ShowAnimation->GetRatio();
    const float oldAlpha = plat::GetAlpha();
    float oldX = 1, oldY = 1;
    plat::GetScale(oldX, oldY);
    // The stamp lands by shrinking while it fades in: at a ratio of 0.25 its alpha is 0.75 and its
    // scale 1.25. Phase 1 shows it unchanged and phase 2 fades it out.
    if (phase == 0) {
        plat::SetAlpha(1 - r);
        plat::SetScale(1 + r, 1 + r);
    } else if (phase == 2) {
        plat::SetAlpha(r);
    }
    stamp->Draw(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2));
    // Alpha and scale go back to the values found on entry, since they would otherwise affect
    // everything drawn afterwards.
    plat::SetAlpha(oldAlpha);
    plat::SetScale(oldX, oldY);
    return 0;
}
