#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace pa {

// A sound loaded from the asset folder (WAV or OGG). Its samples are decoded once.
class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    void* backendData = nullptr;        // the mixer's chunk, when a device is open
    ~AudioClip() override;
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace pa
