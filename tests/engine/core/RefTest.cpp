/*
 * Checks that a Ref reads as empty from the moment its target is destroyed, whichever way the
 * handle was made. Handles are built from references, pointers, other handles and casts, and then
 * tested before and after Destroy. Memory is reclaimed later, when a frame runs, so both the time
 * before that and the reuse of memory after it are covered.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// Derived can be cast to Base and back, while Other is a sibling that casts from them must refuse.
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

using RefTest = WorldFixture;

TEST_F(RefTest, EmptyAndLiveHandles) {
    Ref<SceneObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(none.get(), nullptr);

    auto& o = world.CreateObject("o");
    Ref<SceneObject> a(o), b(&o);
    EXPECT_TRUE(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == &o);
    EXPECT_EQ(&*a, &o);
    EXPECT_EQ(a->name, "o");
    // Empties this one handle; b still refers to the object.
    a.Reset();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(RefTest, ConversionsAndCheckedCasts) {
    auto& o = world.CreateObject("o");
    auto* d = o.AddComponent<Derived>();
    auto* other = o.AddComponent<Other>();
    Ref<Derived> derived(d);
    Ref<Component> asComponent = derived;  // up-casts implicitly
    Ref<Base> asBase = derived;
    EXPECT_TRUE(asComponent == derived);
    EXPECT_TRUE(asBase == asComponent);
    EXPECT_EQ(asComponent.As<Derived>().get(), d);
    EXPECT_EQ(asComponent.As<Base>().get(), d);
    // A cast to the wrong type gives an empty handle, not an error.
    EXPECT_FALSE(asComponent.As<Other>());
    EXPECT_FALSE(Ref<Component>(other) == asComponent);
}

TEST_F(RefTest, EveryHandleReadsNoneFromTheMomentOfDestruction) {
    auto& o = world.CreateObject("o");
    auto* d = o.AddComponent<Derived>();
    Ref<Derived> direct(d);
    Ref<Component> converted = direct;
    Ref<Component> cast = converted.As<Derived>();
    Ref<SceneObject> object(o);
    world.Destroy(*d);
    // No frame has run since the Destroy, so these handles must not depend on the memory being
    // reclaimed.
    for (const Ref<Component>* r : {&converted, &cast}) EXPECT_FALSE(*r);
    EXPECT_FALSE(direct);
    EXPECT_TRUE(direct == nullptr);
    EXPECT_TRUE(object) << "destroying a component leaves its object";
    EXPECT_FALSE(converted.As<Derived>());
}

TEST_F(RefTest, DestroyedTargetsCompareEqualToNoneAndToEachOther) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    Ref<SceneObject> ra(a), rb(b);
    // While alive, two targets differ; once both are dead, the same comparison must be true.
    EXPECT_FALSE(ra == rb);
    world.Destroy(a);
    world.Destroy(b);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_TRUE(ra == rb);
    EXPECT_TRUE(ra == Ref<SceneObject>());
}

TEST_F(RefTest, AHandleNeverReachesANewObjectInTheOldOnesMemory) {
    std::vector<Ref<SceneObject>> dead;
    for (int round = 0; round < 20; ++round) {
        auto& o = world.CreateObject("short-lived");
        o.AddComponent<Other>();
        dead.emplace_back(o);
        world.Destroy(o);
        RunFrames(1);  // reclaimed; the next object may well get the same address
    }
    // Gives the allocator twenty more chances to reuse old addresses. A handle that compared
    // nothing but addresses could then appear alive again.
    for (int i = 0; i < 20; ++i) world.CreateObject("fresh").AddComponent<Other>();
    for (const auto& r : dead) EXPECT_FALSE(r);
}

}  // namespace
}  // namespace pa::test
