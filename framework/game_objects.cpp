/*
 * Connects objects and list both ways: AddNew passes Append the object's GameObjects field for the
 * link back, and the list's Move and Kill run the object's own method through Each. An object may
 * leave during such a pass, so Each must cope with entries vanishing.
 */
#include "framework/game_objects.h"

#include "platform/graphics/graphics.h"

TGameObjectRef TGameObject::Create(const TGameImageRef& picture, float x, float y) {
    return ccNewSprite<TGameObject>(picture, x, y);
}

int TGameObject::Kill() {
    ccLeaveList(GameObjects, this);
    return 0;
}

int TGameObject::Move() {
    TSprite::Move();
    if (OutOfBounds()) Kill();
    return 0;
}

TGameObjectListRef TGameObjectList::Create() {
    return std::make_shared<TGameObjectList>();
}

TGameObjectRef TGameObjectList::AddNew(int x, int y, const TGameImageRef& picture) {
    return Append(x, y, picture, &TGameObject::GameObjects);
}

int TGameObjectList::Move() {
    return Each(&TGameObject::Move);
}

int TGameObjectList::Collide() {
    for (const auto& o : *this) {
        if (!o || !o->image || !o->image->image) continue;
        // The casts cut toward zero: 10.7 becomes 10 and -0.5 becomes 0.
        plat::CollideImage(o->image->image, static_cast<float>(static_cast<int>(o->x)),
                           static_cast<float>(static_cast<int>(o->y)), 0, 0, 1, o);
    }
    return 0;
}

int TGameObjectList::Kill() {
    return Each(&TGameObject::Kill);
}
