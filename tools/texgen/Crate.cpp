#include "tools/texgen/Crate.h"

#include <algorithm>
#include <cmath>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

namespace {

const Rgb Wood(0.62f, 0.44f, 0.25f);
const Rgb Gap(0.18f, 0.11f, 0.06f);
const Rgb Nail(0.36f, 0.36f, 0.38f);

// One board: which it is, and where the point lies along and across its grain, in pixels.
struct Board {
    int id;
    float along, across, halfWidth;
};

Rgb WoodAt(const Board& b) {
    const float g = Fbm(glm::vec3(b.along * 0.02f, b.across * 0.3f, static_cast<float>(b.id) * 3.1f), 3);
    const float rings = 0.5f + 0.5f * std::sin(b.across * 0.5f + 7 * g);
    Rgb c = Wood * (0.85f + 0.3f * Hash01(b.id, 41)) * (0.82f + 0.18f * rings);
    // Board edges: a dark gap, with the wood darkening just before it.
    const float edge = b.halfWidth - std::abs(b.across);
    if (edge < 1.5f) return Gap;
    if (edge < 4) c *= 0.85f;
    return c;
}

}  // namespace

Image PaintCrate(int size) {
    const float s = static_cast<float>(size);
    const float frame = s / 8;  // board width
    const float inner = s - 2 * frame;
    const float plank = inner / 4;
    const float diagonal = std::sqrt(2.0f);
    Image image(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            Rgb c;
            if (y < frame || y > s - frame) {
                // Top and bottom boards run the full width.
                const bool top = y < frame;
                const float centre = top ? frame / 2 : s - frame / 2;
                c = WoodAt({top ? 1 : 2, x, y - centre, frame / 2});
            } else if (x < frame || x > s - frame) {
                const bool left = x < frame;
                const float centre = left ? frame / 2 : s - frame / 2;
                c = WoodAt({left ? 3 : 4, y, x - centre, frame / 2});
            } else {
                // The brace runs from the inner lower left to the inner upper right (y grows down).
                const float ix = x - frame, iy = s - frame - y;
                const float across = (iy - ix) / diagonal;
                if (std::abs(across) < frame / 2) {
                    c = WoodAt({5, (ix + iy) / diagonal, across, frame / 2});
                } else {
                    const int row = std::clamp(static_cast<int>((y - frame) / plank), 0, 3);
                    const float centre = frame + (static_cast<float>(row) + 0.5f) * plank;
                    c = WoodAt({10 + row, x, y - centre, plank / 2});
                }
            }
            // Nails where the frame boards cross, with a small highlight.
            for (float nx : {frame / 2, s - frame / 2})
                for (float ny : {frame / 2, s - frame / 2}) {
                    const float dx = x - nx, dy = y - ny;
                    const float r = std::sqrt(dx * dx + dy * dy);
                    if (r < 4) c = Nail * (r < 1.5f && dx < 0 && dy < 0 ? 1.8f : 1.0f);
                }
            image.Set(px, py, c);
        }
    return image;
}

}  // namespace pa::texgen
