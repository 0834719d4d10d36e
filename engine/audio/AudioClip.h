#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace pa {

// A sound loaded from the asset folder (WAV or OGG), decoded once into 16-bit samples. The
// decoded form does not depend on any sound device, so clips load the same headless.
class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // A clip made in code (tests, generated sounds); `length` follows from the samples.
    static std::shared_ptr<AudioClip> FromSamples(std::string path, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    // `seconds` of mono silence at 22050 Hz: a stand-in clip for tests of code that plays sounds.
    static std::shared_ptr<AudioClip> Silence(std::string path, float seconds);
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace pa
