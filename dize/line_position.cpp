/*
 * Moves a point along a straight line by leaving the timing to a TAnimation and turning its ratio
 * into a share of the distance. Start builds the timeline, Manage advances it, and the getters
 * work out the point on demand without storing it.
 */
#include "dize/line_position.h"

#include <cmath>
#include <numbers>

int TLinePosition::Start(float startX, float startY, float endX, float endY, int waitMs,
                         int lengthMs, int leaveActive, int reverse, int cycle, int checkPhase) {
    StartX = startX;
    StartY = startY;
    EndX = endX;
    EndY = endY;
    WaitLength = waitMs;
    Length = lengthMs;
    CheckPhase = checkPhase;
    Animation = TAnimation::Create(waitMs, leaveActive, reverse, cycle, 0);
    Animation->AddPhase(lengthMs);
    Animation->Start();
    return 0;
}

int TLinePosition::Manage() {
    if (Animation) Animation->Manage();
    return 0;
}

float TLinePosition::Progress(int eased) const {
    if (!Animation || Animation->Active == 0 || Animation->CurrentPhase != CheckPhase) return -1;
    // Keeps the Length lookup below inside its array, as Start takes checkPhase unchecked.
    if (CheckPhase < 0 || CheckPhase >= TAnimation::MAX_PHASES) return -1;
    // A moving phase of no length has no progress: the point stays at the start.
    if (Animation->Length[static_cast<size_t>(CheckPhase)] <= 0) return -1;
    const float p = Animation->GetRatioInv();
    if (eased == 0) return p;
    // A sine from -90 to 90 degrees, scaled to 0..1: slow at both ends, so p = 0.25 gives about
    // 0.146 and p = 0.5 stays 0.5.
    return 0.5f + static_cast<float>(std::sin((p - 0.5) * std::numbers::pi)) / 2.0f;
}

float TLinePosition::GetCurrentX(int eased) {
    const float p = Progress(eased);
    return p < 0 ? StartX : StartX + (EndX - StartX) * p;
}

float TLinePosition::GetCurrentY(int eased) {
    const float p = Progress(eased);
    return p < 0 ? StartY : StartY + (EndY - StartY) * p;
}

int TLinePosition::IsFinished() {
    if (!Animation) return 0;
    return Animation->Active == 0 ? 1 : 0;
}
