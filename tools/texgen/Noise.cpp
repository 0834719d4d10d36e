/*
 * Supplies the painters' repeatable randomness: smooth Perlin sums for gradual variation and
 * integer hashes for separate choices. Nothing keeps state between calls, so equal arguments give
 * equal results and pixels may be painted in any order.
 */
#include "tools/texgen/Noise.h"

#include <stb_perlin.h>

namespace pa::texgen {

float Fbm(glm::vec3 p, int octaves) {
    float sum = 0, weight = 0.5f, frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        // The odd offsets keep octaves off each other's lattice, where Perlin noise is zero.
        sum += weight * stb_perlin_noise3(p.x * frequency + 0.37f * static_cast<float>(o),
                                          p.y * frequency + 0.71f * static_cast<float>(o),
                                          p.z * frequency + 0.13f * static_cast<float>(o), 0, 0, 0);
        weight *= 0.5f;
        frequency *= 2;
    }
    // Doubling gives the first octave full weight.
    return sum * 2;
}

float TileFbm(float u, float v, int cells, int octaves, float layer) {
    float sum = 0, weight = 0.5f;
    // Perlin wrapping stops at 256, so finer octaves are dropped: 64 cells allow at most three, at
    // 64, 128 and 256.
    for (int o = 0; o < octaves && cells <= 256; ++o) {
        const float f = static_cast<float>(cells);
        // z is never wrapped; a fractional layer keeps it off the zero lattice planes.
        sum += weight * stb_perlin_noise3(u * f, v * f, layer + 0.5f + 1.7f * static_cast<float>(o), cells,
                                          cells, 0);
        weight *= 0.5f;
        cells *= 2;
    }
    return sum * 2;
}

std::uint32_t Hash(std::int32_t a, std::int32_t b, std::int32_t c) {
    auto mix = [](std::uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x;
    };
    // mix turns 0 into 0, so a constant is added to each input first.
    std::uint32_t h = mix(static_cast<std::uint32_t>(a) + 0x9e3779b9U);
    h = mix(h ^ (static_cast<std::uint32_t>(b) + 0x85ebca6bU));
    return mix(h ^ (static_cast<std::uint32_t>(c) + 0xc2b2ae35U));
}

float Hash01(std::int32_t a, std::int32_t b, std::int32_t c) {
    // Keeps 24 bits, which a float holds exactly; dividing by 2^24 then stays below 1.
    return static_cast<float>(Hash(a, b, c) >> 8) / 16777216.0f;
}

}  // namespace pa::texgen
