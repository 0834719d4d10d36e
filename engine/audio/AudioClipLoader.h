#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pa {

// Reads sound files into clips: WAV through SDL's reader (PCM of any width, float, ADPCM), Ogg
// Vorbis through stb_vorbis. Neither needs a sound device. Every failure is a ContentError
// naming `assetPath`.
class AudioClipLoader {
public:
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file,
                                           const std::string& assetPath);
    // `extension` as in the file name, with its dot (".wav", ".OGG").
    static std::shared_ptr<AudioClip> Decode(const std::vector<std::uint8_t>& bytes,
                                             const std::string& extension,
                                             const std::string& assetPath);
};

}  // namespace pa
