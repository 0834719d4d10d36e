#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// Ground surfaces, square and seamless so that a floor can repeat them (the renderer's
// textureScale). `size` must be a multiple of 64.
Image PaintGrass(int size);
Image PaintSand(int size);
Image PaintStoneTiles(int size);  // 4 x 4 tiles per repeat

}  // namespace pa::texgen
