#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/texgen/BlockCross.h"
#include "tools/texgen/Image.h"

namespace pa::texgen {

// A texture the game ships: its file name under assets/textures/ and how to paint it.
struct Recipe {
    std::string file;
    std::string what;
    std::function<Image()> paint;
};

// Every shipped texture, in a fixed order.
std::vector<Recipe> Catalogue();

// "block-stone-2x1x3.png", "block-stone-4x0.5x4.png": numbers in their shortest form.
std::string StoneBlockFileName(BlockExtent extent);

// Reads one block extent from text: a finite number above 0 and at most MaxBlockExtent.
inline constexpr float MaxBlockExtent = 64;
std::optional<float> ParseExtent(std::string_view text);

}  // namespace pa::texgen
