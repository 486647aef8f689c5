// Sprites that belong to one list and leave it when they are killed, and the list
// that makes, walks and holds them. A member keeps a weak link back to its list; the
// list is held by a shared handle so that it can hand that link out.
#pragma once

#include "framework/sprite.h"
#include "platform/core/list.h"

// A new sprite of the kind with the picture (its size copied) at (x, y).
template <typename T>
plat::Ref<T> ccNewSprite(const TGameImageRef& picture, float x, float y) {
    auto s = plat::New<T>();
    s->SetImage(picture);
    s->x = x;
    s->y = y;
    return s;
}

// Takes the member out of the list its link names and clears the link; nothing for a
// member of no list. The link goes first: the removal may release the last reference
// to the member.
template <typename List, typename T>
void ccLeaveList(plat::WeakRef<List>& link, const T* member) {
    auto list = link.lock();
    link.reset();
    if (list) list->Remove(member);
}

template <typename T, typename Derived>
class TSpriteList : public plat::TList<T>, public std::enable_shared_from_this<Derived> {
public:
    virtual ~TSpriteList() = default;

    virtual int Draw() { return Each(&T::Draw); }

protected:
    // A new member at (x, y) with the picture, linked back to this list through its
    // field, appended at the end.
    plat::Ref<T> Append(int x, int y, const TGameImageRef& picture,
                        plat::WeakRef<Derived> T::*link) {
        auto s = ccNewSprite<T>(picture, static_cast<float>(x), static_cast<float>(y));
        (*s).*link = this->weak_from_this();
        this->AddLast(s);
        return s;
    }
    // Calls the operation on every member, first to last; members that leave on the
    // way do not disturb the walk.
    template <typename Op>
    int Each(Op op) {
        for (const auto& s : *this)
            if (s) ((*s).*op)();
        return 0;
    }
};
