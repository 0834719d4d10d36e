/*
 * Builds rotations from angles or directions, reads angles back, and moves values smoothly or in
 * limited steps towards a target. Angles are in degrees at the interface and radians inside.
 * EulerDegrees and ToEulerDegrees rely on the same rotation order, so they must change together.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace pa {

// The axis may have any length except zero, which cannot be normalised.
Quat AngleAxisDegrees(float degrees, const Vec3& axisDirection) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axisDirection));
}

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
Quat EulerDegrees(const Vec3& d) {
    return AngleAxisDegrees(d.y, axis::Up) * AngleAxisDegrees(d.x, axis::Right) *
           AngleAxisDegrees(d.z, axis::Forward);
}

// Brings an angle into 0 up to but not including 360: -90 gives 270. A tiny negative angle plus
// 360 can round to exactly 360, which the last test turns into 0.
static float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // R = Ry * Rx * Rz; read the angles back from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row]. With R = Ry Rx Rz, R[row 1][col 2] = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch the atan2 arguments below get too close to zero to be
    // reliable.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return IdentityRotation;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any right axis perpendicular to forward.
        r = glm::cross(std::abs(f.z) < 0.9f ? axis::Forward : axis::Right, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat SlerpClamped(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    Quat b = to;
    // q and -q are the same rotation; flipping the sign takes the shorter arc.
    if (glm::dot(from, to) < 0) b = -to;
    return glm::normalize(glm::slerp(from, b, t));
}

float AngleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

// One step of a critically damped spring, with decay approximating exp(-x). The caller keeps
// velocity between calls. From 0 to 10 at rest, with smoothTime 1 and dt 0.5, x is 1 and decay
// about 0.368, giving 2.63 and a velocity of 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}

// Overshoot is judged along the line to the target, not per axis, so all components stop together.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = target + (change + temp) * decay;
    // Never overshoot the goal.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vec3(0);
    }
    return result;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The second test avoids dividing by a zero length even when maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace pa
