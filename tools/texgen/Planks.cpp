#include "tools/texgen/Planks.h"

#include <cmath>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

namespace {

const Rgb Wood(0.60f, 0.42f, 0.24f);
const Rgb Gap(0.17f, 0.10f, 0.05f);
const Rgb Nail(0.34f, 0.34f, 0.36f);

constexpr int Boards = 4;

}  // namespace

Image PaintPlanks(int size) {
    const float s = static_cast<float>(size);
    const float board = s / Boards;
    Image image(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            const int row = py * Boards / size;
            const float across = y - (static_cast<float>(row) + 0.5f) * board;
            // Distance along the board from its joint, wrapped so the picture repeats.
            const float joint = Hash01(row, 5) * s;
            const float along = std::fmod(x - joint + s, s);
            // The grain: noise stretched along the board, cycles that close over the repeat.
            const float u = x / s, v = y / s;
            const float grain = TileFbm(u, v * 8, 8, 3, 2.0f + static_cast<float>(row));
            const float rings = 0.5f + 0.5f * std::sin(across * 0.45f + 6 * grain);
            Rgb c = Wood * (0.82f + 0.3f * Hash01(row, 9)) * (0.8f + 0.2f * rings);
            const float edge = board / 2 - std::abs(across);
            const float end = std::fmin(along, s - along);
            if (edge < 2 || end < 1.5f) c = Gap;
            else if (edge < 5 || end < 4) c *= 0.84f;
            // Nails a little in from the joint, one above the other across the board.
            for (float nx : {6.0f, s - 6.0f})
                for (float ny : {-board / 4, board / 4}) {
                    const float dx = along - nx, dy = across - ny;
                    const float r = std::sqrt(dx * dx + dy * dy);
                    if (r < 3.2f) c = Nail * (r < 1.2f && dx < 0 && dy < 0 ? 1.8f : 1.0f);
                }
            image.Set(px, py, c);
        }
    return image;
}

}  // namespace pa::texgen
