#pragma once

#include <string_view>

namespace pa {

// Whether the asset at `assetPath` comes after the game has started, fetched when it is first
// needed, instead of being in the asset folder from the start. In the browser the music does:
// the menu's first frame needs none of it and every track is megabytes (cmake/WebProgram.cmake
// leaves the folder out of the data package; engine/audio/web/LateClip.cpp fetches a track).
// On the desktop nothing does.
bool ArrivesLater(std::string_view assetPath);

}  // namespace pa
