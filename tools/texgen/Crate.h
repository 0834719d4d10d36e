#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// One side of a wooden crate, for a box with the whole picture on each face: a frame of four
// boards, horizontal planks inside, a diagonal brace and a nail where the frame boards meet.
// `size` must be a multiple of 64.
Image PaintCrate(int size);

}  // namespace pa::texgen
