// The level clock and the end of a round: the countdown with its tick sound over the
// last fifteen seconds and its two-minute warning, the win with the level's payment and
// time bonus, the loss when the time runs out, and the free mode's quest-clock warnings
// and farm calendar.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "dize/container.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"

namespace {

// One free-mode year of playing time.
constexpr int kYearLengthMs = 1000000;
constexpr int kMonthsPerYear = 5;

constexpr int kRelaxed = 0;
constexpr int kNormal = 1;
constexpr int kExpert = 2;
constexpr int kExtra = 4;

void PlaySound(const char16_t* name) {
    if (!sounds || !Game || !Game->Channels) return;
    Game->Channels->PlayGameSound(sounds->Find(name), nullptr, 1.0f, 0.0f);
}

int GameType() {
    return TGameProgress::RunningGameType();
}

// The campaign's very first level, which teaches the game without a running clock in
// normal mode.
bool FirstLevel() {
    const TGameProgress* progress = TGameProgress::Running();
    return progress && progress->CurrentChapter == 1 && progress->CurrentLevel == 1;
}

// Milliseconds left on a countdown: its remaining whole ticks in milliseconds.
int MsLeft(const TAnimation& timer) {
    if (!Game) return 0;
    // A damaged counter reads as no time left rather than as an undefined conversion.
    const float counter = timer.Counter;
    const int ticks = counter >= 0.0f
                          ? static_cast<int>(std::min(counter, static_cast<float>(INT_MAX / 8)))
                          : static_cast<int>(std::max(counter, static_cast<float>(INT_MIN / 8)));
    return Game->CalcMilliSecsFromFrames(ticks);
}

int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

int TFarmplay::StartClockTimer(int restart) {
    TRunningLevel& level = TPlayShell::Level();
    const std::shared_ptr<TAnimation> old = level.GetClockTimer();
    float saved = -1.0f;
    if (restart == 0 && old) saved = old->Counter;
    const int limit = level.TimeLimit();
    if (limit <= 0) {
        // A clock of no length would divide 0 by 0 for the time left: such a level
        // simply has no clock (never lost, never warned).
        level.SetClockTimer(nullptr);
        return 0;
    }
    const int lengthMs = std::min(limit, INT_MAX / 1000) * 1000;
    auto clock = TAnimation::Create(lengthMs, 0, 0, 0, 0);
    clock->Start();
    if (restart == 0 && saved != -1.0f) {
        // A restored counter stays within the clock: a damaged one is no time left.
        const float full = clock->Length[0];
        clock->Counter = saved >= 0.0f ? std::min(saved, full) : 0.0f;
    }
    level.SetClockTimer(clock);
    return 0;
}

int TFarmplay::ShownRoundStart() {
    StartClockTimer(1);
    shownClockWarning = 0;
    return 0;
}

int TFarmplay::IsOrderCompleted() {
    return TPlayShell::Current && TPlayShell::Current->LevelIsOrderCompleted() ? 1 : 0;
}

int TFarmplay::CalculateTimeBonus() {
    const int64_t left = TPlayShell::Level().GetTimeLeft();
    switch (GameType()) {
        case kNormal:
            return FirstLevel() ? 0 : Saturate(left * TIMEBONUS_NORMAL);
        case kExpert:
            return Saturate(left * TIMEBONUS_EXPERT);
        case kExtra:
            return Saturate(left * TIMEBONUS_NORMAL);
        default:
            return 0;
    }
}

int TFarmplay::CalculateTotalPayment() {
    return Saturate(int64_t(TPlayShell::Level().PaymentScore()) + CalculateTimeBonus());
}

namespace {

// The tick sound once for every whole second below fifteen.
void ClockTick(int& lastSecond, int ms) {
    if (ms < TFarmplay::CLOCK_TICK_START_TIME && lastSecond != ms / 1000) {
        PlaySound(u"timer");
        lastSecond = ms / 1000;
    }
}

// The two-minute float, once until the warning is armed again.
void ClockWarning(TFarmplay& farm, int ms) {
    if (farm.shownClockWarning != 0 || ms >= TFarmplay::CLOCK_WARNING_TIME) return;
    farm.clockWarningAnimation = std::make_shared<TLinePosition>();
    farm.clockWarningAnimation->Start(
        static_cast<float>(farm.animationClockWarningX),
        static_cast<float>(farm.animationClockWarningY),
        static_cast<float>(farm.animationClockWarningX),
        static_cast<float>(farm.animationClockWarningY - TFarmplay::ANIMATION_CLOCKWARNING_OFFSETY),
        0, TFarmplay::ANIMATION_CLOCKWARNING_LENGTH, 0, 0, 0, 1);
    farm.shownClockWarning = 1;
}

}  // namespace

int TFarmplay::IsRoundFinished() {
    if (IsOrderCompleted()) {
        // The farm stands still under the level's end: what the last trip still has on
        // its way to the barn arrives now, so that the goods no customer takes reach the
        // bonus-game stock.
        if (container) container->LandDeliveriesInFlight();
        highlightedObject.reset();
        alreadyCheckedIfFinished = 1;
        if (TPlayShell::Current) TPlayShell::Current->TutorialNextBubble();
        AddMoney(CalculateTotalPayment());
        if (TPlayWindow* window = TPlayShell::WindowOf(TPlayShell::Window::RoundEnd))
            window->Show();
        return 0;
    }
    TRunningLevel& level = TPlayShell::Level();
    const std::shared_ptr<TAnimation> clock = level.GetClockTimer();
    if (!clock) return 0;
    const int mode = GameType();
    const int ms = MsLeft(*clock);
    ClockTick(ClockTickSoundPlayed, ms);
    if (!FirstLevel() && mode != kRelaxed) ClockWarning(*this, ms);
    const bool standsStill = mode == kRelaxed || (mode == kNormal && FirstLevel());
    if (!standsStill) clock->Manage();
    float ratio = clock->GetRatio();
    if (!(ratio >= 0.0f)) ratio = 0.0f;  // a damaged clock of no length
    ratio = std::min(ratio, 1.0f);
    const int left = static_cast<int>(static_cast<float>(level.TimeLimit()) * ratio);
    level.SetTimeLeft(left);
    if (left < 1) {
        level.SetTimeLeft(0);
        if (TPlayWindow* window = TPlayShell::WindowOf(TPlayShell::Window::RoundFailed))
            window->Show();
        failedLevel = 1;
    }
    return 0;
}

int TFarmplay::LogicFreeModeTime() {
    if (!sideQuest || !sideQuest->quest || sideQuest->questState != 3) return 0;
    const std::shared_ptr<TAnimation> timer = sideQuest->quest->currTime;
    if (!timer) return 0;
    const int ms = MsLeft(*timer);
    ClockTick(ClockTickSoundPlayed, ms);
    ClockWarning(*this, ms);
    return 0;
}

int TFarmplay::ProgressYear() {
    TGameProgress* progress = TGameProgress::Running();
    if (!progress) return 0;
    if (!progress->yearCounter) progress->yearCounter = std::make_shared<TAnimation>();
    TAnimation& year = *progress->yearCounter;
    year.Manage();
    if (!year.Active) {
        // A timer that ran before has ended a year; one never started (a fresh game or
        // one just loaded, the timer not being saved) only begins the first.
        if (year.Length[0] > 0) {
            if (progress->currentYear < INT_MAX) progress->currentYear += 1;
            progress->currentMonth = 1;
            clockNewYearCounter = std::make_shared<TLinePosition>();
            clockNewYearCounter->Start(
                static_cast<float>(animationClockWarningX),
                static_cast<float>(animationClockWarningY),
                static_cast<float>(animationClockWarningX),
                static_cast<float>(animationClockWarningY - ANIMATION_CLOCKWARNING_OFFSETY), 0,
                ANIMATION_CLOCKWARNING_LENGTH, 0, 0, 0, 1);
        }
        year.Init(kYearLengthMs, 0, 0, 0, 0);
        year.Reset();
        return 0;
    }
    const int month = static_cast<int>(1.0f + kMonthsPerYear * year.GetRatioInv());
    progress->currentMonth = std::clamp(month, 1, kMonthsPerYear);
    return 0;
}
