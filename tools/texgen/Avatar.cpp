#include "tools/texgen/Avatar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "tools/texgen/Shapes2D.h"

namespace pa::texgen {

namespace {

using glm::vec2;

const Rgb EmblemLight(0.985f, 0.98f, 0.945f);
const Rgb Shadow(0.05f, 0.05f, 0.08f);

constexpr float RimRadius = 0.96f;   // the badge's outer edge, in units of half the picture
constexpr float FaceRadius = 0.85f;  // inside the rim
constexpr float EmblemScale = 0.6f;  // emblems are drawn in -1..1 and shrunk onto the face

// Each emblem in its own -1..1 square, y up.
float BoltDistance(vec2 e) {
    return PolygonDistance(e, {{0.05f, 0.95f}, {0.5f, 0.95f}, {0.14f, 0.17f}, {0.44f, 0.17f},
                               {-0.27f, -0.95f}, {-0.08f, -0.08f}, {-0.42f, -0.08f}});
}

// A shield as everyone draws one (flat top, pointed foot), so it reads at thumbnail size.
float ShieldDistance(vec2 e) {
    constexpr float Grow = 1.3f;  // drawn small, then grown to the other emblems' size
    const vec2 p = (e - vec2(0, 0.1f)) / Grow;
    float outline = Intersect(CircleDistance(p, vec2(-0.55f, 0.3f), 1.1f), CircleDistance(p, vec2(0.55f, 0.3f), 1.1f));
    outline = Intersect(outline, p.y - 0.72f);
    float d = Cut(outline, std::abs(outline + 0.12f) - 0.03f);  // the rim's groove
    d = Cut(d, std::abs(CircleDistance(p, vec2(0, 0.14f), 0.17f)) - 0.035f);  // round the boss
    return d * Grow;
}

float HammerDistance(vec2 e) {
    const vec2 p = Turn(e, vec2(0), -35);  // turned, the head to the upper left
    const float handle = BoxDistance(p, vec2(0, -0.22f), vec2(0.1f, 0.68f));
    const float head = BoxDistance(p, vec2(0, 0.5f), vec2(0.58f, 0.26f));
    const float band = BoxDistance(p, vec2(0, 0.16f), vec2(0.15f, 0.07f));
    return Union(Union(handle, head), band);
}

float BombDistance(vec2 e) {
    const vec2 centre(-0.12f, -0.16f);
    float d = CircleDistance(e, centre, 0.62f);
    d = Union(d, BoxDistance(e, vec2(0.33f, 0.29f), vec2(0.15f, 0.12f), 45));
    d = Union(d, SegmentDistance(e, vec2(0.4f, 0.38f), vec2(0.5f, 0.6f), 0.05f));
    d = Union(d, SegmentDistance(e, vec2(0.5f, 0.6f), vec2(0.66f, 0.7f), 0.05f));
    // The spark: a dot with four rays.
    const vec2 spark(0.76f, 0.76f);
    d = Union(d, CircleDistance(e, spark, 0.1f));
    d = Union(d, BoxDistance(e, spark, vec2(0.22f, 0.035f)));
    d = Union(d, BoxDistance(e, spark, vec2(0.035f, 0.22f)));
    return Cut(d, CircleDistance(e, centre + vec2(-0.26f, 0.26f), 0.12f));  // a shine
}

float RocketDistance(vec2 e) {
    const vec2 p = Turn(e, vec2(0), 45);  // drawn upright, flying to the upper right
    float d = BoxDistance(p, vec2(0, -0.06f), vec2(0.2f, 0.44f));
    d = Union(d, PolygonDistance(p, {{-0.2f, 0.37f}, {0.2f, 0.37f}, {0, 0.9f}}));
    d = Union(d, PolygonDistance(p, {{-0.19f, -0.12f}, {-0.46f, -0.58f}, {-0.19f, -0.46f}}));
    d = Union(d, PolygonDistance(p, {{0.19f, -0.12f}, {0.46f, -0.58f}, {0.19f, -0.46f}}));
    d = Union(d, PolygonDistance(p, {{-0.12f, -0.56f}, {0.12f, -0.56f}, {0, -0.92f}}));
    return Cut(d, CircleDistance(p, vec2(0, 0.12f), 0.095f));  // the window
}

float HookDistance(vec2 e) {
    const vec2 bend(-0.06f, -0.2f);
    float d = SegmentDistance(e, vec2(0.26f, 0.62f), vec2(0.26f, -0.2f), 0.11f);
    // The lower half of a ring.
    d = Union(d, Intersect(std::abs(glm::length(e - bend) - 0.32f) - 0.11f, e.y - bend.y));
    d = Union(d, PolygonDistance(e, {{-0.5f, -0.2f}, {-0.26f, -0.2f}, {-0.34f, 0.3f}}));
    // The eye the chain runs through.
    return Union(d, std::abs(CircleDistance(e, vec2(0.26f, 0.76f), 0.14f)) - 0.055f);
}

float EmblemDistance(Emblem emblem, vec2 e) {
    switch (emblem) {
        case Emblem::Bolt: return BoltDistance(e);
        case Emblem::Shield: return ShieldDistance(e);
        case Emblem::Hammer: return HammerDistance(e);
        case Emblem::Bomb: return BombDistance(e);
        case Emblem::Rocket: return RocketDistance(e);
        case Emblem::Hook: return HookDistance(e);
    }
    return 1;
}

// Straight-alpha "over".
struct Pixel {
    Rgb colour{0};
    float alpha = 0;
    void Over(Rgb c, float a) {
        const float out = a + alpha * (1 - a);
        if (out <= 0) return;
        colour = (c * a + colour * alpha * (1 - a)) / out;
        alpha = out;
    }
};

}  // namespace

Image PaintAvatar(Rgb colour, Emblem emblem, int size) {
    if (size < 16) throw std::invalid_argument("an avatar needs at least 16 pixels across");
    Image image(size, size, Image::Alpha::Channel);
    const float pixel = 2.0f / static_cast<float>(size);
    const Rgb rim = colour * 0.42f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const vec2 p((static_cast<float>(px) + 0.5f) * pixel - 1, 1 - (static_cast<float>(py) + 0.5f) * pixel);
            Pixel out;
            out.Over(rim, Coverage(CircleDistance(p, vec2(0), RimRadius), pixel));
            // Lit from the upper left, darker towards the lower right.
            const float light = std::clamp(1 - glm::length(p - vec2(-0.4f, 0.5f)) / 1.6f, 0.0f, 1.0f);
            const Rgb face = glm::mix(colour * 0.86f, glm::mix(colour, Rgb(1), 0.35f), light);
            out.Over(face, Coverage(CircleDistance(p, vec2(0), FaceRadius), pixel));
            // A soft shadow under the emblem, down and to the right, then the emblem.
            const vec2 shadowAt = (p - vec2(0.035f, -0.05f)) / EmblemScale;
            out.Over(Shadow, 0.35f * Coverage(EmblemDistance(emblem, shadowAt) * EmblemScale, 3 * pixel));
            out.Over(EmblemLight, Coverage(EmblemDistance(emblem, p / EmblemScale) * EmblemScale, pixel));
            image.Set(px, py, out.colour, out.alpha);
        }
    return image;
}

}  // namespace pa::texgen
