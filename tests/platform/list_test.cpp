/*
 * Builds lists of numbered Items and compares them as strings of ids, so one check covers both
 * content and order. MakeList gives its Items a weak reference back to their list, through which
 * Kill takes an Item out, even while a loop is walking that list. The walk tests record the ids
 * stepped and then the ids left, since the two differ when an element goes before or after its
 * turn. A last test does the same for TMap, removing keys while looping over them.
 */
#include "platform/core/list.h"
#include "platform/core/map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::Ref;
using plat::TList;

struct Item {
    explicit Item(int i) : id(i) {}
    int id;
    plat::WeakRef<TList<Item>> list;  // back-reference to the list it sits in
    void Kill() {
        // The lock keeps the list alive during the call. With the list gone, or never set, it
        // gives null and Kill does nothing.
        if (auto l = list.lock()) l->Remove(this);
    }
};

std::string Ids(const TList<Item>& list) {
    std::string out;
    // A null entry shows as "-". Ids run together with no separator, so 9, 1, 2, 3 and null read
    // "9123-".
    for (const auto& it : list) out += it ? std::to_string(it->id) : std::string("-");
    return out;
}

Ref<TList<Item>> MakeList(int n) {
    auto list = plat::New<TList<Item>>();
    for (int i = 1; i <= n; ++i) {
        auto item = plat::New<Item>(i);
        // Kill works only on Items given this reference; those the tests add by hand have none.
        // Being weak, it forms no ownership cycle with the list.
        item->list = list;
        list->AddLast(item);
    }
    return list;
}

TEST(ListTest, OrderedInsertionAndLinks) {
    TList<Item> list;
    auto l2 = list.AddLast(plat::New<Item>(2));
    list.AddFirst(plat::New<Item>(1));
    list.InsertAfterLink(plat::New<Item>(3), l2);
    list.InsertBeforeLink(plat::New<Item>(9), list.FirstLink());
    list.AddLast(nullptr);  // the null object is a valid entry
    EXPECT_EQ(Ids(list), "9123-");
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.First()->id, 9);
    // Null here is the stored entry, not a sign of an empty list, as Count() is still 5.
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.ValueAtIndex(2)->id, 2);
    EXPECT_EQ(list.ValueAtIndex(5), nullptr);
    EXPECT_EQ(list.ValueAtIndex(-1), nullptr);
    EXPECT_EQ(l2->NextLink()->Value()->id, 3);
    EXPECT_EQ(l2->PrevLink()->Value()->id, 1);
    EXPECT_EQ(list.FirstLink()->PrevLink(), nullptr);
    EXPECT_EQ(list.LastLink()->NextLink(), nullptr);

    // A removed link loses its neighbours but keeps its value, so code still holding it can read
    // the object.
    l2->Remove();
    EXPECT_FALSE(l2->IsMember());
    EXPECT_EQ(l2->NextLink(), nullptr);
    EXPECT_EQ(l2->Value()->id, 2);  // the object outlives its removal
    l2->Remove();                   // twice is harmless
    EXPECT_EQ(Ids(list), "913-");
    // A link of another list (or a removed one) is not a place to insert at.
    EXPECT_EQ(list.InsertAfterLink(plat::New<Item>(5), l2), nullptr);
    EXPECT_EQ(list.RemoveFirst()->id, 9);
    // This null is the entry added last, now taken out: "913-" less the 9 and the null leaves
    // "13".
    EXPECT_EQ(list.RemoveLast(), nullptr);
    EXPECT_EQ(Ids(list), "13");
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveFirst(), nullptr);
    EXPECT_EQ(list.FirstLink(), nullptr);
    EXPECT_EQ(list.LastLink(), nullptr);
}

TEST(ListTest, RemoveIsByIdentity) {
    TList<Item> list;
    auto a = plat::New<Item>(1);
    // Same id, different object: Remove must compare pointers, not contents.
    auto twin = plat::New<Item>(1);
    list.AddLast(a);
    list.AddLast(a);
    EXPECT_FALSE(list.Remove(twin));
    EXPECT_TRUE(list.Contains(a));
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(list.Count(), 1u);  // only the first link of it
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
}

// Each case: which element kills what while a walk reaches it, and which elements
// the walk then steps.
TEST(ListTest, RemovalDuringAWalkSkipsElementsRemovedBeforeTheWalkReachedThem) {
    // With killer 2 and victim 3, the walk steps 1 and 2, loses 3 before reaching it, then steps 4
    // and 5: "1245". An element that removes itself has already been stepped, so it is in stepped
    // but not in after.
    struct Case {
        const char* name;
        int killer;      // the element that acts when stepped
        int victims[2];  // what it removes (0 = none)
        const char* stepped;
        const char* after;
    } cases[] = {
        {"itself", 2, {2, 0}, "12345", "1345"},
        {"the next one", 2, {3, 0}, "1245", "1245"},
        {"an earlier one", 4, {1, 0}, "12345", "2345"},
        {"itself and the next", 2, {2, 3}, "1245", "145"},
        {"the last", 1, {5, 0}, "1234", "1234"},
        {"everything", 1, {1, 2}, "1345", "345"},
    };
    for (const auto& c : cases) {
        auto list = MakeList(5);
        std::string stepped;
        for (const auto& item : *list) {
            stepped += std::to_string(item->id);
            if (item->id != c.killer) continue;
            for (int v : c.victims) {
                if (!v) continue;
                // The victim is looked up in an array, so this inner loop does not depend on the
                // links that Kill changes.
                for (const auto& other : list->ToArray())
                    if (other->id == v) other->Kill();
            }
        }
        EXPECT_EQ(stepped, c.stepped) << c.name;
        EXPECT_EQ(Ids(*list), c.after) << c.name;
    }
}

TEST(ListTest, WalkKeepsRemovedElementsAliveAndIgnoresAdditions) {
    auto list = MakeList(3);
    // Weak, so the test can watch the object's lifetime without prolonging it.
    plat::WeakRef<Item> second = list->ValueAtIndex(1);
    std::string stepped;
    for (const auto& item : *list) {
        stepped += std::to_string(item->id);
        if (item->id == 2) {
            item->Kill();
            EXPECT_FALSE(second.expired());  // the walk still holds it
            EXPECT_EQ(item->id, 2);
            // Added while the walk stands on the removed 2: the walk must still find its way to 3,
            // yet not step 4.
            list->AddLast(plat::New<Item>(4));
        }
    }
    EXPECT_EQ(stepped, "123");
    EXPECT_TRUE(second.expired());  // released once nobody holds it
    EXPECT_EQ(Ids(*list), "134");
}

TEST(ListTest, ClearingOrDestroyingTheListDuringAWalkEndsIt) {
    auto list = MakeList(4);
    std::string stepped;
    for (const auto& item : *list) {
        stepped += std::to_string(item->id);
        // The walk stands on a link that Clear has just taken out; it must stop there and not go
        // on to 3 and 4.
        if (item->id == 2) list->Clear();
    }
    EXPECT_EQ(stepped, "12");

    auto doomed = MakeList(3);
    auto held = doomed->FirstLink();
    doomed.reset();  // the list goes; the link stays, no longer a member
    EXPECT_FALSE(held->IsMember());
    EXPECT_EQ(held->NextLink(), nullptr);
    held->Remove();
}

TEST(ListTest, ALongListIsDestroyedWithoutRecursion) {
    auto list = plat::New<TList<Item>>();
    // If each link's destructor freed the next one, a million nested calls could exhaust the stack
    // and end the process, so getting past reset() is the whole check.
    for (int i = 0; i < 1'000'000; ++i) list->AddLast(plat::New<Item>(i));
    list.reset();
    SUCCEED();
}

TEST(ListTest, SortIsStable) {
    TList<Item> list;
    for (int id : {31, 12, 22, 11, 32}) list.AddLast(plat::New<Item>(id));
    // Compares only the tens digit, so 12 and 11 tie, as do 31 and 32. Each pair must keep its
    // insertion order: 12 11 22 31 32.
    list.Sort([](const Ref<Item>& a, const Ref<Item>& b) { return a->id / 10 < b->id / 10; });
    EXPECT_EQ(Ids(list), "1211223132");
}

TEST(MapTest, KeysInCodeUnitOrderAndSnapshotsAllowChange) {
    plat::TMap<Ref<Item>> map;
    // Upper case sorts before lower case, and "a10" before "a2" because '1' is below '2'; digits
    // are not read as numbers.
    for (const char* k : {"b", "B", "a10", "a2", "a"}) map.Insert(plat::S(k), plat::New<Item>(1));
    map.Insert(plat::S("a"), plat::New<Item>(2));  // replaces
    std::string order;
    for (const auto& k : map.Keys()) {
        order += plat::ToUtf8(k) + " ";
        // Removing inside the loop relies on Keys() returning a separate copy of the keys.
        map.Remove(k);
    }
    EXPECT_EQ(order, "B a a10 a2 b ");
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.ValueForKey(plat::S("a")), nullptr);
    map.Insert(plat::S("x"), plat::New<Item>(5));
    EXPECT_TRUE(map.Contains(plat::S("x")));
    EXPECT_EQ(map.ValueForKey(plat::S("x"))->id, 5);
    EXPECT_EQ(map.Values().size(), 1u);
    EXPECT_FALSE(map.Remove(plat::S("y")));
}

}  // namespace
