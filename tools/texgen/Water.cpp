/*
 * Blends two blues by a slow repeating noise and adds light along thin ridges, which the same
 * noise bends so that they follow the swell.
 */
#include "tools/texgen/Water.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

Image PaintWater(int size) {
    const Rgb deep(0.05f, 0.22f, 0.38f), shallow(0.12f, 0.45f, 0.60f), light(0.35f, 0.45f, 0.45f);
    Image image(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            const float swell = TileFbm(u, v, 4, 4, 13.0f);
            // Shifting by a repeating noise keeps the ridges seamless too.
            const float ridge = 1 - std::abs(TileFbm(u + 0.15f * swell, v - 0.15f * swell, 8, 3, 17.0f));
            // The power thins the ridges: 1 stays 1, 0.9 drops to 0.43 and 0.5 to 0.004. Without
            // the clamp, a negative ridge would turn bright under the even power.
            const float caustic = std::pow(std::clamp(ridge, 0.0f, 1.0f), 8.0f);
            image.Set(x, y, glm::mix(deep, shallow, std::clamp(0.5f + 0.6f * swell, 0.0f, 1.0f)) + caustic * light);
        }
    return image;
}

}  // namespace pa::texgen
