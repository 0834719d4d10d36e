#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace pa {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string path, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    if (sampleRate > 0 && channels > 0)
        clip->length = static_cast<float>(static_cast<double>(clip->samples.size() / static_cast<size_t>(channels)) /
                                          sampleRate);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string path, float seconds) {
    constexpr int rate = 22050;
    const auto frames = static_cast<size_t>(std::lround(std::max(0.0f, seconds) * rate));
    return FromSamples(std::move(path), rate, 1, std::vector<std::int16_t>(frames, 0));
}

}  // namespace pa
