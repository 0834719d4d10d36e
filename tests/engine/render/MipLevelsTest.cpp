/*
 * Checks HalveRgba, which makes the next smaller mip level from RGBA bytes. The first test
 * compares single steps with results worked out by hand; the second feeds each result back in
 * until one pixel is left, checking size and colour at every level. Both spell pixels as hex
 * numbers through Rgba.
 */
#include <gtest/gtest.h>

#include "engine/render/MipLevels.h"

namespace pa::test {
namespace {

// Writes each number's highest byte first, so 0x10203040 becomes the bytes 10 20 30 40 on any host
// byte order.
std::vector<std::uint8_t> Rgba(std::initializer_list<std::uint32_t> pixels) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t p : pixels)
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(p >> shift));
    return out;
}

TEST(MipLevels, EachPixelIsTheRoundedMeanOfItsBlockAndOddEdgesUseWhatIsThere) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::uint8_t> above;
        int expectWidth, expectHeight;
        std::vector<std::uint8_t> expected;
    };
    // In the 2x2 case the red bytes sum to 255, and 255 / 4 = 63.75 rounds to 64 (0x40); the
    // alphas 0 + 1 + 2 + 3 = 6 give 1.5, which rounds up to 2.
    const Case cases[] = {
        {"2x2 to 1x1, rounded", 2, 2, Rgba({0x00000000, 0xff000001, 0x00ff0002, 0x0000ff03}), 1, 1,
         Rgba({0x40404002})},
        {"4x2 keeps its columns apart", 4, 2,
         Rgba({0xffffffff, 0xffffffff, 0x00000000, 0x00000000, 0xffffffff, 0xffffffff, 0x00000000, 0x00000000}), 2, 1,
         Rgba({0xffffffff, 0x00000000})},
        {"3x1: the odd column is dropped, height stays 1", 3, 1, Rgba({0x10203040, 0x30405060, 0xffffffff}), 1, 1,
         Rgba({0x20304050})},
        {"1x3: the lone column halves downwards", 1, 3, Rgba({0x08080808, 0x10101010, 0xffffffff}), 1, 1,
         Rgba({0x0c0c0c0c})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MipLevel level = HalveRgba(c.width, c.height, c.above.data());
        EXPECT_EQ(level.width, c.expectWidth);
        EXPECT_EQ(level.height, c.expectHeight);
        EXPECT_EQ(level.pixels, c.expected);
    }
}

// The chain the renderer uploads, for a shipped texture's odd size: every level GL expects,
// down to 1 x 1, and a plain colour stays that colour all the way.
TEST(MipLevels, AChainOfAnOddSizedPictureEndsAtOnePixelAndKeepsAPlainColour) {
    MipLevel level{512, 358, std::vector<std::uint8_t>(512 * 358 * 4)};
    for (size_t i = 0; i < level.pixels.size(); i += 4) {
        level.pixels[i] = 200;
        level.pixels[i + 1] = 100;
        level.pixels[i + 2] = 50;
        level.pixels[i + 3] = 255;
    }
    std::vector<std::pair<int, int>> sizes;
    // Goes on until both sides are 1, since they can get there at different steps: here 2 x 1
    // still needs a level.
    while (level.width > 1 || level.height > 1) {
        level = HalveRgba(level.width, level.height, level.pixels.data());
        sizes.emplace_back(level.width, level.height);
        // 0xc86432ff is 200, 100, 50, 255 again: rounding must not drift as levels build on each
        // other.
        for (size_t i = 0; i < level.pixels.size(); i += 4)
            ASSERT_EQ(Rgba({0xc86432ff}), std::vector<std::uint8_t>(level.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                                                                     level.pixels.begin() + static_cast<std::ptrdiff_t>(i) + 4));
    }
    // Odd sides round down, as in 179 to 89 and 5 to 2, and no side goes below 1.
    const std::vector<std::pair<int, int>> expected = {{256, 179}, {128, 89}, {64, 44}, {32, 22}, {16, 11},
                                                       {8, 5},     {4, 2},    {2, 1},   {1, 1}};
    EXPECT_EQ(sizes, expected);
}

}  // namespace
}  // namespace pa::test
