#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// White pieces of the on-screen controls, tinted by the UI image that shows them. They are
// round because round things are what a thumb finds without looking; the edges are coverage of
// signed distances, so they stay smooth when the canvas scales them. `size` at least 16.

// A filled disc with a slightly darker rim and a face lit from above, so a tinted button reads
// as something to press; transparent round it.
Image PaintDisc(int size);

// A thin ring at the picture's edge: the joystick's reach.
Image PaintRing(int size);

}  // namespace pa::texgen
