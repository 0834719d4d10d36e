/*
 * Holds a sound's samples and puts off producing them. A clip starts with its samples in hand,
 * with functions that decode or stream them, or with a function that hands over another clip once
 * it has arrived. samples() turns a deferred clip into a decoded one for good, while OpenReader
 * leaves it deferred as long as its stream opens.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace pa {

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (decode_) {
        // The decoder is moved out before it runs, so one that throws is not tried again and later
        // calls return the empty samples. The streamer goes too, which sends OpenReader to
        // samples_ from then on.
        Decoder decode = std::move(decode_);
        decode_ = nullptr;
        stream_ = nullptr;
        try {
            samples_ = decode();
        } catch (const std::exception& e) {
            // Played from the mixer, far from any log: the sound stays silent and says why.
            std::fprintf(stderr, "error: %s\n", e.what());
            samples_.clear();
        }
    }
    return samples_;
}

std::unique_ptr<SampleReader> AudioClip::OpenReader() const {
    // Opening a stream leaves decode_ set, so the next call opens another reader.
    if (decode_ && stream_) {
        try {
            return stream_();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            // Said once: the clip counts as one that decoded to nothing from now on.
            decode_ = nullptr;
            stream_ = nullptr;
            samples_.clear();
            return nullptr;
        }
    }
    if (samples().empty() || channels <= 0) return nullptr;
    return SampleReader::OverSamples(samples_, channels);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string path, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples_ = std::move(samples);
    // Samples are interleaved: 88200 of them in stereo at 44100 Hz are 44100 frames, so 1 second.
    // With a zero rate or channel count the length stays 0.
    if (sampleRate > 0 && channels > 0)
        clip->length = static_cast<float>(static_cast<double>(clip->samples_.size() / static_cast<size_t>(channels)) /
                                          sampleRate);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string path, float seconds) {
    constexpr int rate = 22050;
    const auto frames = static_cast<size_t>(std::lround(std::max(0.0f, seconds) * rate));
    return FromSamples(std::move(path), rate, 1, std::vector<std::int16_t>(frames, 0));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string path, int sampleRate, int channels, float length,
                                               Decoder decode, Streamer stream) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->length = length;
    clip->decode_ = std::move(decode);
    clip->stream_ = std::move(stream);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Arriving(std::string path, Arrival arrive) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->arrive_ = std::move(arrive);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Arrived() const {
    // A clip that is not arriving has neither member set and answers null here.
    if (arrived_ || !arrive_) return arrived_;
    std::shared_ptr<const AudioClip> got = arrive_();
    if (got && got->sampleRate > 0) arrived_ = got;  // kept; a failure is tried again next time
    return got;
}

}  // namespace pa
