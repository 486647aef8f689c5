/*
 * Runs explosions on a countdown: StartAnim sets it in ticks, Manage lowers it by Delta and calls
 * Kill, which takes the sprite out of its list.
 */
#include "framework/explosions.h"

#include "framework/game.h"
#include "framework/logic_clock.h"

TExplosionRef TExplosion::Create(const TGameImageRef& picture, float x, float y) {
    return ccNewSprite<TExplosion>(picture, x, y);
}

int TExplosion::Kill() {
    ccLeaveList(Explosions, this);
    return 0;
}

int TExplosion::Move() {
    return TSprite::Move();
}

int TExplosion::StartAnim(int ms, int frames) {
    AnimLength = static_cast<int>(plat::Deref(Game).CalcAnimLength(ms));
    AnimCounter = static_cast<float>(AnimLength);
    FramesTotal = frames;
    return 0;
}

int TExplosion::Manage() {
    Move();
    ManageScale();
    ManageRotation();
    AnimCounter -= 1.0f * Delta;
    // A count of 30 at Delta 1 ends in the thirtieth call, after that call's motion has been done.
    if (AnimCounter <= 0) Kill();
    return 0;
}

TExplosionListRef TExplosionList::Create() {
    return std::make_shared<TExplosionList>();
}

TExplosionRef TExplosionList::AddNew(int x, int y, const TGameImageRef& picture) {
    return Append(x, y, picture, &TExplosion::Explosions);
}

int TExplosionList::Manage() {
    return Each(&TExplosion::Manage);
}
