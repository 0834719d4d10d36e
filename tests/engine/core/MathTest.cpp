/*
 * Checks the engine's rotation and smoothing helpers, mostly with tables of cases run through one
 * loop. Rotations are compared as rotations, since different angles, or a quaternion and its
 * negative, can mean the same turn. The smoothing tests step a value through simulated frames and
 * check every step, because a correct end value could hide an overshoot on the way. The velocity
 * passed to SmoothDamp is state that the caller keeps from one call to the next.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtx/string_cast.hpp>

#include "VecExpect.h"

namespace pa::test {
namespace {

// Difference of two angles in degrees, ignoring whole turns.
float AngleDiff(float a, float b) {
    // For 0.5 and 359.5 the difference is 359, and the smaller of 359 and 1 gives 1. For -10 and
    // 350 it is 360, which fmod turns into 0.
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

bool Finite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(MathTest, EulerDegreesRoundTrip) {
    struct Case {
        Vec3 degrees;
        bool sameAngles;  // false at gimbal lock or pitch beyond 90, where other angles are equivalent
    };
    // Negative angles and angles past a full turn count as the same angle: (30, 400, -720) may
    // come back as (30, 40, 0).
    const std::vector<Case> cases = {
        {{0, 0, 0}, true},        {{10, 20, 30}, true},    {{-10, -20, -30}, true},
        {{45, 180, 0}, true},     {{0, 270, 90}, true},    {{89, 10, 10}, true},
        {{-89, 350, 359}, true},  {{30, 400, -720}, true}, {{0, 359.5f, 0}, true},
        {{90, 30, 0}, false},     {{-90, 30, 40}, false},  {{180, 0, 0}, false},
        {{120, 45, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.degrees));
        const Quat q = EulerDegrees(c.degrees);
        const Vec3 back = ToEulerDegrees(q);
        for (int i = 0; i < 3; ++i) {
            // Results lie in [0, 360), so an input of -10 has to come back as 350, and 360 itself
            // is not allowed.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            if (c.sameAngles) {
                EXPECT_LT(AngleDiff(back[i], c.degrees[i]), 1e-2f) << "axis " << i;
            }
        }
        // This holds even where the angles differ: 180 about x is the same rotation as 180 about y
        // combined with 180 about z.
        EXPECT_TRUE(SameRotation(EulerDegrees(back), q));
    }
}

TEST(MathTest, EulerDegreesAgreesWithAngleAxis) {
    EXPECT_TRUE(SameRotation(EulerDegrees(0, 30, 0), AngleAxisDegrees(30, axis::Up)));
    EXPECT_TRUE(SameRotation(EulerDegrees(30, 0, 0), AngleAxisDegrees(30, axis::Right)));
    EXPECT_TRUE(SameRotation(EulerDegrees(0, 0, 30), AngleAxisDegrees(30, axis::Forward)));
    EXPECT_NEAR(AngleBetween(EulerDegrees(0, 10, 0), EulerDegrees(0, 70, 0)), 60, 1e-3f);
}

TEST(MathTest, LookRotation) {
    struct Case {
        const char* name;
        Vec3 forward, up;
        // An empty optional skips that check. Where forward lies along up, or up is zero, the roll
        // is left open, and just a finite unit rotation with the right view direction is required.
        std::optional<Quat> expected;
        std::optional<Vec3> expectedUp;
    };
    const std::vector<Case> cases = {
        {"straight ahead", {0, 0, 1}, axis::Up, IdentityRotation, axis::Up},
        {"to the right", {1, 0, 0}, axis::Up, EulerDegrees(0, 90, 0), axis::Up},
        {"behind", {0, 0, -1}, axis::Up, EulerDegrees(0, 180, 0), axis::Up},
        {"any length", {3, 0, 3}, axis::Up, EulerDegrees(0, 45, 0), axis::Up},
        {"down and ahead", {0, -1, 1}, axis::Up, EulerDegrees(45, 0, 0), {}},
        {"up leans away from the view", {0, 0, 1}, {0, 1, 1}, IdentityRotation, axis::Up},
        {"a sideways up rolls", {0, 0, 1}, {1, 0, 0}, {}, Vec3(1, 0, 0)},
        {"straight down, along up", {0, -1, 0}, axis::Up, {}, {}},
        {"straight up, along up", {0, 5, 0}, axis::Up, {}, {}},
        {"zero forward", {0, 0, 0}, axis::Up, IdentityRotation, {}},
        {"zero up", {1, 0, 0}, {0, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat q = LookRotation(c.forward, c.up);
        // Stops the test at the first NaN or infinity, before the comparisons below are made with
        // it.
        ASSERT_TRUE(Finite(q)) << glm::to_string(q);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // A zero vector cannot be normalized, so that case is expected to look along the default
        // forward axis.
        const Vec3 looking = glm::length(c.forward) > 0 ? glm::normalize(c.forward) : axis::Forward;
        EXPECT_TRUE(Near(q * axis::Forward, looking));
        if (c.expected) {
            EXPECT_TRUE(SameRotation(q, *c.expected));
        }
        if (c.expectedUp) {
            EXPECT_TRUE(Near(q * axis::Up, *c.expectedUp));
        }
    }
}

TEST(MathTest, SlerpClampedStaysOnTheShortArcBetweenItsEnds) {
    const Quat from = EulerDegrees(0, 0, 0);
    const Quat to = EulerDegrees(0, 90, 0);
    struct Case {
        float t;
        float degreesFromStart;
    };
    // t outside 0..1 acts like the nearer end: -1 gives 0 degrees and 2 gives 90. Inside, the
    // angle grows evenly, so 0.25 gives 22.5.
    const std::vector<Case> cases = {{-1, 0}, {0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {2, 90}};
    for (const Quat& target : {to, -to}) {  // -q is the same rotation: the arc must not change
        for (const auto& c : cases) {
            SCOPED_TRACE("t = " + std::to_string(c.t));
            const Quat q = SlerpClamped(from, target, c.t);
            EXPECT_NEAR(AngleBetween(q, from), c.degreesFromStart, 1e-2f);
            // The two angles add up to 90 just on the short arc: 22.5 from the start must leave
            // 67.5 to the end. The long way round would break this.
            EXPECT_NEAR(AngleBetween(q, to), 90 - c.degreesFromStart, 1e-2f);
        }
    }
    // Across the wrap-around: -170 to 170 is 20 degrees through 180, not 340 the other way.
    EXPECT_TRUE(SameRotation(SlerpClamped(EulerDegrees(0, -170, 0), EulerDegrees(0, 170, 0), 0.5f),
                             EulerDegrees(0, 180, 0)));
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        const char* name;
        float smoothTime, dt, start, target;
    };
    const std::vector<Case> cases = {
        {"usual", 0.3f, 1.0f / 60, 0, 10},
        {"downwards", 1.0f, 1.0f / 30, 5, -5},
        {"frames longer than the smoothing time", 0.1f, 0.5f, 0, 10},
        {"very long frames", 0.1f, 3.0f, -2, 2},
        {"zero smoothing time", 0.0f, 1.0f / 60, 0, 1},
        {"already there", 0.3f, 1.0f / 60, 4, 4},
    };
    // The vector overload is sent along one slanted line with the same start, target and timing as
    // the float overload, so both can be held to the same rules.
    const Vec3 direction = glm::normalize(Vec3(1, 2, -2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = c.start, v = 0;
        Vec3 p = direction * c.start, pv(0);
        const Vec3 goal = direction * c.target;
        float lastGap = std::abs(c.target - c.start);
        // Covers 20 simulated seconds, which is 1200 steps or so at 60 Hz but just 7 with frames
        // of 3 seconds.
        for (float t = 0; t < 20; t += c.dt) {
            x = SmoothDamp(x, c.target, v, c.smoothTime, c.dt);
            p = SmoothDamp(p, goal, pv, c.smoothTime, c.dt);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(v));
            const float gap = std::abs(c.target - x);
            ASSERT_LE(gap, lastGap + 1e-6f) << "moved away at t = " << t;
            // The product turns negative once x passes the target, in either direction. Going from
            // 5 to -5, an x of -6 would give 1 * -10 = -10.
            ASSERT_GE((c.target - x) * (c.target - c.start), -1e-6f) << "overshot at t = " << t;
            ASSERT_GE(glm::dot(goal - p, goal - direction * c.start), -1e-5f) << "overshot at t = " << t;
            // As direction has length 1, the length of this cross product is the distance of p
            // from the line.
            ASSERT_LT(glm::length(glm::cross(p - goal, direction)), 1e-4f) << "left the line";
            lastGap = gap;
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
        EXPECT_NEAR(v, 0, 1e-2f);
        EXPECT_TRUE(Near(p, goal, 1e-3f));
        EXPECT_LT(glm::length(pv), 1e-2f);
    }
}

TEST(MathTest, SmoothDampKeepsItsVelocityBetweenCalls) {
    // Halfway through, the velocity carries on: a second smoothing with a fresh velocity
    // would lag behind.
    float carried = 0, v = 0;
    for (int i = 0; i < 10; ++i) carried = SmoothDamp(carried, 10, v, 0.5f, 1.0f / 60);
    float restarted = carried, fresh = 0;
    // Both values start from the same position, so the velocity passed in is the one difference
    // between the two steps.
    restarted = SmoothDamp(restarted, 10, fresh, 0.5f, 1.0f / 60);
    carried = SmoothDamp(carried, 10, v, 0.5f, 1.0f / 60);
    EXPECT_GT(v, 0);
    EXPECT_GT(carried, restarted);
    // A zero frame changes nothing.
    const float before = carried;
    // Compared exactly: with dt 0 the position may not shift even by rounding, although v is not
    // zero here.
    EXPECT_EQ(SmoothDamp(carried, 10, v, 0.5f, 0.0f), before);
}

}  // namespace
}  // namespace pa::test
