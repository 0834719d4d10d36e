#include "tools/texgen/Rock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

Image PaintRock(int size) {
    const Rgb dark(0.36f, 0.33f, 0.30f), light(0.58f, 0.54f, 0.48f);
    const float s = static_cast<float>(size);
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            // Five beds per repeat; whole cycles over v keep the picture seamless.
            const float bend = 0.45f * TileFbm(u, v, 4, 3, 13.0f);
            const float phase = v * 5 + bend;
            const float bed = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * phase);
            const float layer = std::floor(phase * 2);
            const float tint = 0.9f + 0.2f * Hash01(static_cast<int>(layer), 17);
            Rgb c = glm::mix(dark, light, std::clamp(0.35f + 0.5f * bed + 0.4f * TileFbm(u, v, 16, 3, 19.0f), 0.0f, 1.0f));
            c *= tint * (1 + 0.08f * (Hash01(x, y, 29) - 0.5f));
            // The seam between beds: a thin shadow under a lit lip.
            const float seam = phase * 2 - layer;
            if (seam < 0.035f) c *= 0.6f;
            else if (seam < 0.08f) c *= 1.12f;
            // Cracks where a ridged noise comes close to zero.
            const float crack = std::abs(TileFbm(u, v, 4, 2, 37.0f));
            if (crack < 0.018f) c *= 0.65f;
            image.Set(x, y, c);
        }
    return image;
}

}  // namespace pa::texgen
