#pragma once

#include <cstdint>

namespace pa {

inline constexpr int LayerCount = 32;

// A set of physics layers: layer L is in the mask when bit L is set.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Of(int layer) { return {std::uint32_t{1} << layer}; }
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (bits >> layer) & 1u;
    }
    constexpr bool IsEmpty() const { return bits == 0; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
};

}  // namespace pa
