#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// The home-screen icon: a hero's badge on a sea-blue field that runs to every edge. Launchers
// cut icons to their own shapes (circle, squircle, rounded square), keeping at least the middle
// circle of 80% of the width, so the badge stays inside it and nothing else matters.
// Opaque; `size` at least 48.
Image PaintAppIcon(int size);

}  // namespace pa::texgen
