#pragma once

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"

// Angles on the ground plane, as the autopilot's parts reckon them: yaw in degrees about the
// vertical, 0 along +z, 90 along +x.
namespace pa::game::pilot {

constexpr float Degrees(float radians) { return radians * 57.2957795f; }
constexpr float Radians(float degrees) { return degrees / 57.2957795f; }

// Into [-180, 180).
inline float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180, 360);
    if (degrees < 0) degrees += 360;
    return degrees - 180;
}

inline float YawOf(const Vec3& v) { return Degrees(std::atan2(v.x, v.z)); }

inline Vec3 Flat(float yaw) { return Vec3(std::sin(Radians(yaw)), 0, std::cos(Radians(yaw))); }

inline float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace pa::game::pilot
