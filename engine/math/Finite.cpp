/*
 * Passes good values through unchanged and throws on bad ones, so a setter can check and assign in
 * one expression. The vector and rotation checks return the reference they were given, so a
 * temporary must be used before that expression ends.
 */
#include "engine/math/Finite.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pa {

namespace {
// The fold leaves the separator empty before the first number only. RequireWithin(-1, 0, 10,
// "mass") ends in "mass: -1 is not a number from 0 to 10".
template <class... Numbers>
[[noreturn]] void Refuse(const char* what, const char* wanted, Numbers... numbers) {
    std::ostringstream text;
    text << what << ": ";
    const char* separator = "";
    ((text << separator << numbers, separator = ", "), ...);
    text << " is not " << wanted;
    throw std::invalid_argument(text.str());
}
}  // namespace

float RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) Refuse(what, "a finite number", value);
    return value;
}

const Vec2& RequireFinite(const Vec2& value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) Refuse(what, "finite", value.x, value.y);
    return value;
}

const Vec3& RequireFinite(const Vec3& value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        Refuse(what, "finite", value.x, value.y, value.z);
    return value;
}

const Quat& RequireRotation(const Quat& value, const char* what) {
    const bool finite = std::isfinite(value.w) && std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
    // The length need not be 1: w = 2 with the rest 0 passes and is returned without being
    // normalised.
    if (!finite || value.w * value.w + value.x * value.x + value.y * value.y + value.z * value.z == 0)
        Refuse(what, "a rotation (finite, of a length above 0)", value.w, value.x, value.y, value.z);
    return value;
}

float RequireWithin(float value, float low, float high, const char* what) {
    // The negated form also refuses NaN, which fails both comparisons; low and high themselves
    // pass.
    if (!(value >= low && value <= high)) {
        std::ostringstream wanted;
        wanted << "a number from " << low << " to " << high;
        Refuse(what, wanted.str().c_str(), value);
    }
    return value;
}

}  // namespace pa
