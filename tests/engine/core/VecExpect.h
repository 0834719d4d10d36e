#pragma once

#include <gtest/gtest.h>
#include <glm/gtx/string_cast.hpp>

#include "engine/math/Math.h"

namespace pa::test {

// Vectors and rotations compared within a tolerance, printed readably when they differ.
inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not "
                                         << glm::to_string(expected);
}

// Same rotation (q and -q are the same rotation), within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected, float degrees = 1e-2f) {
    float angle = AngleBetween(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is " << angle
                                         << " degrees away from " << glm::to_string(expected);
}

}  // namespace pa::test
