#pragma once

#include <cstdint>
#include <random>

namespace pa {

// The one seedable random source of a world. Its sequence depends only on the seed, so a
// headless run with a given seed is reproducible.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 1;
};

}  // namespace pa
