#include "engine/core/Random.h"

namespace pa {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased: reject the top slice that does not divide evenly.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 2^24] so that both ends can come up.
    const std::uint64_t bits = engine_() >> 40;  // 0 .. 2^24 - 1
    const double unit = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace pa
