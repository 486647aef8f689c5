// The runtime's linked list of objects.
//
// Elements are Ref<T> (an element may be the empty handle). Every element sits in a
// TLink, which code may keep and walk from in either direction (NextLink, PrevLink).
//
// Walks are safe against change: a range-for walks over a snapshot of the links taken
// when the walk starts, and skips every link that stopped being a member before the
// walk reached it, so the current element, later elements and earlier ones may all be
// removed on the way (an element may remove itself through a weak reference to its
// list). Elements added during a walk are not visited by that walk; the snapshot holds
// its elements alive until the walk ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace plat {

template <typename T>
class TList;

template <typename T>
class TLink {
public:
    const Ref<T>& Value() const { return value_; }
    // The neighbours while the link is a member; the empty handle at the ends and once
    // the link has been removed.
    Ref<TLink> NextLink() const { return list_ ? next_ : nullptr; }
    Ref<TLink> PrevLink() const { return list_ && prev_ ? prev_->shared_from_this_() : nullptr; }
    // Takes the link out of its list; nothing when it is no longer a member.
    void Remove();
    bool IsMember() const { return list_ != nullptr; }

    // Links are made only by their list; the tag keeps the constructor out of reach.
    struct Key {
        explicit Key() = default;
    };
    TLink(Key, Ref<T> value) : value_(std::move(value)) {}

private:
    friend class TList<T>;
    Ref<TLink> shared_from_this_() const { return self_.lock(); }

    Ref<T> value_;
    Ref<TLink> next_;        // owning, towards the tail
    TLink* prev_ = nullptr;  // the previous link owns this one (or the list does)
    WeakRef<TLink> self_;
    TList<T>* list_ = nullptr;  // cleared when removed or when the list goes away
};

template <typename T>
class TList {
public:
    using LinkRef = Ref<TLink<T>>;

    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { Clear(); }

    LinkRef AddLast(Ref<T> value) { return InsertBefore(nullptr, std::move(value)); }
    LinkRef AddFirst(Ref<T> value) { return InsertBefore(head_.get(), std::move(value)); }
    // Inserts next to a member link; the empty handle when the link is not a member
    // of this list.
    LinkRef InsertBeforeLink(Ref<T> value, const LinkRef& link) {
        if (!Owns(link)) return nullptr;
        return InsertBefore(link.get(), std::move(value));
    }
    LinkRef InsertAfterLink(Ref<T> value, const LinkRef& link) {
        if (!Owns(link)) return nullptr;
        return InsertBefore(link->next_.get(), std::move(value));
    }

    size_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // The first / last element; the empty handle for an empty list.
    Ref<T> First() const { return head_ ? head_->value_ : nullptr; }
    Ref<T> Last() const { return tail_ ? tail_->value_ : nullptr; }
    LinkRef FirstLink() const { return head_; }
    LinkRef LastLink() const { return tail_ ? tail_->self_.lock() : nullptr; }

    // The element at a 0-based index; the empty handle when out of range.
    Ref<T> ValueAtIndex(long long index) const {
        if (index < 0 || static_cast<size_t>(index) >= count_) return nullptr;
        const TLink<T>* l = head_.get();
        while (index-- > 0) l = l->next_.get();
        return l->value_;
    }

    // The link holding that very object (identity), or the empty handle.
    LinkRef FindLink(const T* value) const {
        for (TLink<T>* l = head_.get(); l; l = l->next_.get())
            if (l->value_.get() == value) return l->self_.lock();
        return nullptr;
    }
    bool Contains(const T* value) const { return FindLink(value) != nullptr; }
    bool Contains(const Ref<T>& value) const { return Contains(value.get()); }

    // Removes the first link holding that very object; false when it holds none.
    bool Remove(const T* value) {
        LinkRef l = FindLink(value);
        if (!l) return false;
        Unlink(l.get());
        return true;
    }
    bool Remove(const Ref<T>& value) { return Remove(value.get()); }
    Ref<T> RemoveFirst() {
        if (!head_) return nullptr;
        Ref<T> v = head_->value_;
        Unlink(head_.get());
        return v;
    }
    Ref<T> RemoveLast() {
        if (!tail_) return nullptr;
        Ref<T> v = tail_->value_;
        Unlink(tail_);
        return v;
    }

    void Clear() {
        // Unlink front to back without recursion, so a long list cannot exhaust the
        // stack when it is destroyed.
        while (head_) Unlink(head_.get());
    }

    // The elements in order, as a new vector (a snapshot).
    std::vector<Ref<T>> ToArray() const {
        std::vector<Ref<T>> out;
        out.reserve(count_);
        for (TLink<T>* l = head_.get(); l; l = l->next_.get()) out.push_back(l->value_);
        return out;
    }

    // Stable sort; less(a, b) true when a goes before b. The links are rebuilt: links
    // held from before the sort stop being members.
    void Sort(const std::function<bool(const Ref<T>&, const Ref<T>&)>& less) {
        std::vector<Ref<T>> items = ToArray();
        std::stable_sort(items.begin(), items.end(), less);
        Clear();
        for (auto& v : items) AddLast(std::move(v));
    }

    // A walk over a snapshot of the links, skipping the links removed meanwhile.
    class Walk {
    public:
        using value_type = Ref<T>;
        using difference_type = std::ptrdiff_t;
        Walk() = default;
        explicit Walk(const TList* list) : list_(list), links_(list->Links()) { Skip(); }
        const Ref<T>& operator*() const { return (*links_)[i_]->value_; }
        Walk& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !links_ || i_ >= links_->size(); }
        // The link of the current element (to remove it, or to walk from it).
        const LinkRef& Link() const { return (*links_)[i_]; }

    private:
        void Skip() {
            while (i_ < links_->size() && (*links_)[i_]->list_ != list_) ++i_;
        }
        const TList* list_ = nullptr;
        std::shared_ptr<std::vector<LinkRef>> links_;
        size_t i_ = 0;
    };
    Walk begin() const { return Walk(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    friend class TLink<T>;

    bool Owns(const LinkRef& link) const { return link && link->list_ == this; }

    std::shared_ptr<std::vector<LinkRef>> Links() const {
        auto v = std::make_shared<std::vector<LinkRef>>();
        v->reserve(count_);
        for (TLink<T>* l = head_.get(); l; l = l->next_.get()) v->push_back(l->self_.lock());
        return v;
    }

    // Inserts before `at` (nullptr: at the end).
    LinkRef InsertBefore(TLink<T>* at, Ref<T> value) {
        auto link = std::make_shared<TLink<T>>(typename TLink<T>::Key{}, std::move(value));
        link->self_ = link;
        link->list_ = this;
        TLink<T>* prev = at ? at->prev_ : tail_;
        Ref<TLink<T>>& slot = prev ? prev->next_ : head_;
        link->next_ = std::move(slot);  // `at` (or nothing)
        link->prev_ = prev;
        if (at)
            at->prev_ = link.get();
        else
            tail_ = link.get();
        slot = link;
        ++count_;
        return link;
    }

    void Unlink(TLink<T>* link) {
        LinkRef keep = link->self_.lock();  // stays alive while it is unhooked
        TLink<T>* prev = link->prev_;
        Ref<TLink<T>>& slot = prev ? prev->next_ : head_;
        if (link->next_)
            link->next_->prev_ = prev;
        else
            tail_ = prev;
        slot = std::move(link->next_);
        link->next_.reset();
        link->prev_ = nullptr;
        link->list_ = nullptr;
        --count_;
    }

    Ref<TLink<T>> head_;
    TLink<T>* tail_ = nullptr;
    size_t count_ = 0;
};

template <typename T>
void TLink<T>::Remove() {
    if (list_) list_->Unlink(this);
}

}  // namespace plat
