/*
 * Shrinks an RGBA picture to its next smaller level with a box filter. The result owns its pixels
 * and can be passed back in for the level after it.
 */
#include "engine/render/MipLevels.h"

#include <algorithm>

namespace pa {

MipLevel HalveRgba(int width, int height, const std::uint8_t* rgba) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const auto at = [&](int x, int y) {
        return rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    };
    for (int y = 0; y < out.height; ++y) {
        // The clamp acts when the height is 1: both rows are then row 0, not one past the end.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            std::uint8_t* o = &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
            // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7, and 9 / 4 gives 2 where 7 / 4 would
            // give 1.
            for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

}  // namespace pa
