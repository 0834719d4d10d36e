/*
 * Measures how far a point lies from a flat shape by reducing the problem to the nearest centre,
 * edge or corner. The distances combine by min and max, and Coverage turns the outcome into an
 * antialiased edge. The functions share no state.
 */
#include "tools/texgen/Shapes2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace pa::texgen {

namespace {
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
}  // namespace

glm::vec2 Turn(glm::vec2 p, glm::vec2 centre, float degrees) {
    const float a = degrees * DegreesToRadians, c = std::cos(a), s = std::sin(a);
    const glm::vec2 d = p - centre;
    return centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

float CircleDistance(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float BoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float degrees) {
    // Turning the point the other way is turning the box.
    const glm::vec2 q = glm::abs(Turn(p, centre, -degrees) - centre) - half;
    // At most one term is nonzero: q = (3, 4) lies off a corner and gives 5, q = (-1, -2) lies
    // inside and gives -1, the nearest side.
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping h to the ends makes the round caps; a and b must differ, or this divides zero by
    // zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Distances stay squared until the final root. The list needs at least one corner, and
    // neighbouring corners must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Even-odd crossing count along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[i].x + (p.y - v[i].y) * e.x / e.y) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
float Intersect(float a, float b) { return std::max(a, b); }
float Cut(float shape, float hole) { return std::max(shape, -hole); }

float Coverage(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

}  // namespace pa::texgen
