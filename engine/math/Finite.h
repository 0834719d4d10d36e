#pragma once

#include <string>

#include "engine/math/Math.h"

namespace pa {

// The checks of the engine's run-time setters: a value that would quietly poison what it is
// set on (a NaN position spreads to every child and body; a negative mass means nothing) is
// refused with a std::invalid_argument that names the setter and the value, and nothing is set.

// `value` when finite; throws otherwise.
float RequireFinite(float value, const char* what);
// `value` when every component is finite; throws otherwise.
const Vec2& RequireFinite(const Vec2& value, const char* what);
const Vec3& RequireFinite(const Vec3& value, const char* what);
// `value` when finite and not of length 0 (which has no rotation to normalise to); throws
// otherwise.
const Quat& RequireRotation(const Quat& value, const char* what);
// `value` when finite and within [low, high]; throws otherwise.
float RequireWithin(float value, float low, float high, const char* what);

}  // namespace pa
