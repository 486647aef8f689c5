/*
 * Creates the game object's helpers, turns elapsed time into logic ticks and keeps the window's
 * position. Each pass of MainLogicLoop asks the fixed-rate clock for a tick count and hands the
 * ticks to LogicWrapper, with the length of each set as the clock's delta. The duration
 * conversions use the same clock's MS together with CurrentSpeed, so their results hold only while
 * the speed stays the same.
 */
#include "framework/game.h"

#include <cmath>

#include "framework/fade.h"
#include "framework/globals.h"
#include "framework/high_scores.h"
#include "framework/ini_file.h"
#include "framework/loading_screen.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/probes.h"
#include "framework/screen.h"
#include "framework/window_helpers.h"

std::shared_ptr<TGame> Game;

int TGame::LogicFix = 0;

TGame::TGame() : VersionNumber(VERSION_NO) {
    Ini = std::make_shared<TIniFile>();
    FixedRateLogic = std::make_shared<TFixedRateLogic>();
    LogicTime = std::make_shared<TDebugVar>();
    DrawTime = std::make_shared<TDebugVar>();
    CodeTime = std::make_shared<TDebugVar>();
    FPS = std::make_shared<TFPSCounter>();
    HighScores = std::make_shared<THighScoreList>();
    ExitScreen = std::make_shared<TExitScreen>();
    GameFade = std::make_shared<TGameFade>();
    Mouse = std::make_shared<TMousePointer>();
    LoadingScreen = std::make_shared<TLoadingScreen>();
    PausedMusicState = Music;
    PausedSpeechState = Speech;
}

// Members are released from the last declared to the first.
TGame::~TGame() = default;

int TGame::MainLogicLoop() {
    FixedRateLogic->Calc();
    // The clock is still read, but its count gives way to the fixed one.
    if (NoTiming) FixedRateLogic->NumTicks = NoTimingTicks;
    LogicTime->Start();
    // Copied before the loop, so a tick that sets the clock up again cannot change this frame's
    // count. With 2.5 ticks, two run with delta 1 and a last one with delta 0.5.
    const double numTicks = FixedRateLogic->NumTicks;
    const long long whole = static_cast<long long>(std::floor(numTicks));
    for (long long i = 0; i < whole; ++i) {
        FixedRateLogic->SetDelta(1.0f);
        // A tick that ends the program also skips the remaining ticks and the time measurement.
        if (LogicWrapper() == -1) return -1;
    }
    const double fraction = std::fmod(numTicks, 1.0);
    if (fraction > 0) {
        FixedRateLogic->SetDelta(static_cast<float>(fraction));
        if (LogicWrapper() == -1) return -1;
    }
    LogicTime->Calc();
    return 1;
}

// With MS at 20 and CurrentSpeed at 2, 1000 ms give 1000 / 20 / 2 = 25 ticks. Both divisors must
// be non-zero.
float TGame::CalcAnimLength(int ms) {
    return static_cast<float>(ms) / FixedRateLogic->MS / CurrentSpeed;
}

float TGame::CalcAnimLengthFromFloat(float ms) {
    return ms / FixedRateLogic->MS / CurrentSpeed;
}

// The cast cuts off the fraction: 3 ticks at MS 12.5 and speed 1 are 37.5, returned as 37.
int TGame::CalcMilliSecsFromFrames(int ticks) {
    return static_cast<int>(static_cast<float>(ticks) * FixedRateLogic->MS * CurrentSpeed);
}

int TGame::SetWindowCoords() {
    const TPoint origin = ccGetWindowOriginOSX(WindowHandle);
    WindowX = origin.X;
    WindowY = origin.Y;
    // DesktopHeight must be known by now; GraphicsCreate reads it before its first call of this
    // method.
    if (FullScreen == 0) WindowY = ccFixMacWindowY(WindowY, DesktopHeight);
    return 0;
}

int TGame::SetClientCoords() {
    const TPoint origin = ccGetWindowOriginOSX(WindowHandle);
    ClientX = origin.X;
    ClientY = origin.Y;
    // In full screen the sum comes down to a change of sign: height 600 and y 20 give 600 - 620 =
    // -20.
    if (FullScreen == 0)
        ClientY = ccFixMacWindowY(ClientY, DesktopHeight);
    else
        ClientY = ScreenHeight - (ClientY + ScreenHeight);
    return 0;
}
