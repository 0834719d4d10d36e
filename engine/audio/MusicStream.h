#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pa {

// One music track on its way to the device: read from the clip a piece at a time and converted
// to the device's format as the device asks for it, on the audio thread. A 40 s track at
// 22 kHz mono would otherwise be resampled whole on the main thread when it starts, and kept
// four times over at 44 kHz stereo.
class MusicStream {
public:
    // `rate` is the rate the clip's frames are taken at (its own, times the pitch). Null when
    // the clip has nothing to read or SDL cannot convert between the formats.
    static std::unique_ptr<MusicStream> Open(std::shared_ptr<const AudioClip> clip, int rate, bool loop,
                                             SDL_AudioFormat deviceFormat, int deviceChannels, int deviceRate);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Writes up to `bytes` of the device's format into `out` and returns how many it wrote;
    // fewer only once a track that does not loop has ended.
    int Fill(std::uint8_t* out, int bytes);
    // A track that does not loop has played to its end.
    bool finished() const { return finished_.load(std::memory_order_acquire); }

private:
    MusicStream() = default;

    std::shared_ptr<const AudioClip> clip_;  // the reader reads from it
    std::unique_ptr<SampleReader> reader_;
    SDL_AudioStream* stream_ = nullptr;
    std::vector<std::int16_t> piece_;
    bool loop_ = false;
    int tailFrames_ = 0;  // silence put behind a track that ends
    bool drained_ = false;  // everything read has been put into the converter
    std::atomic<bool> finished_{false};
};

}  // namespace pa
