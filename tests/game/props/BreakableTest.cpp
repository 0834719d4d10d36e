/*
 * Breaks a hanging crate, once through fatal damage and once by calling Break directly, and
 * follows the remains until the whole object is gone. The fixture makes the breakable the
 * receptor's object controller, which is how a death reaches it. The first test copies the world's
 * random generator just before the break and draws from the copy the lifetimes the break should
 * draw, so the number and order of draws are part of what it checks.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/units/CombatArena.h"
#include "game/props/Breakable.h"

namespace pa::test {
namespace {

using game::Breakable;
using game::DamageReceptor;

// Counts the explosion clones made.
class Blast : public Component {
public:
    // Shared by the tests in the process, so SetUp clears it. That happens before the template is
    // built, so an expected count of 1 also means that building the template adds nothing.
    static inline int made = 0;
    void OnCreate() override { ++made; }
};

TemplateRef ExplosionTemplate() {
    auto t = std::make_shared<Template>();
    t->path = "templates/props/explosion.json";
    t->tree.Create("Explosion").AddComponent<Blast>();
    return TemplateRef(t);
}

// A crate hanging in the air above the ground: a kinematic root with a receptor and a collider
// of its own, two boards (one with its collider switched off, as content may leave it) and a
// hidden spare board that is not part of the break.
class BreakableTest : public ::testing::Test {
protected:
    CombatArena scene;
    SceneObject& ground = scene.Ground();
    SceneObject& crate = scene.world.CreateObject("Crate");
    RigidBody& crateBody = *crate.AddComponent<RigidBody>();
    BoxCollider& own = *crate.AddComponent<BoxCollider>();
    DamageReceptor& receptor = *crate.AddComponent<DamageReceptor>();
    Breakable& breakable = *crate.AddComponent<Breakable>();
    // Members are initialised in declaration order, and Board() uses scene and crate, so the
    // boards must stay below both. Left before right is also the order in which their lifetimes
    // are drawn.
    SceneObject& left = Board("Left", -0.4f);
    SceneObject& right = Board("Right", 0.4f);
    SceneObject& spare = Board("Spare", 0);

    void SetUp() override {
        Blast::made = 0;
        crate.SetLayer(PropLayer);
        crate.transform().SetPosition(Vec3(0, 5, 0));
        crateBody.isKinematic = true;
        receptor.maxDurability = 20;
        receptor.isShaking = false;
        receptor.objectController = breakable;
        breakable.partsMass = 3;
        breakable.fadeOutTime = 4;
        breakable.deadExplosion = ExplosionTemplate();
        right.GetComponent<Collider>()->SetEnabled(false);
        spare.SetActive(false);
        scene.RunFrames(2);
    }

    SceneObject& Board(const char* name, float x) {
        SceneObject& b = scene.world.CreateObject(name, &crate);
        b.SetLayer(PropLayer);
        b.transform().SetLocalPosition(Vec3(x, 0, 0));
        b.AddComponent<BoxCollider>()->size = Vec3(0.2f, 1, 1);
        return b;
    }
};

TEST_F(BreakableTest, DeathBreaksThePropIntoFallingPartsThatFadeOnTheSeededClock) {
    // The break's draws are the world's next ones: one per collider, the root's first.
    Random expected = scene.world.random();
    std::vector<float> lifetimes;
    // Drawing from a copy leaves the world's generator untouched. With a fade-out time of 4 each
    // lifetime falls between 1 and 3 seconds, before the prop itself goes at 4.
    for (int i = 0; i < 3; ++i) lifetimes.push_back(breakable.fadeOutTime * expected.Range(0.25f, 0.75f));
    const double brokeAt = scene.world.time().time;

    ASSERT_TRUE(receptor.TakeDamage(20, 7));
    EXPECT_TRUE(breakable.isBroken);
    EXPECT_FALSE(crate.GetComponent<Collider>()) << "the prop's own collider goes at once";
    EXPECT_FLOAT_EQ(crateBody.mass, 3);
    for (SceneObject* part : {&left, &right}) {
        SCOPED_TRACE(part->name);
        auto* body = part->GetComponent<RigidBody>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->mass, 3);
        EXPECT_TRUE(part->GetComponent<Collider>()->enabled());
    }
    EXPECT_FALSE(spare.GetComponent<RigidBody>()) << "an inactive part is left out";
    ASSERT_EQ(Blast::made, 1);
    ASSERT_EQ(crate.children().size(), 4u);
    SceneObject& blast = *crate.children().back();
    EXPECT_EQ(blast.name, "Explosion");
    EXPECT_NEAR(glm::distance(blast.transform().position(), Vec3(0, 5, 0)), 0, 1e-5);

    scene.RunFor(0.5);
    EXPECT_LT(left.transform().position().y, 4.5f) << "the parts fall";
    EXPECT_LT(right.transform().position().y, 4.5f);

    // Each part's collider goes at its own drawn moment; the parts themselves stay till the end.
    struct Fade {
        double at;
        SceneObject* part;
    };
    // Index 0 is skipped: it is the draw for the root's collider, which goes at once but still
    // uses up a number.
    std::vector<Fade> fades = {{brokeAt + lifetimes[1], &left}, {brokeAt + lifetimes[2], &right}};
    // World time only runs forward, so the earlier fade must be checked first. For a draw of 0.5
    // the lifetime is 2 s, and the checks fall 1.95 s and 2.05 s after the break.
    std::sort(fades.begin(), fades.end(), [](const Fade& a, const Fade& b) { return a.at < b.at; });
    for (const Fade& f : fades) {
        scene.RunFor(f.at - 0.05 - scene.world.time().time);
        EXPECT_TRUE(f.part->GetComponent<Collider>()) << f.part->name << " before its time";
        scene.RunFor(0.1);
        EXPECT_FALSE(f.part->GetComponent<Collider>()) << f.part->name << " after its time";
    }
    // The explosion and the spare board are children of the crate, so they must go with it at 4 s.
    Ref<SceneObject> prop(crate), explosion(blast), hidden(spare);
    scene.RunFor(brokeAt + 4 - 0.05 - scene.world.time().time);
    EXPECT_TRUE(prop);
    scene.RunFor(0.1);
    EXPECT_FALSE(prop);
    EXPECT_FALSE(explosion);
    EXPECT_FALSE(hidden);
}

TEST_F(BreakableTest, APropWithoutCollidersStillBreaksExplodesAndGoes) {
    scene.world.Destroy(own);
    for (SceneObject* part : {&left, &right, &spare}) scene.world.Destroy(*part);
    scene.RunFrames(1);
    // With no collider left to fade, the explosion and the final removal must not depend on
    // finding one.
    breakable.Break();
    EXPECT_TRUE(breakable.isBroken);
    EXPECT_EQ(Blast::made, 1);
    Ref<SceneObject> prop(crate);
    scene.RunFor(4.1);
    EXPECT_FALSE(prop);
}

}  // namespace
}  // namespace pa::test
