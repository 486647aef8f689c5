// The object model.
//
// Every object that lists, maps, queues or other objects keep is shared: Ref<T> is a
// std::shared_ptr, so an object stays alive while anything still holds it, also after
// a list dropped it in the middle of a walk. A reference back to an owner or to the
// list an object sits in is a WeakRef, so owner and member never keep each other
// alive. A missing object is the empty handle; Deref() is how code uses a handle where
// the runtime would fail on a missing one: it throws NullObjectError, which reaches the
// top-level handler like any other run-time error.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/errors.h"

namespace plat {

template <typename T>
using Ref = std::shared_ptr<T>;

template <typename T>
using WeakRef = std::weak_ptr<T>;

template <typename T, typename... Args>
Ref<T> New(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// The object behind a handle; NullObjectError for the empty handle.
template <typename T>
T& Deref(const Ref<T>& ref) {
    if (!ref) throw NullObjectError();
    return *ref;
}

template <typename T>
T& Deref(T* ptr) {
    if (!ptr) throw NullObjectError();
    return *ptr;
}

// The object behind a weak back-reference, held for the caller; NullObjectError when
// it is gone or was never set.
template <typename T>
Ref<T> Lock(const WeakRef<T>& weak) {
    Ref<T> ref = weak.lock();
    if (!ref) throw NullObjectError();
    return ref;
}

// Runtime-style downcast: the empty handle when the object is not a T.
template <typename T, typename U>
Ref<T> Cast(const Ref<U>& ref) {
    return std::dynamic_pointer_cast<T>(ref);
}

}  // namespace plat
