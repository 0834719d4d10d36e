// The level camera in a fight: it rises over the hero while something to strike stands close in
// front, swings no faster than its limit when the hero turns at once (a lock that jumps), and
// holds still while the game is paused.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/LayerTable.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/CameraTag.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::test {
namespace {

// At the rig's limit of 150 degrees a second, one such step allows a turn of 2.5 degrees.
constexpr float Dt = 1.0f / 60;

// A hero at the origin facing +Z with the level's camera point (9 up, 9 back, pitched 40
// degrees) and a rig set as the level scenes set it.
struct Rig {
    enum Layer { Player = 2, Enemy = 3, Prop = 4 };
    World world{1};
    // Members are initialised from top to bottom, and each of these needs an earlier one: the
    // point is a child of the hero, and follow sits on the rig. Keep that order.
    SceneObject& hero = world.CreateObject("Hero");
    SceneObject& point = world.CreateObject("CameraPoint", &hero);
    SceneObject& rig = world.CreateObject("Rig");
    game::SmoothCameraFollow* follow = rig.AddComponent<game::SmoothCameraFollow>();

    Rig() {
        LayerTable layers;
        layers.SetName(Player, "Player");
        layers.SetName(Enemy, "Enemy");
        layers.SetName(Prop, "Prop");
        world.AddService(std::make_unique<PhysicsWorld>(layers));
        hero.SetLayer(Player);
        auto* stats = hero.AddComponent<game::UnitStats>();
        // Player is left out of the mask, which is what makes the ally case stay at rest.
        stats->targetLayers = LayerMask::Of(Enemy) | LayerMask::Of(Prop);
        hero.AddComponent<game::UnitController>()->stats = Ref<game::UnitStats>(stats);
        hero.AddComponent<game::DamageReceptor>();
        point.AddComponent<game::CameraTag>();
        // Local to the hero, so when the hero turns the point swings round behind it, and the rig
        // has to follow.
        point.transform().SetLocalPosition(Vec3(0, 9, -9));
        point.transform().SetLocalEulerAngles(Vec3(40, 0, 0));
        follow->rotationSmoothTime = 0.3f;
        follow->heightSmoothTime = 0.5f;
        follow->maxTurnSpeed = 150;
        follow->framingRange = 3.5f;
        follow->target = Ref<Transform>(point.transform());
    }
    // Everything placed gets the same collider and receptor, so cases differ just in position,
    // layer and isDead. Setting the flag directly leaves the broken object standing where it was
    // put.
    SceneObject& Thing(const std::string& name, Vec3 at, Layer layer, bool broken = false) {
        SceneObject& t = world.CreateObject(name);
        t.SetLayer(layer);
        t.transform().SetPosition(at);
        t.AddComponent<BoxCollider>();
        t.AddComponent<game::DamageReceptor>()->isDead = broken;
        return t;
    }
    // Rounds to the nearest frame, because a quotient such as 5.9999 would lose a frame if it were
    // cut off; 0.1 seconds is 6 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Dt)); ++i) world.Frame(Dt);
    }
    // How steeply the rig looks down, in degrees.
    float Pitch() const {
        // The forward vector's y is minus the sine of the pitch: looking down 40 degrees gives y =
        // -0.643, and asin(0.643) is 40 degrees again.
        const Vec3 f = rig.transform().forward();
        return std::asin(-f.y) * 57.2957795f;
    }
    // Gives the object's position in the rig's own axes. If it stays the same while the rig moves
    // and turns, the object has kept its place on screen.
    Vec3 Seen(const SceneObject& what) const {
        return glm::inverse(rig.transform().rotation()) * (what.transform().position() - rig.transform().position());
    }
};

TEST(CameraFraming, RisesOverTheHeroWhileSomethingToStrikeStandsCloseInFront) {
    struct Case {
        std::string name;
        Vec3 at;
        Rig::Layer layer;
        bool broken;
        bool rises;
    };
    // The range is 3.5. The foe at (2, 1.5) is 2.5 away along the ground and 53 degrees off the
    // hero's facing, and still counts. Each of the last four cases breaks a single condition: in
    // front, in range, unbroken, on a target layer.
    const std::vector<Case> cases = {
        {"a crate a step ahead", {0, 0.5f, 1.6f}, Rig::Prop, false, true},
        {"a foe ahead and to the side", {2, 0.5f, 1.5f}, Rig::Enemy, false, true},
        {"a crate behind the hero", {0, 0.5f, -2}, Rig::Prop, false, false},
        {"a crate beyond the range", {0, 0.5f, 5}, Rig::Prop, false, false},
        {"a broken crate", {0, 0.5f, 1.6f}, Rig::Prop, true, false},
        {"an ally ahead", {0, 0.5f, 1.6f}, Rig::Player, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.Run(0.1f);
        const float rest = r.Pitch();
        const Vec3 heroOnScreen = r.Seen(r.hero);
        r.Thing("Thing", c.at, c.layer, c.broken);
        // Three times the height smoothing time, so the rise has settled to within the half degree
        // allowed below.
        r.Run(1.5f);
        EXPECT_NEAR(r.Pitch(), rest + (c.rises ? 15.0f : 0.0f), 0.5f);
        // Orbiting about the hero keeps it where it was on screen.
        EXPECT_LT(glm::length(r.Seen(r.hero) - heroOnScreen), 1e-3f);
    }
}

TEST(CameraFraming, AHeroTurnedAtOnceIsFollowedNoFasterThanTheLimit) {
    Rig r;
    r.Run(0.1f);
    float yaw = 0;
    // The yaw goes from 0 to 90 and then to -80. At the limit, 170 degrees take about 1.1 seconds,
    // well within the 150 frames (2.5 seconds) given to each turn.
    for (const float turn : {90.0f, -170.0f}) {
        r.hero.transform().SetEulerAngles(Vec3(0, yaw += turn, 0));
        Quat last = r.rig.transform().rotation();
        for (int frame = 0; frame < 150; ++frame) {
            r.world.Frame(Dt);
            const Quat now = r.rig.transform().rotation();
            EXPECT_LE(AngleBetween(last, now), 150 * Dt + 0.01f) << "frame " << frame;
            last = now;
        }
        EXPECT_LT(AngleBetween(r.rig.transform().rotation(), r.point.transform().rotation()), 1.0f) << "and it catches up";
    }
}

TEST(CameraFraming, NothingMovesWhilePaused) {
    Rig r;
    r.Run(0.1f);
    r.hero.transform().SetEulerAngles(Vec3(0, 90, 0));
    r.Thing("Crate", Vec3(2, 0.5f, 0), Rig::Prop);
    // One frame of play sets the rig moving, so the pause catches it in mid-swing. The crate lies
    // along +X, straight ahead of the hero after its turn, so a rise is due as well.
    r.world.Frame(Dt);
    r.world.time().timeScale = 0;
    const Vec3 position = r.rig.transform().position();
    const Quat rotation = r.rig.transform().rotation();
    for (int frame = 0; frame < 60; ++frame) {
        r.world.Frame(Dt);
        // Compared exactly, since even a tiny drift per frame would be movement.
        ASSERT_EQ(r.rig.transform().position(), position) << "frame " << frame;
        ASSERT_EQ(r.rig.transform().rotation(), rotation) << "frame " << frame;
    }
    r.world.time().timeScale = 1;
    // Twelve frames at the limit allow up to 30 degrees, so more than 5 shows that the swing has
    // resumed.
    r.Run(0.2f);
    EXPECT_GT(AngleBetween(r.rig.transform().rotation(), rotation), 5.0f) << "and goes on after";
}

}  // namespace
}  // namespace pa::test
