#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace pa::texgen {

// Perlin noise summed over `octaves`, each twice the frequency and half the weight of the last;
// roughly -1..1. Sampled on a block's surface in 3D it runs on unbroken over the box's edges.
float Fbm(glm::vec3 p, int octaves);

// The same, over a square picture that repeats: u and v from 0 to 1, `cells` noise cells across
// (a power of two, at most 256). `layer` picks an unrelated pattern for each use.
float TileFbm(float u, float v, int cells, int octaves, float layer);

// A well-mixed 32-bit hash of up to three integers, and the same as a float in [0, 1).
std::uint32_t Hash(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0);
float Hash01(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0);

}  // namespace pa::texgen
