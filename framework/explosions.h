// One-shot animated sprites: an explosion plays its picture's frames once over a
// given time while it moves, then leaves its list.
#pragma once

#include "framework/sprite_list.h"

class TExplosion;
class TExplosionList;
using TExplosionRef = plat::Ref<TExplosion>;
using TExplosionListRef = plat::Ref<TExplosionList>;

class TExplosion : public TSprite {
public:
    // The list that owns the explosion; none until the list's AddNew, none after Kill.
    plat::WeakRef<TExplosionList> Explosions;

    // Not started: without StartAnim the explosion ends at its first Manage.
    static TExplosionRef Create(const TGameImageRef& picture, float x, float y);
    // Leaves the list; nothing for an explosion that belongs to none.
    int Kill() override;
    int Move() override;
    // The frames run over ms (turned into whole ticks at the current game speed).
    virtual int StartAnim(int ms, int frames);
    // One tick: motion, scaling and rotation, time; Kill once the time has run out.
    virtual int Manage();
};

// Must be held by a shared handle: its explosions refer back to it to leave it.
class TExplosionList : public TSpriteList<TExplosion, TExplosionList> {
public:
    virtual ~TExplosionList() = default;

    static TExplosionListRef Create();
    // Appended at the end; the caller then calls StartAnim.
    virtual TExplosionRef AddNew(int x, int y, const TGameImageRef& picture);
    virtual int Manage();
};
