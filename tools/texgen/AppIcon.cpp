#include "tools/texgen/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "tools/texgen/Avatar.h"

namespace pa::texgen {

namespace {

const Rgb SeaTop(0.16f, 0.45f, 0.66f);
const Rgb SeaBottom(0.04f, 0.14f, 0.30f);
const Rgb BadgeColour = Rgb(0xe8, 0x84, 0x2c) / 255.0f;  // Brann's orange: warm against the sea

// The badge's share of the icon's width; its rim then sits just inside the circle every
// launcher keeps.
constexpr float BadgeShare = 0.78f;

}  // namespace

Image PaintAppIcon(int size) {
    if (size < 48) throw std::invalid_argument("an icon needs at least 48 pixels across");
    Image icon(size, size);
    const int badgeSize = static_cast<int>(std::lround(static_cast<float>(size) * BadgeShare));
    const Image badge = PaintAvatar(BadgeColour, Emblem::Shield, badgeSize);
    const int offset = (size - badgeSize) / 2;
    const float span = static_cast<float>(size - 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The sea, lighter above, with a soft glow behind the badge.
            const float t = static_cast<float>(y) / span;
            const glm::vec2 p(static_cast<float>(x) / span - 0.5f, t - 0.5f);
            const float glow = std::clamp(1 - glm::length(p) * 2.2f, 0.0f, 1.0f);
            Rgb colour = glm::mix(SeaTop, SeaBottom, t) + Rgb(0.10f, 0.12f, 0.10f) * glow * glow;
            const int bx = x - offset, by = y - offset;
            if (bx >= 0 && by >= 0 && bx < badgeSize && by < badgeSize)
                colour = glm::mix(colour, badge.Get(bx, by), badge.AlphaAt(bx, by));
            icon.Set(x, y, colour);
        }
    return icon;
}

}  // namespace pa::texgen
