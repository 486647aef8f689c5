/*
 * Measures code durations and the frame rate on the platform's millisecond clock. A stopwatch's
 * Start must come before each Calc, because Current holds the start time between the two and the
 * elapsed time afterwards. The frame counter needs no Start: it gathers Calc calls until its
 * window closes.
 */
#include "framework/probes.h"

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/string_helpers.h"
#include "platform/core/string_util.h"
#include "platform/services.h"
#include "platform/system/clock.h"

namespace {
int Now() {
    return plat::Platform().clock->MilliSecs();
}
}  // namespace

int TDebugVar::Start() {
    Current = Now();
    return 0;
}

int TDebugVar::Calc() {
    Current = Now() - Current;
    if (Current > maximum) maximum = Current;
    if (maximum > displayLimit) maximum = displayLimit;
    return 0;
}

int TFPSCounter::Init() {
    counter = 0;
    time = Now();
    framerate = 0;
    minimum = 999;
    return TTrackingVar::Init();
}

String TFPSCounter::GetDisplay() {
    return Label + ccPadWithZeros(plat::IntToString(Current), displayLimitChars) + u"/" +
           ccPadWithZeros(plat::IntToString(minimum), displayLimitChars);
}

int TFPSCounter::Calc() {
    ++counter;
    // The window closes only after more than 1001 ms, and the raw count is published unscaled: 60
    // calls by 1002 ms show as 60.
    if (Now() > time + 1001) {
        framerate = counter;
        counter = 0;
        time = Now();
        if (framerate > maximum) maximum = framerate;
        if (framerate < minimum) minimum = framerate;
        Current = framerate;
    }
    return 0;
}

int TGame::DebugReset() {
    FixedRateLogic->maximum = 0;
    LogicTime->Init();
    DrawTime->Init();
    CodeTime->Init();
    FPS->Init();
    return 0;
}
