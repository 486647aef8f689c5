// Her drawing: the current animation placed by her state, the walking strip chosen by
// heading, and the switching of animations.
#include "dize/player.h"
#include "framework/animation.h"
#include "platform/graphics/graphics.h"
#include "platform/system/clock.h"

// Holds one current animation that SetAnimation swaps and restarts and Draw paints at the player's
// position, shifted or scaled for some states. SetRunningAnimation turns a heading into a strip
// and goes through SetAnimation, whose timestamp it reads back to limit how often strips change.
// Setting the animation that is already current does nothing unless force is non-zero, so repeated
// calls do not restart it.
int TPlayer::SetAnimation(const QMAnimationRef& anim, int force) {
    if (anim == currentAnim && force == 0) return 0;
    currentAnim = anim;
    if (anim && anim->admin) {
        anim->admin->Reset();
        if (anim == animWandFast) anim->admin->LeaveActive = 1;
        anim->admin->Start();
    }
    timeOfLastAnimationChange = static_cast<int64_t>(plat::MilliSecs());
    return 0;
}

int TPlayer::SetRunningAnimation(float angle) {
    // Any change made by SetAnimation, not only a walking one, restarts this 400 ms wait.
    if (static_cast<int64_t>(plat::MilliSecs()) - timeOfLastAnimationChange < 400) return 0;
    if (angle < 0) angle += 360;
    QMAnimationRef strip;
    // Angles grow clockwise on screen: -90 becomes 270 and picks the upward strip. This sector
    // spans zero, hence the "or".
    if (angle >= 337 || angle < 22) {
        strip = animWalkRight;
    } else if (angle < 67) {
        strip = animWalkDownRight;
    } else if (angle < 112) {
        strip = animWalkDown;
    } else if (angle < 157) {
        strip = animWalkDownLeft;
    } else if (angle < 202) {
        strip = animWalkLeft;
    } else if (angle < 247) {
        strip = animWalkUpLeft;
    } else if (angle < 292) {
        strip = animWalkUp;
    } else {
        strip = animWalkUpRight;
    }
    if (strip != currentAnim) {
        SetAnimation(strip, 0);
        hasChangedAnimation = 1;
    }
    return 0;
}

int TPlayer::Draw() {
    if (isShowingDigPointer != 0) DrawDigPreview();
    if (!currentAnim) return 0;
    switch (playerState) {
        case playerStateEntrance:
            if (animSmoke && animSmoke->admin && animSmoke->admin->GetRatio() < 0.5f) {
                currentAnim->Draw(sx, sy);
            }
            plat::SetScale(2.0f, 2.0f);
            if (animSmoke) animSmoke->Draw(sx, sy);
            // The scale outlives this call, so it must return to 1.
            plat::SetScale(1.0f, 1.0f);
            break;
        case playerStateStirringCaldron:
            currentAnim->Draw(sx - 32, sy + 55);
            break;
        case playerStateWaveWand:
        case playerStateWaveWandAtCrates:
            currentAnim->Draw(sx + 5, sy - 21);
            break;
        default:
            currentAnim->Draw(sx, sy);
            break;
    }
    return 0;
}
