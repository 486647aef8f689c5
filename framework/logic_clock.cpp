/*
 * Converts elapsed clock time into a number of logic ticks. Init sets the tick length and starting
 * time, then each Calc measures the time since the previous call, limits it, smooths it over a
 * ring of recent times and divides by MS. NumTicks keeps the fraction and Current the whole part.
 * SetDelta publishes the step size through the global Delta.
 */
#include "framework/logic_clock.h"

#include <cmath>

#include "framework/game.h"
#include "framework/globals.h"
#include "framework/window_helpers.h"
#include "platform/services.h"
#include "platform/system/clock.h"

float Delta = 0.0f;

namespace {
int Now() {
    return plat::Platform().clock->MilliSecs();
}
}  // namespace

int TFixedRateLogic::Create() {
    History.assign(static_cast<size_t>(HistorySizeMax), 0);
    return 0;
}

int TFixedRateLogic::CalcMS() {
    // Cut to whole milliseconds: 60 per second gives 16, not 16.67. Framerate must be above 0 and
    // at most 1000, because Calc divides by MS.
    MS = static_cast<float>(static_cast<int>(1000.0f / Framerate));
    return 0;
}

int TFixedRateLogic::Init() {
    CalcMS();
    LastTime = Now();
    NumTicks = 0;
    LastNumTicks = 1.0;
    SetDelta(1.0f);
    TTrackingVar::Init();
    // The next FirstMax calls of Calc use their raw time and stay out of the history.
    First = FirstMax;
    return 0;
}

int TFixedRateLogic::SetThreshold(int ms) {
    Threshold = ms;
    return 0;
}

int TFixedRateLogic::Calc() {
    // One tick per call whatever the clock says. LastTime is not moved, so the first normal call
    // afterwards measures the whole fast stretch, cut to Threshold.
    if (Game && Game->Fast) {
        NumTicks = 1.0;
        Current = static_cast<int>(NumTicks);
        return 0;
    }
    if (Game) {
        const TPoint origin = ccGetWindowOriginOSX(Game->WindowHandle);
        const int y = ccFixMacWindowY(origin.Y, Game->DesktopHeight);
        if (origin.X != Game->WindowX || y != Game->WindowY) {
            Game->SetWindowCoords();
            Game->SetClientCoords();
        }
    }
    const double now = Now();
    // A clock that jumps back, as when its integer wraps, would give a negative time; the previous
    // tick count is used again instead.
    if (now < LastTime) {
        NumTicks = LastNumTicks;
    } else {
        TmpMS = now - LastTime;
        // Limits the catching up after a stall: with Threshold 100 and MS 16, five seconds away
        // cost 6.25 ticks.
        if (TmpMS > Threshold) TmpMS = Threshold;
        double average;
        if (First >= 1) {
            --First;
            average = TmpMS;
        } else {
            if (History.size() < static_cast<size_t>(HistorySizeMax)) {
                History.resize(static_cast<size_t>(HistorySizeMax), 0);
            }
            // The ring grows by one entry per call up to HistorySizeMax, then overwrites the
            // oldest. From a cleared history, times of 16 and 18 give averages of 16 and 17.
            History[static_cast<size_t>(HistoryCounter)] = static_cast<int>(TmpMS);
            long long sum = 0;
            for (int i = 0; i < HistorySize; ++i) sum += History[static_cast<size_t>(i)];
            average = static_cast<double>(sum) / HistorySize;
            ++HistoryCounter;
            if (HistorySize < HistorySizeMax) ++HistorySize;
            if (HistoryCounter >= HistorySize) HistoryCounter = 0;
        }
        if (JitterCorrection == 0) {
            NumTicks = TmpMS / MS;
        } else {
            if (IgnoreHistoryOnSpeedChange && Game && Game->VSync == 1 &&
                (TmpMS < average - 1.0 || TmpMS > average + 1.0)) {
                // With vertical sync on, a time more than 1 ms off the average is taken as it is:
                // 33 against an average of 17 counts as 33.
                average = TmpMS;
            }
            NumTicks = average / MS;
        }
    }
    LastTime = now;
    LastNumTicks = NumTicks;
    if (NumTicks > maximum) maximum = static_cast<int>(NumTicks);
    Current = static_cast<int>(NumTicks);
    return 0;
}

int TFixedRateLogic::SetDelta(float fraction) {
    // Only Delta carries the multiplier: a fraction of 0.5 with DeltaMultiplier 2 gives Delta 1
    // and FullDelta 0.5.
    Delta = fraction * DeltaMultiplier;
    FullDelta = fraction;
    return 0;
}

int TFixedRateLogic::SetDefaultFramerate(int rate) {
    FramerateDefault = rate;
    // MS keeps its old value until CalcMS or Init runs.
    Framerate = static_cast<float>(rate);
    return 0;
}

int TFixedRateLogic::HistoryClear() {
    for (int i = 0; i < HistorySize && i < static_cast<int>(History.size()); ++i) {
        History[static_cast<size_t>(i)] = 0;
    }
    // Size 1 makes the next average that call's time alone, so older times no longer weigh in.
    HistorySize = 1;
    HistoryCounter = 0;
    return 0;
}
