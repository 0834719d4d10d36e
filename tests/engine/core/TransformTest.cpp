/*
 * Builds small object hierarchies in a world and checks what Transform reports about them against
 * poses worked out by hand. Make places an object through its local setters, and the tests read
 * back axes, world poses, converted points and parent links. Between them they fix the meaning of
 * Euler angles, the way pose and scale combine down a parent chain, what changing the parent
 * keeps, and the axes a rotation turns about. Vectors and rotations are compared through Near and
 * SameRotation, since the trigonometry leaves small rounding errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VecExpect.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class TransformTest : public WorldFixture {
protected:
    // The values are local, so with a parent they are relative to it; without one they are also
    // the world values. The object is created under its parent first and posed afterwards.
    Transform& Make(const char* name, const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0),
                    const Vec3& scale = Vec3(1), Transform* parent = nullptr) {
        auto& t = world.CreateObject(name, parent ? &parent->object() : nullptr).transform();
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        return t;
    }
};

// Angles are {pitch, yaw, roll} in degrees about X, Y and Z. For {90, 90, 0}, pitch first takes
// forward from +Z to -Y, which yaw leaves alone, while up goes from +Y to +Z and then by yaw to
// +X. Yaw before pitch would give other axes.
TEST_F(TransformTest, AxesFollowOurConvention) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 forward, right, up;
    };
    const std::vector<Case> cases = {
        {"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"positive yaw turns right", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"negative yaw turns left", {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {"half turn", {0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"positive pitch looks down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"roll about forward", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"pitch applies before yaw", {90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        {"45 degrees of yaw", {0, 45, 0}, {0.70710678f, 0, 0.70710678f}, {0.70710678f, 0, -0.70710678f}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make("t", Vec3(0), c.euler);
        EXPECT_TRUE(Near(t.forward(), c.forward));
        EXPECT_TRUE(Near(t.right(), c.right));
        EXPECT_TRUE(Near(t.up(), c.up));
    }
}

TEST_F(TransformTest, WorldPoseComesFromTheParentChain) {
    Transform& parent = Make("parent", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform& child = Make("child", {1, 0, 0}, {0, 90, 0}, {1, 1, 1}, &parent);
    Transform& grandchild = Make("grandchild", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, &child);

    // The parent's yaw turns the child's offset (+X, scaled by 2) to -Z.
    EXPECT_TRUE(Near(child.position(), {1, 2, 1}));
    // Yaws about the same axis add up: the parent's 90 and the child's own 90 make 180.
    EXPECT_TRUE(SameRotation(child.rotation(), EulerDegrees(0, 180, 0)));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child.forward(), {0, 0, -1}));
    // The grandchild's +Z step is along the child's forward, scaled by the parent.
    EXPECT_TRUE(Near(grandchild.position(), {1, 2, -1}));

    // The grandchild's local position is (0, 0, 1), so converting that point through the child
    // must land on the grandchild, and the inverse must lead back.
    EXPECT_TRUE(Near(child.TransformPoint({0, 0, 1}), grandchild.position()));
    EXPECT_TRUE(Near(child.InverseTransformPoint(grandchild.position()), {0, 0, 1}));
    // Directions are turned but not scaled or moved: the result has length 1 although the chain
    // scales by 2.
    EXPECT_TRUE(Near(child.TransformDirection({0, 0, 1}), {0, 0, -1}));
    EXPECT_TRUE(Near(child.InverseTransformDirection({0, 0, -1}), {0, 0, 1}));

    // Writing world values gives the local ones that produce them.
    grandchild.SetPosition({5, 2, 3});
    EXPECT_TRUE(Near(grandchild.position(), {5, 2, 3}));
    EXPECT_TRUE(Near(grandchild.localPosition(), child.InverseTransformPoint({5, 2, 3})));
    grandchild.SetRotation(EulerDegrees(0, 30, 0));
    EXPECT_TRUE(SameRotation(grandchild.rotation(), EulerDegrees(0, 30, 0)));
    // The child already faces yaw 180, so the local yaw must be 210: 180 + 210 = 390, which is 30
    // again.
    EXPECT_TRUE(SameRotation(grandchild.localRotation(), EulerDegrees(0, 210, 0)));
    // Moving the parent carries the descendants.
    parent.SetPosition({0, 0, 0});
    // The parent moves by -(1, 2, 3) with its rotation and scale unchanged, so the grandchild
    // shifts by the same amount, from (5, 2, 3) to (4, 0, 0).
    EXPECT_TRUE(Near(grandchild.position(), Vec3(5, 2, 3) - Vec3(1, 2, 3)));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (bool keepWorldPose : {true, false}) {
        SCOPED_TRACE(keepWorldPose ? "keeping the world pose" : "keeping the local pose");
        World w;
        auto& parent = w.CreateObject("parent").transform();
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        auto& t = w.CreateObject("t").transform();
        t.SetPosition({1, 1, 1});
        t.SetEulerAngles({0, 30, 0});
        const Vec3 worldPos = t.position();
        const Quat worldRot = t.rotation();

        t.SetParent(&parent, keepWorldPose);
        EXPECT_EQ(t.parent(), &parent);
        if (keepWorldPose) {
            EXPECT_TRUE(Near(t.position(), worldPos));
            EXPECT_TRUE(SameRotation(t.rotation(), worldRot));
            // The parent's scale of 2 must be cancelled by a local scale of one half for the world
            // scale to stay 1.
            EXPECT_TRUE(Near(t.lossyScale(), {1, 1, 1}));
        } else {
            EXPECT_TRUE(Near(t.localPosition(), {1, 1, 1}));
            // With the local pose kept, (1, 1, 1) is scaled to (2, 2, 2), turned by the yaw to (2,
            // 2, -2) and moved to (12, 2, -2). The yaws add up to 90 + 30 = 120.
            EXPECT_TRUE(Near(t.position(), parent.TransformPoint({1, 1, 1})));
            EXPECT_TRUE(SameRotation(t.rotation(), EulerDegrees(0, 120, 0)));
        }

        // And back to the root.
        const Vec3 before = t.position();
        t.SetParent(nullptr, true);
        EXPECT_EQ(t.parent(), nullptr);
        EXPECT_TRUE(Near(t.position(), before));
    }
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform& a = Make("a");
    Transform& b = Make("b", {1, 0, 0}, Vec3(0), Vec3(1), &a);
    // b is already below a, so this would close a loop in the parent chain. The call is refused
    // and leaves both links as they were; an object as its own parent is refused in the same way.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    struct Case {
        const char* name;
        Vec3 start;
        Vec3 rotateBy;
        Vec3 forward, up;
    };
    const std::vector<Case> cases = {
        // Yawed right, then pitched about its own right axis (world -Z): it looks down.
        {"pitch after yaw", {0, 90, 0}, {90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        // Yawed right, then rolled about its own forward axis (world +X).
        {"roll after yaw", {0, 90, 0}, {0, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // Pitched down, then yawed about its own up axis (now world +Z).
        {"yaw after pitch", {90, 0, 0}, {0, 90, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make("t", Vec3(0), c.start);
        t.Rotate(c.rotateBy);
        EXPECT_TRUE(Near(t.forward(), c.forward));
        EXPECT_TRUE(Near(t.up(), c.up));
    }
}

TEST_F(TransformTest, RotateWorksLocallyUnderARotatedParent) {
    Transform& parent = Make("parent", Vec3(0), {0, 90, 0});
    Transform& child = Make("child", Vec3(0), Vec3(0), Vec3(1), &parent);
    child.Rotate({0, 90, 0});
    EXPECT_TRUE(Near(child.forward(), {0, 0, -1}));
    // The turn is about the world's up axis, whatever the parent's rotation: it takes the child
    // from world yaw 180 back to 0, so forward is +Z again.
    child.RotateAroundWorldAxis(axis::Up, -180);
    EXPECT_TRUE(Near(child.forward(), {0, 0, 1}));
}

}  // namespace
}  // namespace pa::test
