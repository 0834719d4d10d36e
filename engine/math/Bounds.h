#pragma once

#include <glm/common.hpp>

#include "engine/math/Math.h"

namespace pa {

// A world-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
    }
    // The point of the box closest to `p`; `p` itself when it lies inside.
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
};

}  // namespace pa
