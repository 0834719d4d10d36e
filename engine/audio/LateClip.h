#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace pa {

// A clip for a sound file that is not here yet but will be fetched when it first plays (see
// AudioClip::Arriving and ArrivesLater): in the browser, a track of the music folder that is
// not in the file system yet. Null where the file is to be read as usual, which on the desktop
// is always.
std::shared_ptr<AudioClip> LateClip(const std::filesystem::path& file, const std::string& assetPath);

}  // namespace pa
