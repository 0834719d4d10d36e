#pragma once

// Vectors and rotations for the whole game, on GLM. Our axes: +X right, +Y up, +Z forward; a
// positive yaw turns right as seen from above. Angles at every interface are degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pa {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

inline constexpr Quat IdentityRotation{1, 0, 0, 0};

// Rotation from Euler angles in degrees: roll about Z first, then pitch about X, then yaw
// about Y. A positive pitch tilts the forward axis down; a positive yaw turns it right.
Quat EulerDegrees(const Vec3& degrees);
inline Quat EulerDegrees(float x, float y, float z) { return EulerDegrees(Vec3(x, y, z)); }

// The inverse of EulerDegrees, each angle in [0, 360).
Vec3 ToEulerDegrees(const Quat& rotation);

// Rotation by `degrees` about `axisDirection`.
Quat AngleAxisDegrees(float degrees, const Vec3& axisDirection);

// The rotation whose forward axis points along `forward` and whose up axis lies in the plane of
// `forward` and `up`. A zero `forward` gives the identity; `forward` parallel to `up` keeps a
// sensible roll instead of producing NaNs.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::Up);

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat SlerpClamped(const Quat& from, const Quat& to, float t);

// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

// Critically damped smoothing of `current` towards `target`: the usual smooth-damp with a
// running velocity that the caller keeps between frames. No speed limit.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Clamp01(float v);

}  // namespace pa
