#pragma once

#include "tools/texgen/BlockCross.h"
#include "tools/texgen/Image.h"

namespace pa::texgen {

// Ashlar stone for a block of the given proportions, painted over its unfolded cross. Each face
// gets a dark frame with a light chamfer inside it, and the stone courses run on round the side
// faces, so a picture of the block shows at once whether its faces line up. The unused corners
// take the frame's colour, so filtering at the cross's outer edges stays invisible.
//
// Up to 64 pixels per unit, the longer side at most 512 pixels.
Image PaintStoneBlock(BlockExtent extent);

// Width of a face's frame in pixels: 6, or a fifth of the face's smaller side when that is less
// (thin faces keep some stone). Its inner half is the chamfer, its outer half the dark line.
inline constexpr float StoneFramePixels = 6;

}  // namespace pa::texgen
