/*
 * Calls setters of transforms, bodies, services and scene objects with unusable numbers and checks
 * that each call throws and leaves the state as it was. One world is built once and shared by the
 * whole table, so the checks after a row also depend on the rows before it having changed nothing.
 * Setters added to the table should have their value read back in the loop as well.
 */
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/physics/RigidBody.h"

namespace pa::test {
namespace {

// A NaN compares false with everything, so a setter that only tests for "below 0" would let it
// through; it needs a check of its own.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// A run-time setter handed a number that would quietly poison what it sets (a NaN position
// spreads to every child and body) refuses it, naming itself and the value, and sets nothing.
TEST(SetterChecks, NonFiniteAndOutOfRangeNumbersAreRefusedByNameAndChangeNothing) {
    World world(1);
    const PlayServices services = InstallPlayServices(world);
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& object = world.CreateObject("Object", &parent);
    object.transform().SetLocalPosition(Vec3(1, 2, 3));
    RigidBody& body = *object.AddComponent<RigidBody>();
    world.Frame(1.0f / 60);
    // No frame runs after this call, so neither gravity nor a collision can alter the velocity
    // that the loop compares exactly.
    body.SetVelocity(Vec3(0, 0, 4));

    struct Case {
        const char* setter;
        std::function<void()> call;
    };
    Transform& t = object.transform();
    // Two kinds of row go beyond plain NaN and infinity. An all-zero quaternion is finite but
    // describes no rotation and cannot be normalised. SetPositionAndRotation gets a good position
    // with a bad rotation, so it must check both before storing either: a position of (9, 9, 9)
    // left behind would fail the check below.
    const Case cases[] = {
        {"Transform::SetLocalPosition", [&] { t.SetLocalPosition(Vec3(0, NaN, 0)); }},
        {"Transform::SetPosition", [&] { t.SetPosition(Vec3(Inf, 0, 0)); }},
        {"Transform::SetLocalScale", [&] { t.SetLocalScale(Vec3(1, 1, NaN)); }},
        {"Transform::SetLocalRotation", [&] { t.SetLocalRotation(Quat(0, 0, 0, 0)); }},
        {"Transform::SetRotation", [&] { t.SetRotation(Quat(NaN, 0, 0, 1)); }},
        {"Transform::SetPositionAndRotation", [&] { t.SetPositionAndRotation(Vec3(9, 9, 9), Quat(0, 0, 0, 0)); }},
        {"RigidBody::SetVelocity", [&] { body.SetVelocity(Vec3(NaN)); }},
        {"RigidBody::SetAngularVelocity", [&] { body.SetAngularVelocity(Vec3(0, Inf, 0)); }},
        {"RigidBody::AddForce", [&] { body.AddForce(Vec3(0, NaN, 0), ForceMode::Impulse); }},
        {"RigidBody::SetMass", [&] { body.SetMass(-1); }},
        {"AudioSystem::SetMusicVolume", [&] { services.audio.SetMusicVolume(NaN); }},
        {"UISystem::SetPixelsPerMillimetre", [&] { services.ui.SetPixelsPerMillimetre(-3); }},
        {"AdsService::SetLoadDelay", [&] { services.ads.SetLoadDelay(Inf); }},
        {"SceneObject::SetLayer", [&] { object.SetLayer(32); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        try {
            c.call();
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {  // invalid_argument or out_of_range
            // rfind at position 0 makes this a prefix test: the message must begin with the
            // setter's name and a colon, not just mention it.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.setter) + ": ", 0), 0u) << e.what();
        }
        // Read back after every row, so the SCOPED_TRACE label points at the setter that caused a
        // change. Values the test did not set itself, such as the mass of 1 and layer 0, are the
        // defaults.
        EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
        EXPECT_EQ(t.localScale(), Vec3(1));
        EXPECT_EQ(t.localRotation(), IdentityRotation);
        EXPECT_EQ(body.velocity(), Vec3(0, 0, 4));
        EXPECT_EQ(body.mass, 1);
        EXPECT_FLOAT_EQ(services.audio.musicVolume(), 1);
        EXPECT_EQ(services.ui.pixelsPerMillimetre(), 0);
        EXPECT_EQ(object.layer(), 0);
    }
    // What stays allowed: a volume outside 0..1 is clamped, as before.
    services.audio.SetMusicVolume(3);
    EXPECT_FLOAT_EQ(services.audio.musicVolume(), 1);
}

}  // namespace
}  // namespace pa::test
