/*
 * Moves and draws the heart through a pointer its owner keeps: Start fills it, Logic empties it
 * and Draw only reads it. Rise and wait are two phases of one tween, so a pointer that is set also
 * tells the owner that the wait is not over.
 */
#include "dize/objects/heart.h"

#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"

namespace heart {

void Start(std::shared_ptr<TLinePosition>& heart, int x, int y) {
    auto tween = std::make_shared<TLinePosition>();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    tween->Start(fx, fy, fx, fy - kRise, kRiseMs, kWaitMs, 0, 0, 0, 0);
    heart = std::move(tween);
}

void Logic(std::shared_ptr<TLinePosition>& heart) {
    if (!heart) return;
    heart->Manage();
    if (heart->IsFinished() != 0) heart.reset();
}

void Draw(const std::shared_ptr<TLinePosition>& heart) {
    const float before = plat::GetAlpha();
    const auto& timer = heart ? heart->Animation : nullptr;
    if (timer && timer->Active != 0 && timer->CurrentPhase == 0 && timer->Length[0] > 0) {
        // Counter runs down: 250 left of 1000 gives r 0.75, hence an alpha of 0.5 and a heart 37.5
        // pixels up.
        const float r = 1.0f - timer->Counter / timer->Length[0];
        if (r > 0.5f) plat::SetAlpha(1.0f - (r - 0.5f) * 2.0f);
        if (imgs && imgs->heart) {
            imgs->heart->Draw(heart->StartX + (heart->EndX - heart->StartX) * r,
                              heart->StartY + (heart->EndY - heart->StartY) * r);
        }
    }
    plat::SetAlpha(before);
}

}  // namespace heart
