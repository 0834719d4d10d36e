/*
 * Draws round pieces by measuring each pixel centre in a square from -1 to 1 and storing edge
 * coverage as alpha. Both painters check the size first, then use 2 / size as the pixel width,
 * which must match the units of the distances.
 */
#include "tools/texgen/UiPieces.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "tools/texgen/Shapes2D.h"

namespace pa::texgen {

namespace {

using glm::vec2;

constexpr float OuterRadius = 0.97f;  // in units of half the picture
constexpr float FaceRadius = 0.88f;
constexpr float RingWidth = 0.07f;

void CheckSize(int size) {
    if (size < 16) throw std::invalid_argument("a UI piece needs at least 16 pixels across");
}

// The centre of pixel (px, py) in -1..1, y up.
vec2 At(int px, int py, float pixel) {
    return {(static_cast<float>(px) + 0.5f) * pixel - 1, 1 - (static_cast<float>(py) + 0.5f) * pixel};
}

}  // namespace

Image PaintDisc(int size) {
    CheckSize(size);
    Image image(size, size, Image::Alpha::Channel);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const vec2 p = At(px, py, pixel);
            const float disc = Coverage(CircleDistance(p, vec2(0), OuterRadius), pixel);
            if (disc <= 0) continue;
            // The rim a shade darker; the face brightest at the top, as if lit from above.
            const float face = Coverage(CircleDistance(p, vec2(0), FaceRadius), pixel);
            // Runs from about 0.99 at the top of the face to 0.81 at its bottom, so even the
            // lowest part stays lighter than the rim's 0.72.
            const float lit = std::clamp(0.9f + 0.1f * p.y, 0.0f, 1.0f);
            const float grey = glm::mix(0.72f, lit, face);
            image.Set(px, py, Rgb(grey), disc);
        }
    return image;
}

Image PaintRing(int size) {
    CheckSize(size);
    Image image(size, size, Image::Alpha::Channel);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const vec2 p = At(px, py, pixel);
            // Taking the absolute distance to the middle circle, radius 0.935, folds both edges
            // into one: the band is solid between radii 0.90 and 0.97.
            const float ring = std::abs(CircleDistance(p, vec2(0), OuterRadius - RingWidth / 2)) - RingWidth / 2;
            const float cover = Coverage(ring, pixel);
            if (cover > 0) image.Set(px, py, Rgb(1), cover);
        }
    return image;
}

}  // namespace pa::texgen
