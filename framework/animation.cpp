/*
 * Runs timers made of phases, plus a separate angle counter that yields a sine. Init sets up phase
 * 0, AddPhase or InsertPhase extend it, Start activates it, and the owner calls Manage once per
 * tick; Manage moves Counter by Delta and hands each phase end to EndAnim, which picks the next
 * phase, turns, loops or finishes. Reverse chooses whether Counter climbs or falls, and Direction
 * chooses whether the phase index does.
 */
#include "framework/animation.h"

#include <cmath>
#include <numbers>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "framework/truncation.h"

namespace {
float SinDeg(double degrees) {
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}

// A phase of length 0 has no meaningful ratio; answer 0 rather than NaN.
float SafeRatio(float counter, float length) {
    return length != 0 ? counter / length : 0.0f;
}
}  // namespace

// The timeline comes back configured but inactive; Manage does nothing until Start is called.
std::shared_ptr<TAnimation> TAnimation::Create(int length, int leaveActive, int reverse, int cycle,
                                               int pingPong) {
    auto a = std::make_shared<TAnimation>();
    a->Init(length, leaveActive, reverse, cycle, pingPong);
    return a;
}

// Call after Init, which sets TotalPhases back to 1 and would discard added phases. When all slots
// are taken the request is ignored.
int TAnimation::AddPhase(int length) {
    if (TotalPhases >= MAX_PHASES) return 0;
    Length[static_cast<size_t>(TotalPhases)] = Game->CalcAnimLength(length);
    ++TotalPhases;
    return 0;
}

int TAnimation::Clear() {
    Active = 0;
    LoopTotal = 0;
    Counter = 0;
    CurrentPhase = 0;
    Finished = 0;
    TotalPhases = 1;
    Cycle = 0;
    Direction = 1;
    LeaveActive = 0;
    PingPong = 0;
    Reverse = 0;
    OriginalReverse = 0;
    LoopCount = 0;
    return 0;
}

// Returns 1 only when the whole timeline finishes, and 0 when it moves on to another phase or
// loop. Manage returns 1 in both cases, so owners must read Finished to tell them apart.
int TAnimation::EndAnim() {
    CurrentPhase += Direction == 1 ? 1 : -1;
    const bool passOver =
        (Direction == 1 && CurrentPhase == TotalPhases) || (Direction == 0 && CurrentPhase == -1);
    if (passOver) {
        ++LoopCount;
        // A cycling timeline with LoopTotal 0 repeats without end. Under PingPong each direction
        // counts as one loop, so there and back needs LoopTotal 2.
        if (Cycle == 0 || (LoopTotal > 0 && LoopCount == LoopTotal)) {
            Finished = 1;
            // Active stays 1 here, so a non-cycling timeline comes back through this branch on
            // later ticks while Counter rests at its end value.
            if (LeaveActive) {
                CurrentPhase = TotalPhases - 1;
                Counter = Reverse == 0 ? 0.0f : Length[static_cast<size_t>(CurrentPhase)];
                return 1;
            }
            Counter = 0;
            CurrentPhase = 0;
            Active = 0;
            return 1;
        }
        if (PingPong) {
            if (Direction == 1) {
                // The overshoot becomes the start of the climb: a Counter of -0.4 turns into 0.4.
                Counter = 0 - Counter;
                Reverse = 1;
                Direction = 0;
                CurrentPhase = TotalPhases - 1;
            } else {
                // Mirrors the overshoot at the top: with a length of 10, a Counter of 10.4
                // continues downwards from 9.6.
                Counter = Length[0] - (Counter - Length[0]);
                Reverse = 0;
                Direction = 1;
                CurrentPhase = 0;
            }
            return 0;
        }
        CurrentPhase = 0;
    }
    Counter = Reverse == 0 ? Length[static_cast<size_t>(CurrentPhase)] : 0.0f;
    return 0;
}

int TAnimation::GetAnimFrame(int frames) {
    // A length beyond the integers (only a damaged saved game has one) saturates.
    const int length = TruncateToInt32(Length[static_cast<size_t>(CurrentPhase)]);
    return ccCalcAnimFrame(Counter, length, frames, Reverse);
}

int TAnimation::GetAnimFrameProper(int frames) {
    const int frame = GetAnimFrame(frames);
    // Mirrors the index while counting up: with 8 frames, frame 2 becomes 5.
    return Reverse == 1 ? frames - 1 - frame : frame;
}

// Progress within the current phase only: it falls from 1 to 0 when counting down and rises from 0
// to 1 when counting up.
float TAnimation::GetRatio() {
    return SafeRatio(Counter, Length[static_cast<size_t>(CurrentPhase)]);
}
float TAnimation::GetRatioSine() {
    return SinDeg(GetRatio() * 90.0);
}
float TAnimation::GetRatioSine180() {
    return static_cast<float>(ccRatioToSine180(GetRatio()));
}
float TAnimation::GetRatioInv() {
    return 1.0f - SafeRatio(Counter, Length[static_cast<size_t>(CurrentPhase)]);
}
float TAnimation::GetRatioInvSine() {
    return SinDeg((1.0 - GetRatio()) * 90.0);
}
float TAnimation::GetRatioInvSine180() {
    return static_cast<float>(ccRatioToSine180(GetRatioInv()));
}

// Leaves Active, Counter and LoopTotal untouched, so reusing a running timer keeps its remaining
// count; Reset afterwards gives the full new length.
int TAnimation::Init(int length, int leaveActive, int reverse, int cycle, int pingPong) {
    Length[0] = Game->CalcAnimLength(length);
    CurrentPhase = 0;
    Finished = 0;
    TotalPhases = 1;
    Cycle = cycle;
    Direction = 1;
    LeaveActive = leaveActive;
    PingPong = pingPong;
    Reverse = reverse;
    OriginalReverse = reverse;
    LoopCount = 0;
    return 0;
}

int TAnimation::InsertPhase(int length, int position) {
    if (TotalPhases >= MAX_PHASES || position < 0 || position > TotalPhases) return 0;
    // Copies from the end backwards so that no length is overwritten before it has moved up.
    for (int i = TotalPhases; i > position; --i) {
        Length[static_cast<size_t>(i)] = Length[static_cast<size_t>(i - 1)];
    }
    Length[static_cast<size_t>(position)] = Game->CalcAnimLength(length);
    ++TotalPhases;
    return 0;
}

int TAnimation::Manage() {
    if (Active == 0) return 0;
    if (Reverse == 0) {
        Counter = Counter - Delta;
        if (Counter <= 0) {
            EndAnim();
            return 1;
        }
    } else {
        Counter = Counter + Delta;
        if (Counter > Length[static_cast<size_t>(CurrentPhase)]) {
            EndAnim();
            return 1;
        }
    }
    return 0;
}

int TAnimation::Reset() {
    Counter = 0;
    return Start();
}

int TAnimation::Start() {
    // A ping-pong run may have stopped on its way back with Reverse flipped, so the configured
    // value is restored.
    if (PingPong) Reverse = OriginalReverse;
    if (Reverse == 0) {
        // A count-down with time left resumes from there instead of reloading.
        if (!(Counter > 0)) Counter = Length[0];
    } else {
        Counter = 0;
    }
    Active = 1;
    CurrentPhase = 0;
    Finished = 0;
    Direction = 1;
    LoopCount = 0;
    return 0;
}

int TAnimation::Stop() {
    // Jumps to the last phase in the current direction so that EndAnim sees a completed pass; a
    // non-cycling timeline then finishes just as it would naturally.
    CurrentPhase = Direction == 1 ? TotalPhases - 1 : 0;
    EndAnim();
    return 0;
}

std::shared_ptr<TSineCounter> TSineCounter::Create(float startPoint, float endPoint, float speed,
                                                   int runOnce) {
    auto s = std::make_shared<TSineCounter>();
    s->Init(startPoint, endPoint, speed, runOnce);
    return s;
}

// Active is not touched, so a run-once counter that has ended needs it set again. The ratio stays
// 0 until the first Manage or SetCounter.
int TSineCounter::Init(float startPoint, float endPoint, float speed, int runOnce) {
    StartPoint = startPoint;
    EndPoint = endPoint;
    Speed = speed;
    RunOnce = runOnce;
    Counter = StartPoint;
    ratio = 0;
    return 0;
}

int TSineCounter::Manage() {
    if (Active == 0) return 0;
    Counter = Counter + Speed * Delta;
    if (Counter >= EndPoint) {
        if (RunOnce == 0) {
            // Wraps by the span and keeps the overshoot: from 0 to 360, an angle of 361.5 becomes
            // 1.5.
            Counter = Counter - (EndPoint - StartPoint);
        } else {
            Counter = EndPoint;
            Active = 0;
        }
    } else if (Counter < StartPoint) {
        if (RunOnce == 0) {
            Counter = Counter + (EndPoint - StartPoint);
        } else {
            Counter = StartPoint;
            Active = 0;
        }
    }
    ratio = SinDeg(Counter);
    return 1;
}

int TSineCounter::SetCounter(float angle) {
    Counter = angle;
    ratio = SinDeg(angle);
    return 0;
}
