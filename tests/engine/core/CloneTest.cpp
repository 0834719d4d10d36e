/*
 * Tests World::Clone on a small hierarchy whose components refer to each other, to themselves and
 * to an object outside. HeroTemplate builds that hierarchy in its own ObjectTree, the tests clone
 * it into the fixture's world, and Linker records during OnCreate how much of the copy was ready.
 * References within the copied part must lead to the copies, while those that lead out of it must
 * stay as they are. The same has to hold when the source is itself a live object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// Holds every kind of reference a field can have, and records in OnCreate what it could see.
class Linker : public Component {
public:
    int power = 0;
    Ref<SceneObject> target;
    Ref<Transform> transformRef;
    Ref<Linker> linker;
    std::vector<Ref<SceneObject>> list;
    Event event;

    int pings = 0;
    void Ping() { ++pings; }

    // Filled by OnCreate.
    bool sawLinkerInWorld = false;
    // Starts at -1 so that a linker that was never seen differs from one seen with the default
    // power of 0.
    int sawLinkerPower = -1;
    size_t sawChildren = 0;

    // Looks at other objects while creation is still going on, which is the only moment when an
    // incomplete copy could be noticed.
    void OnCreate() override {
        if (Linker* l = linker.get()) {
            sawLinkerInWorld = l->object().world() != nullptr;
            sawLinkerPower = l->power;
        }
        sawChildren = object().children().size();
    }

    static void Describe(TypeBuilder<Linker>& t) {
        t.Field("power", &Linker::power);
        t.Field("target", &Linker::target);
        t.Field("transform", &Linker::transformRef);
        t.Field("linker", &Linker::linker);
        t.Field("list", &Linker::list);
        t.Field("event", &Linker::event);
        // The name must match the string passed to AddCall in HeroTemplate, because the binding
        // finds its operation by name.
        t.Operation("Ping", &Linker::Ping);
    }
};

// A template "Hero" with a child "Weapon" and a grandchild "Tip", cross-referencing each
// other and one object outside the template.
struct HeroTemplate {
    // Owns the three objects, so the raw pointers below hold only as long as this struct does.
    ObjectTree tree;
    SceneObject* hero;
    SceneObject* weapon;
    SceneObject* tip;
    Linker* heroLinker;
    Linker* weaponLinker;

    explicit HeroTemplate(SceneObject& outside) {
        // All objects and components are made before any reference is set, because the links run
        // both ways: the hero points down to the weapon, and the weapon points back up.
        hero = &tree.Create("Hero");
        weapon = &tree.Create("Weapon", hero);
        tip = &tree.Create("Tip", weapon);
        weapon->transform().SetLocalPosition({0, 1, 0});
        heroLinker = hero->AddComponent<Linker>();
        weaponLinker = weapon->AddComponent<Linker>();
        heroLinker->power = 1;
        weaponLinker->power = 2;
        heroLinker->target = Ref<SceneObject>(*tip);
        heroLinker->transformRef = Ref<Transform>(weapon->transform());
        heroLinker->linker = Ref<Linker>(weaponLinker);
        // One entry for each case a clone must tell apart: an object inside the template, one
        // outside it, and an empty reference.
        heroLinker->list = {Ref<SceneObject>(*hero), Ref<SceneObject>(outside), nullptr};
        heroLinker->event.AddCall(Ref<Component>(weaponLinker), "Ping");
        weaponLinker->target = Ref<SceneObject>(outside);
        weaponLinker->linker = Ref<Linker>(heroLinker);
    }
};

using CloneTest = WorldFixture;

TEST_F(CloneTest, ReferencesInsideTheCopyPointAtTheCopies) {
    auto& outside = world.CreateObject("Outside");
    HeroTemplate t(outside);

    SceneObject& hero = world.Clone(*t.hero, {5, 0, 0}, IdentityRotation);
    SceneObject* weapon = hero.Find("Weapon");
    SceneObject* tip = hero.Find("Weapon/Tip");
    ASSERT_TRUE(weapon && tip);
    auto* heroLinker = hero.GetComponent<Linker>();
    auto* weaponLinker = weapon->GetComponent<Linker>();
    ASSERT_TRUE(heroLinker && weaponLinker);
    // Makes sure the copy has a component of its own, since the comparisons below would mean
    // little if both pointers were the same.
    ASSERT_NE(heroLinker, t.heroLinker);

    EXPECT_EQ(heroLinker->power, 1);
    EXPECT_EQ(weaponLinker->power, 2);
    EXPECT_EQ(heroLinker->target.get(), tip);
    EXPECT_EQ(heroLinker->transformRef.get(), &weapon->transform());
    EXPECT_EQ(heroLinker->linker.get(), weaponLinker);
    EXPECT_EQ(weaponLinker->linker.get(), heroLinker);
    ASSERT_EQ(heroLinker->list.size(), 3u);
    EXPECT_EQ(heroLinker->list[0].get(), &hero);
    EXPECT_EQ(heroLinker->list[1].get(), &outside) << "a reference outside the template is kept";
    EXPECT_FALSE(heroLinker->list[2]);
    EXPECT_EQ(weaponLinker->target.get(), &outside);

    heroLinker->event.Raise();
    EXPECT_EQ(weaponLinker->pings, 1) << "a binding inside the template calls the copy";
    EXPECT_EQ(t.weaponLinker->pings, 0);

    // The template itself is untouched and stays out of the world.
    EXPECT_EQ(t.heroLinker->linker.get(), t.weaponLinker);
    EXPECT_EQ(t.hero->world(), nullptr);
    // The outside object plus the copied Hero, Weapon and Tip make 4. The three originals live in
    // the template's tree and are not counted.
    EXPECT_EQ(world.ObjectCount(), 4u);
}

TEST_F(CloneTest, OnCreateRunsOnceTheWholeCopyExists) {
    auto& outside = world.CreateObject("Outside");
    HeroTemplate t(outside);
    SceneObject& hero = world.Clone(*t.hero);
    auto* heroLinker = hero.GetComponent<Linker>();
    // The hero's component comes first, yet it already sees its child, and the child's
    // component with its fields copied and in the world.
    EXPECT_TRUE(heroLinker->sawLinkerInWorld);
    // The weapon's power is 2. A value of 0 would mean its fields were copied after OnCreate, and
    // -1 that the reference was still empty.
    EXPECT_EQ(heroLinker->sawLinkerPower, 2);
    // Only Weapon counts, because Tip is a grandchild.
    EXPECT_EQ(heroLinker->sawChildren, 1u);
}

TEST_F(CloneTest, CloningALiveObjectRemapsTheSameWay) {
    auto& outside = world.CreateObject("Outside");
    HeroTemplate t(outside);
    SceneObject& first = world.Clone(*t.hero, {1, 0, 0}, IdentityRotation);
    // The source is now the first copy, so references must move on from it to the second and not
    // fall back to the template.
    SceneObject& second = world.Clone(first, {2, 0, 0}, IdentityRotation);
    auto* linker = second.GetComponent<Linker>();
    EXPECT_EQ(linker->linker.get(), second.Find("Weapon")->GetComponent<Linker>());
    EXPECT_EQ(linker->list[1].get(), &outside);
    EXPECT_EQ(linker->list[0].get(), &second);
}

TEST_F(CloneTest, TheCopyTakesTheGivenPoseAndParent) {
    auto& outside = world.CreateObject("Outside");
    auto& holder = world.CreateObject("Holder");
    // Moving the holder away from the origin separates world from local placement: the pose given
    // to Clone is in world space, so x must come out as 3 and not 13.
    holder.transform().SetPosition({10, 0, 0});
    HeroTemplate t(outside);
    SceneObject& hero = world.Clone(*t.hero, {3, 0, 4}, EulerDegrees(0, 90, 0), &holder);
    EXPECT_EQ(hero.parent(), &holder);
    const Vec3 p = hero.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.z, 4, 1e-5f);
    EXPECT_NEAR(AngleBetween(hero.transform().rotation(), EulerDegrees(0, 90, 0)), 0, 1e-3f);
    // The weapon sits at (0, 1, 0) below the hero, and a turn about the vertical axis does not
    // move that offset, so (3, 0, 4) becomes (3, 1, 4).
    const Vec3 w = hero.Find("Weapon")->transform().position();
    EXPECT_NEAR(glm::length(w - Vec3(3, 1, 4)), 0, 1e-5f);
}

TEST_F(CloneTest, DestroyedPartsOfTheOriginalAreNotCopied) {
    auto& outside = world.CreateObject("Outside");
    HeroTemplate t(outside);
    SceneObject& first = world.Clone(*t.hero);
    // No frame runs between this call and the next Clone, so the tip must be left out as soon as
    // it has been destroyed.
    world.Destroy(*first.Find("Weapon/Tip"));
    SceneObject& second = world.Clone(first);
    EXPECT_EQ(second.Find("Weapon/Tip"), nullptr);
    EXPECT_FALSE(second.GetComponent<Linker>()->target) << "it pointed at the destroyed tip";
}

}  // namespace
}  // namespace pa::test
