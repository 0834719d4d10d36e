/*
 * Exercises sphere and box overlap queries: which colliders they return, in what order, and how
 * exact their edges are. Scenes are built from the fixture's helpers plus a capsule unit, and the
 * returned colliders are turned into names so that one comparison covers membership, order and
 * duplicates. Only the first test steps the world, to let its unit settle. The others query
 * straight after building the scene, so they also depend on new colliders being visible before any
 * step.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace pa::test {
namespace {

constexpr int GroundLayer = 1, PlayerLayer = 2, EnemyLayer = 3;

class OverlapQueryTest : public PhysicsFixture {
protected:
    LayerTable Layers() const override {
        LayerTable t;
        t.SetName(GroundLayer, "Ground");
        t.SetName(PlayerLayer, "Player");
        t.SetName(EnemyLayer, "Enemy");
        return t;
    }

    // A unit as the game builds one: an upright capsule body with its feet at its origin.
    SceneObject& Unit(const std::string& name, const Vec3& feet, int layer) {
        SceneObject& unit = world.CreateObject(name);
        unit.SetLayer(layer);
        unit.transform().SetPosition(feet);
        // Raises the capsule by half its height, so its lowest point is at the object's origin and
        // a standing unit has y near 0.
        unit.AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
        // Without this the upright capsule could tip over, and its origin would no longer be at
        // its feet.
        unit.AddComponent<RigidBody>()->freezeRotation = true;
        return unit;
    }
};

using Found = std::vector<std::string>;

TEST_F(OverlapQueryTest, GroundBoxUnderAUnitsFeet) {
    Ground(GroundLayer);
    SceneObject& unit = Unit("Unit", Vec3(0, 0, 0), PlayerLayer);
    // Spans x from 2 to 4 and y from -0.1 to 0.1. The queries at x = 0 and x = 8 miss it, while
    // those at x = 3 reach both it and the ground below.
    SceneObject& puddle = StaticBox("Puddle", Vec3(3, 0, 0), Vec3(2, 0.2f, 2));
    puddle.SetLayer(GroundLayer);
    Col(puddle).isTrigger = true;
    Steps(50);
    // An assertion that stops the test, because the cases asking for the player layer need the
    // unit at the origin.
    ASSERT_NEAR(Pos(unit).y, 0, 0.02f) << "standing on the ground";

    // Half extents: the query box is 0.5 wide and 0.3 high, centred on the feet. At feet height
    // 0.14 its bottom is at -0.01, just inside the ground, and at height 1 it is at 0.85, well
    // clear.
    const Vec3 half(0.25f, 0.15f, 0.25f);
    const LayerMask ground = LayerMask::Of(GroundLayer), player = LayerMask::Of(PlayerLayer);
    struct Case {
        const char* what;
        Vec3 feet;
        LayerMask mask;
        QueryTriggers triggers;
        Found expected;
    };
    const std::vector<Case> cases = {
        {"ground under the feet", {0, 0, 0}, ground, QueryTriggers::Collide, {"Ground"}},
        {"the unit's own capsule counts when its layer is asked for", {0, 0, 0}, player,
         QueryTriggers::Collide, {"Unit"}},
        {"both, in a stable order", {0, 0, 0}, ground | player, QueryTriggers::Collide, {"Ground", "Unit"}},
        {"a layer with nothing on it", {0, 0, 0}, LayerMask::Of(EnemyLayer), QueryTriggers::Collide, {}},
        {"an empty mask", {0, 0, 0}, LayerMask{}, QueryTriggers::Collide, {}},
        {"in the air", {0, 1, 0}, ground, QueryTriggers::Collide, {}},
        {"just above the ground: the box reaches down 0.15", {8, 0.14f, 0}, ground, QueryTriggers::Collide, {"Ground"}},
        {"a trigger counts by default", {3, 0.1f, 0}, ground, QueryTriggers::Collide, {"Ground", "Puddle"}},
        {"unless triggers are ignored", {3, 0.1f, 0}, ground, QueryTriggers::Ignore, {"Ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(physics->OverlapBox(c.feet, half, c.mask, c.triggers)), c.expected);
    }
}

TEST_F(OverlapQueryTest, SphereQueryOrderIsCreationOrderWithEachColliderOnce) {
    StaticBox("far", Vec3(4, 0, 0));
    StaticBox("near", Vec3(1, 0, 0));
    SceneObject& unit = Unit("unit", Vec3(-2, -1, 0), EnemyLayer);
    SceneObject& head = world.CreateObject("head", &unit);
    head.SetLayer(EnemyLayer);
    // Relative to the unit at y = -1, so the head's centre is at (-2, 1.5, 0) in the world, 2.5
    // from the origin.
    head.transform().SetLocalPosition(Vec3(0, 2.5f, 0));
    head.AddComponent<SphereCollider>();
    Body(unit).useGravity = false;
    // Made this frame, sized after creation: a query sees it as it is now.
    SceneObject& late = world.CreateObject("late");
    late.transform().SetPosition(Vec3(0, 0, 3));
    late.AddComponent<BoxCollider>()->size = Vec3(2);

    // The far box was made before the near one, so a result sorted by distance would fail here.
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(0), 5, LayerMask::Everything())),
              (Found{"far", "near", "unit", "head", "late"}));
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(0), 5, LayerMask::Of(EnemyLayer))), (Found{"unit", "head"}));
    // The nearest points are at 0.5 for the near box, 1.5 for the unit and 2.0 for both the head
    // and the late box, so a radius of 1.9 separates them.
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(0), 1.9f, LayerMask::Everything())), (Found{"near", "unit"}));
}

// A NaN or a negative radius gives an empty result and no error. Zero half extents are valid: the
// box shrinks to a point, which lies inside the block.
TEST_F(OverlapQueryTest, BadQueriesFindNothing) {
    StaticBox("block", Vec3(0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(physics->OverlapSphere(Vec3(nan, 0, 0), 1, LayerMask::Everything()).empty());
    EXPECT_TRUE(physics->OverlapSphere(Vec3(0), -1, LayerMask::Everything()).empty());
    EXPECT_TRUE(physics->OverlapBox(Vec3(0), Vec3(nan), LayerMask::Everything()).empty());
    EXPECT_EQ(physics->OverlapBox(Vec3(0), Vec3(0), LayerMask::Everything()).size(), 1u);
}

TEST_F(OverlapQueryTest, ANearMissIsNoOverlap) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> make;
    };
    const std::vector<Case> cases = {
        {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>(); }},
        {"capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = world.CreateObject(c.what);
        c.make(o);
        // Each default shape reaches 0.5 along x and each query reaches 0.3, so they touch at a
        // distance of 0.8. The queries at 0.805 must miss and those at 0.795 must hit, which
        // leaves no room for a collision margin to count as overlap.
        const float gap = 0.005f;
        EXPECT_TRUE(physics->OverlapSphere(Vec3(0.5f + 0.3f + gap, 0, 0), 0.3f, LayerMask::Everything()).empty());
        EXPECT_TRUE(physics->OverlapBox(Vec3(0.5f + 0.3f + gap, 0, 0), Vec3(0.3f), LayerMask::Everything()).empty());
        EXPECT_EQ(physics->OverlapSphere(Vec3(0.5f + 0.3f - gap, 0, 0), 0.3f, LayerMask::Everything()).size(), 1u);
        EXPECT_EQ(physics->OverlapBox(Vec3(0.5f + 0.3f - gap, 0, 0), Vec3(0.3f), LayerMask::Everything()).size(), 1u);
        // No step follows, so destruction has to take the collider out of queries at once.
        // Otherwise the next shape's queries would also find this one.
        world.Destroy(o);
    }
}
}  // namespace
}  // namespace pa::test
