/*
 * Checks how object handles behave when empty, expired or of another class, and how thrown objects
 * are sorted by type. Deref and Lock throw NullObjectError where there is no object, while Cast
 * answers a mismatch with an empty handle. The error tests then rely on the order of catch clauses
 * to tell run-time errors from other thrown objects.
 */
#include "platform/core/object.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

namespace {

struct Thing {
    int value = 7;
};

// The virtual destructor gives objects a run-time type, which telling a Base from an Other needs.
struct Base {
    virtual ~Base() = default;
};
struct Other : Base {};

TEST(ObjectTest, DerefOfTheEmptyHandleThrowsTheObjectSystemError) {
    plat::Ref<Thing> none;
    EXPECT_THROW(plat::Deref(none), plat::NullObjectError);
    // It is a run-time error and a thrown object, so the top-level handler takes it.
    try {
        // The throw comes before the assignment, so nothing is written through null; FAIL() runs
        // only if no exception came.
        plat::Deref(none).value = 1;
        FAIL();
    } catch (const plat::ThrownObject& e) {
        const auto* rt = dynamic_cast<const plat::RuntimeError*>(&e);
        ASSERT_NE(rt, nullptr);
        EXPECT_FALSE(rt->Message().empty());
    }
    auto some = plat::New<Thing>();
    EXPECT_EQ(plat::Deref(some).value, 7);
    EXPECT_THROW(plat::Deref(static_cast<Thing*>(nullptr)), plat::NullObjectError);
}

TEST(ObjectTest, WeakBackReferencesDoNotKeepTheOwnerAlive) {
    plat::WeakRef<Thing> weak;
    {
        auto owner = plat::New<Thing>();
        weak = owner;
        EXPECT_EQ(plat::Lock(weak)->value, 7);
    }
    EXPECT_TRUE(weak.expired());
    // Unlike the standard lock(), which returns null for an expired reference, this throws.
    EXPECT_THROW(plat::Lock(weak), plat::NullObjectError);
}

TEST(ObjectTest, CastGivesTheEmptyHandleForOtherClasses) {
    plat::Ref<Base> other = plat::New<Other>();
    plat::Ref<Base> base = plat::New<Base>();
    EXPECT_NE(plat::Cast<Other>(other), nullptr);
    EXPECT_EQ(plat::Cast<Other>(base), nullptr);
    // An empty handle casts to an empty handle and does not throw.
    EXPECT_EQ(plat::Cast<Other>(plat::Ref<Base>()), nullptr);
}

TEST(ErrorsTest, RuntimeErrorsAndOtherThrownObjectsAreToldApart) {
    auto describe = [](auto thrower) -> std::string {
        try {
            thrower();
        } catch (const plat::RuntimeError& e) {
            return "runtime:" + plat::ToUtf8(e.Message());
        } catch (const plat::ThrownObject& e) {
            return "object:" + plat::ToUtf8(e.ToString());
        }
        return "none";
    };
    EXPECT_EQ(describe([] { throw plat::RuntimeError(plat::FromUtf8("Bad file \xC3\xA9")); }),
              "runtime:Bad file \xC3\xA9");
    EXPECT_EQ(describe([] { throw plat::ThrownText(plat::S("image doesnt exist")); }),
              "object:image doesnt exist");
    // rfind with position 0 tests only the prefix, leaving the message text open.
    EXPECT_EQ(describe([] { throw plat::StreamReadError(); }).rfind("runtime:", 0), 0u);
    // The standard base carries the UTF-8 message too.
    try {
        throw plat::RuntimeError(plat::S("x"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "x");
    }
}

}  // namespace
