#pragma once

#include <cstdint>

namespace synth {

// White noise from a xorshift generator: the same seed gives the same sound on every machine,
// which the standard library's distributions do not promise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    // Uniform in [0, 1).
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    std::uint32_t state_;
};

}  // namespace synth
