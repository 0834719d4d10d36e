/*
 * Paints square ground textures whose left and right, and top and bottom, edges join when
 * repeated. PaintSquare walks the pixels and hands each painter both the integer position, for
 * hashes and strokes, and the 0 to 1 position, for TileFbm. Anything a painter adds must also
 * close over the repeat, or a seam shows on the floor.
 */
#include "tools/texgen/Ground.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

namespace {

// Samples at pixel centres, hence the half: at size 256, u runs from 0.5 / 256 to 255.5 / 256.
template <class Paint>
Image PaintSquare(int size, Paint paint) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.Set(x, y, paint(x, y, (static_cast<float>(x) + 0.5f) / s, (static_cast<float>(y) + 0.5f) / s));
    return image;
}

}  // namespace

Image PaintGrass(int size) {
    const Rgb dark(0.20f, 0.38f, 0.12f), light(0.36f, 0.56f, 0.20f), dry(0.58f, 0.62f, 0.27f);
    return PaintSquare(size, [&](int x, int y, float u, float v) {
        const float patch = TileFbm(u, v, 4, 4, 1.0f);
        const float detail = TileFbm(u, v, 32, 3, 7.0f);
        Rgb c = glm::mix(dark, light, std::clamp(0.5f + 0.7f * patch, 0.0f, 1.0f)) * (1 + 0.15f * detail);
        // Blades: short upright strokes, four pixels tall, at a random height in each column.
        const int offset = static_cast<int>(Hash(x, 3) % 4);
        // The modulus joins a stroke cut by the bottom edge to the one at the top. At size 256
        // with offset 3, y = 255 gives 258 / 4 = 64, which wraps to 0, the same stroke as y = 0.
        const int stroke = ((y + offset) / 4) % (size / 4);
        const float blade = Hash01(x, stroke, 11);
        if (blade > 0.92f) c = glm::mix(c, dry, 0.45f);
        else if (blade < 0.06f) c *= 0.72f;
        return c;
    });
}

Image PaintSand(int size) {
    const Rgb base(0.86f, 0.76f, 0.55f);
    return PaintSquare(size, [&](int x, int y, float u, float v) {
        // Twelve wind ripples per repeat, bent by a slow noise; whole cycles keep it seamless.
        const float phase = v * 12 + 0.35f * TileFbm(u, v, 4, 3, 3.0f);
        const float ripple = std::sin(2 * std::numbers::pi_v<float> * phase);
        // Independent for each pixel, so it needs no wrapping; centred on zero to leave the
        // average brightness alone.
        const float grain = Hash01(x, y, 21) - 0.5f;
        return base * (1 + 0.06f * ripple + 0.08f * TileFbm(u, v, 16, 3, 5.0f) + 0.08f * grain);
    });
}

Image PaintStoneTiles(int size) {
    const Rgb mortar(0.30f, 0.29f, 0.27f), stone(0.58f, 0.57f, 0.55f);
    const int tile = size / 4;
    return PaintSquare(size, [&](int x, int y, float u, float v) {
        const int tx = x / tile, ty = y / tile;
        const float lx = static_cast<float>(x % tile) + 0.5f, ly = static_cast<float>(y % tile) + 0.5f;
        const float t = static_cast<float>(tile);
        // Pixels to the nearest side of the tile. Centres at 0.5 and 1.5 fall under 2, so each
        // tile gives two pixels to the mortar and a joint is four wide.
        const float edge = std::min({lx, t - lx, ly, t - ly});
        const float grain = TileFbm(u, v, 64, 2, 23.0f);
        if (edge < 2) return mortar * (1 + 0.1f * grain);
        const float tint = 0.85f + 0.3f * Hash01(tx, ty, 31);
        const Rgb hue(1 + 0.04f * (Hash01(tx, ty, 32) - 0.5f), 1, 1 - 0.04f * (Hash01(tx, ty, 33) - 0.5f));
        Rgb c = stone * hue * tint * (1 + 0.12f * TileFbm(u, v, 8, 4, 9.0f) + 0.06f * grain);
        // Raised tiles: lit from the upper left.
        if (edge < 5) c *= (lx < 5 || ly < 5) ? 1.15f : 0.8f;
        return c;
    });
}

}  // namespace pa::texgen
