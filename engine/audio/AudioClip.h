#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace pa {

// A sound loaded from the asset folder (WAV or OGG) as 16-bit samples. The decoded form does not
// depend on any sound device, so clips load the same headless.
//
// A clip read from a file knows its length, rate and channels from the file's header and
// decodes its samples the first time they are asked for: a level scene names the music of
// every level, and only the track that plays is ever decoded (headless, none is).
class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;

    // Interleaved samples, decoded now if they were not yet. Empty when decoding failed; the
    // failure is reported once, on the standard error stream, naming the file.
    const std::vector<std::int16_t>& samples() const;
    bool IsDecoded() const { return !decode_; }

    // A clip made in code (tests, generated sounds); `length` follows from the samples.
    static std::shared_ptr<AudioClip> FromSamples(std::string path, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    // `seconds` of mono silence at 22050 Hz: a stand-in clip for tests of code that plays sounds.
    static std::shared_ptr<AudioClip> Silence(std::string path, float seconds);

    // A clip whose samples `decode` makes when they are first asked for; it may throw a
    // ContentError.
    using Decoder = std::function<std::vector<std::int16_t>()>;
    static std::shared_ptr<AudioClip> Deferred(std::string path, int sampleRate, int channels, float length,
                                               Decoder decode);

private:
    mutable std::vector<std::int16_t> samples_;
    mutable Decoder decode_;
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace pa
