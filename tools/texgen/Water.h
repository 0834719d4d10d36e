#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// Deep water with bright caustic ridges, square and seamless.
Image PaintWater(int size);

}  // namespace pa::texgen
