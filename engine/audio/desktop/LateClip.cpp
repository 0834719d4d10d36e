#include "engine/audio/LateClip.h"

namespace pa {

// Every file the desktop game reads is in its asset folder already.
std::shared_ptr<AudioClip> LateClip(const std::filesystem::path&, const std::string&) { return nullptr; }

}  // namespace pa
