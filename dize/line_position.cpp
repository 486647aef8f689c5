#include "dize/line_position.h"

#include <cmath>
#include <numbers>

int TLinePosition::Start(float startX, float startY, float endX, float endY, int waitMs,
                         int lengthMs, int leaveActive, int reverse, int cycle, int checkPhase) {
    StartX = startX;
    StartY = startY;
    EndX = endX;
    EndY = endY;
    CheckPhase = checkPhase;
    Animation = TAnimation::Create(waitMs, leaveActive, reverse, cycle, 0);
    Animation->AddPhase(lengthMs);
    Animation->Start();
    return 0;
}

int TLinePosition::Manage() {
    return Animation ? Animation->Manage() : 0;
}

float TLinePosition::Progress(int eased) {
    if (!Animation || Animation->Active == 0 || Animation->CurrentPhase != CheckPhase) return -1;
    const float p = Animation->GetRatioInv();
    if (eased != 1) return p;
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
    return !Animation || Animation->Active == 0 ? 1 : 0;
}
