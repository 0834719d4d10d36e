/*
 * Compares two ways of deciding whether two convex shapes touch: a closed-form answer, which may
 * decline, and GJK, which gives a plain yes or no. The first test uses hand-placed poses where the
 * closed form must decide and both must give the known result. The second scatters random poses
 * around the touching distance and takes GJK as the reference, both for the closed form when it
 * answers and for CoresTouch in each pose. Shapes supplies the same set of Bullet shapes to both
 * tests.
 */
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include "engine/physics/ConvexTouch.h"

namespace pa::test {
namespace {

// Bullet counts a box's margin inside its half extents, so changing it leaves the outer size alone
// and alters only the core within.
std::unique_ptr<btBoxShape> Box(const btVector3& half, btScalar margin) {
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(margin);
    return box;
}

struct Shapes {
    // The ground check's probe and a sight sphere, as the queries build them.
    std::unique_ptr<btBoxShape> probe = Box({0.25f, 0.15f, 0.25f}, 0.04f);
    btSphereShape sight{10};
    // What they meet: a unit, the ground, a crate, a thin plate, a ball, a sideways capsule.
    btCapsuleShape unit{0.45f, 1.1f};
    std::unique_ptr<btBoxShape> ground = Box({200, 0.5f, 200}, 0.04f);
    std::unique_ptr<btBoxShape> crate = Box({0.5f, 0.5f, 0.5f}, 0.04f);
    // The margin has to be smaller than the half thickness of 0.002; the 0.04 of the other boxes
    // would leave no core.
    std::unique_ptr<btBoxShape> plate = Box({1, 0.002f, 1}, 0.001f);
    std::unique_ptr<btBoxShape> hitBox = Box({0.65f, 0.7f, 0.6f}, 0.04f);
    btSphereShape ball{0.3f};
    // Bullet's capsule height leaves out the round ends, so this one is 3 + 2 * 0.2 = 3.4 long,
    // along x.
    btCapsuleShapeX log{0.2f, 3};
    btCylinderShape barrel{btVector3(0.4f, 0.6f, 0.4f)};
};

btTransform At(float x, float y, float z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}

TEST(ConvexTouchTest, ClearCasesAreAnsweredInClosedForm) {
    Shapes s;
    // The axis is scaled to length 1, as a rotation needs; the angle is in radians.
    const btQuaternion tilted(btVector3(1, 1, 0).normalized(), 0.7f);
    // The shapes are held by reference, so the Shapes object must outlive the list of cases.
    struct Case {
        const char* what;
        const btConvexShape& a;
        btTransform at;
        const btConvexShape& b;
        btTransform bt;
        bool touching;
    };
    // The distances are chosen by hand. The unit above has its centre at 10.8, its segment's lower
    // end at 10.25 and its lowest point at 9.8, within the radius of 10. The crate at 10.6 is
    // turned by 45 degrees, so its corner reaches in to about 9.89; a flat face would stop at
    // 10.1.
    const std::vector<Case> cases = {
        {"feet on the ground", *s.probe, At(0, 0.05f, 0), *s.ground, At(0, -0.5f, 0), true},
        {"feet a metre up", *s.probe, At(0, 1, 0), *s.ground, At(0, -0.5f, 0), false},
        {"feet on a tilted crate", *s.probe, At(0, 0.5f, 0), *s.crate, At(0, 0, 0, tilted), true},
        {"feet beside a tilted crate", *s.probe, At(3, 0.5f, 0), *s.crate, At(0, 0, 0, tilted), false},
        {"feet on a plate", *s.probe, At(0, 0.1f, 0), *s.plate, At(0, 0, 0), true},
        {"a unit in sight", s.sight, At(0, 1, 0), s.unit, At(6, 1, 6), true},
        {"a unit out of sight", s.sight, At(0, 1, 0), s.unit, At(9, 1, 9), false},
        {"a unit above, the segment's end counts", s.sight, At(0, 0, 0), s.unit, At(0, 10.8f, 0), true},
        {"a crate at the edge of sight, by its corner", s.sight, At(0, 0, 0), *s.crate,
         At(10.6f, 0, 0, btQuaternion(btVector3(0, 1, 0), 0.785398f)), true},
        {"a crate out of sight", s.sight, At(0, 0, 0), *s.crate, At(12, 0, 0), false},
        {"two balls, either way round", s.ball, At(0, 0, 0), s.sight, At(0, 10.2f, 0), true},
        {"a ball on the ground", *s.ground, At(0, -0.5f, 0), s.ball, At(5, 0.25f, 5), true},
        {"a hit box over a unit", *s.hitBox, At(0, 1, 0.9f), s.unit, At(0.3f, 1, 1.5f), true},
        {"a hit box beside a unit", *s.hitBox, At(0, 1, 0.9f), s.unit, At(3, 1, 0.9f), false},
        {"a log through a tilted crate", s.log, At(0, 0.3f, 0), *s.crate, At(0, 0, 0, tilted), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional isn't equal to either answer, so a closed form that declines fails
        // here.
        EXPECT_EQ(CoresTouchClosedForm(c.a, c.at, c.b, c.bt), std::optional<bool>(c.touching));
        EXPECT_EQ(CoresTouchByGjk(c.a, c.at, c.b, c.bt), c.touching);
    }
}

// The closed forms must never answer otherwise than GJK: poses scattered around the boundary
// of every pair the queries meet, rotated at random, many of them within a hair of touching.
TEST(ConvexTouchTest, AgreesWithGjkAroundTheBoundary) {
    Shapes s;
    struct Pair {
        const char* what;
        const btConvexShape& probe;
        const btConvexShape& other;
        float reach;  // about where the boundary is, centre to centre
        // False keeps the first shape upright; for a sphere turning would make no difference.
        bool rotateProbe;
    };
    const std::vector<Pair> pairs = {
        {"probe and ground", *s.probe, *s.ground, 0.7f, false},
        {"probe and crate", *s.probe, *s.crate, 0.9f, false},
        {"probe and plate", *s.probe, *s.plate, 0.3f, false},
        {"probe and unit", *s.probe, s.unit, 1.2f, false},
        {"probe and barrel", *s.probe, s.barrel, 0.9f, false},
        {"crate and crate", *s.crate, *s.crate, 1.3f, true},
        {"hit box and unit", *s.hitBox, s.unit, 1.4f, true},
        {"log and crate", s.log, *s.crate, 1.6f, true},
        {"sight and unit", s.sight, s.unit, 11, false},
        {"sight and crate", s.sight, *s.crate, 10.8f, false},
        {"sight and log", s.sight, s.log, 11.5f, false},
        {"sight and ball", s.sight, s.ball, 10.3f, false},
        {"ball and ground", s.ball, *s.ground, 0.85f, false},
    };
    // A fixed seed repeats the same poses from run to run, so a reported pose number can be found
    // again.
    std::mt19937 random(16);
    std::uniform_real_distribution<float> unit(-1, 1), angle(-3.14159f, 3.14159f), scale(0.5f, 1.5f),
        hair(-2e-3f, 2e-3f);
    std::uniform_real_distribution<float> far(-300, 300);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < 4000; ++i) {
            // Far from the origin floats are coarser, with steps of about 3e-5 near 300, so
            // rounding gets a real chance to upset the closed forms.
            const btVector3 base(far(random), far(random) * 0.1f, far(random));
            btVector3 direction(unit(random), unit(random), unit(random));
            // A direction this short can't be normalised reliably, so the draw is skipped.
            if (direction.length2() < 1e-4f) continue;
            direction.normalize();
            // The added 2 keeps the axis's z between 1 and 3, so its length can't be zero when it
            // is normalised.
            const btQuaternion turn(btVector3(unit(random), unit(random), unit(random) + 2).normalized(), angle(random));
            const btTransform other(turn, base);
            // The centres lie between half and one and a half times the reach apart. For a reach
            // of 0.7 that is 0.35 to 1.05, which gives poses on both sides of the boundary.
            btTransform probe(p.rotateProbe ? btQuaternion(direction, angle(random)) : btQuaternion::getIdentity(),
                              base + direction * p.reach * scale(random));
            const bool gjk = CoresTouchByGjk(p.probe, probe, p.other, other);
            // Declining is allowed here; only an answer that contradicts GJK fails.
            if (const std::optional<bool> closed = CoresTouchClosedForm(p.probe, probe, p.other, other)) {
                ASSERT_EQ(*closed, gjk) << "pose " << i;
            }
            ASSERT_EQ(CoresTouch(p.probe, probe, p.other, other), gjk) << "pose " << i;
            // The same pose nudged by a hair: where rounding decides, GJK must.
            probe.setOrigin(probe.getOrigin() + btVector3(hair(random), hair(random), hair(random)));
            ASSERT_EQ(CoresTouch(p.probe, probe, p.other, other), CoresTouchByGjk(p.probe, probe, p.other, other))
                << "nudged pose " << i;
        }
    }
}

}  // namespace
}  // namespace pa::test
