#pragma once

#include <cstdint>
#include <vector>

namespace pa {

// One level of a picture's mip chain, RGBA bytes.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The level below `rgba` (`width` x `height`, RGBA): each side halved (rounded down, at least
// 1), each pixel the rounded mean of the 2 x 2 block above it (of what is there at an odd
// edge). The GPU driver would build the same box filter, but a software driver takes tenths
// of a second for a handful of textures; this takes a fraction of a millisecond each.
MipLevel HalveRgba(int width, int height, const std::uint8_t* rgba);

}  // namespace pa
