// Simple moving sprites that belong to a list: each leaves its list when it is killed
// or moves off the screen, and the list creates, draws, moves, stamps into the
// collision layer and kills them all with one call each.
#pragma once

#include "framework/sprite_list.h"

class TGameObject;
class TGameObjectList;
using TGameObjectRef = plat::Ref<TGameObject>;
using TGameObjectListRef = plat::Ref<TGameObjectList>;

class TGameObject : public TSprite {
public:
    // The list that holds this object; none until the list's AddNew, none after Kill.
    plat::WeakRef<TGameObjectList> GameObjects;

    static TGameObjectRef Create(const TGameImageRef& picture, float x, float y);
    // Leaves the list (nothing for an object in none). An attached sprite is left alone.
    int Kill() override;
    // The sprite's motion, then Kill once the sprite is off the screen.
    int Move() override;
};

// Must be held by a shared handle: its objects refer back to it to leave it.
class TGameObjectList : public TSpriteList<TGameObject, TGameObjectList> {
public:
    virtual ~TGameObjectList() = default;

    static TGameObjectListRef Create();
    // A new object at (x, y) with the picture, appended at the end.
    virtual TGameObjectRef AddNew(int x, int y, const TGameImageRef& picture);
    virtual int Move();
    // Writes frame 0 of every object's picture into collision layer 1 at its whole-pixel
    // position, with the object as what later tests return; tests nothing. Objects
    // without a picture are passed over.
    virtual int Collide();
    // Kills every object, which empties the list.
    virtual int Kill();
};
