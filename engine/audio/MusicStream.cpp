#include "engine/audio/MusicStream.h"

#include <algorithm>

namespace pa {

namespace {
// Frames read from the clip at a time: a few milliseconds, well under a device buffer.
constexpr int PieceFrames = 1024;
}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::shared_ptr<const AudioClip> clip, int rate, bool loop,
                                               SDL_AudioFormat deviceFormat, int deviceChannels, int deviceRate) {
    if (!clip || rate <= 0 || deviceChannels <= 0 || deviceRate <= 0) return nullptr;
    std::unique_ptr<SampleReader> reader = clip->OpenReader();
    if (!reader || reader->channels() <= 0) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(reader->channels()), rate, deviceFormat,
                           static_cast<Uint8>(deviceChannels), deviceRate);
    if (!stream) return nullptr;
    std::unique_ptr<MusicStream> music(new MusicStream());
    music->piece_.resize(static_cast<size_t>(PieceFrames) * static_cast<size_t>(reader->channels()));
    music->clip_ = std::move(clip);
    music->reader_ = std::move(reader);
    music->stream_ = stream;
    music->loop_ = loop;
    // The converter's block is 4096 bytes of output; this many frames in make more than that.
    const int deviceFrameBytes = deviceChannels * SDL_AUDIO_BITSIZE(deviceFormat) / 8;
    music->tailFrames_ =
        static_cast<int>(static_cast<long long>(4096 / std::max(1, deviceFrameBytes)) * rate / deviceRate) + 64;
    return music;
}

MusicStream::~MusicStream() {
    if (stream_) SDL_FreeAudioStream(stream_);
}

int MusicStream::Fill(std::uint8_t* out, int bytes) {
    const auto sampleBytes = static_cast<int>(sizeof(std::int16_t)) * reader_->channels();
    bool readSinceRewind = true;
    while (!drained_ && SDL_AudioStreamAvailable(stream_) < bytes) {
        const int frames = reader_->Read(piece_.data(), PieceFrames);
        if (frames > 0) {
            readSinceRewind = true;
            if (SDL_AudioStreamPut(stream_, piece_.data(), frames * sampleBytes) < 0) drained_ = true;
        } else if (loop_ && readSinceRewind) {
            // The converter keeps its state across the seam, so a loop plays without a click.
            reader_->Rewind();
            readSinceRewind = false;
        } else {
            // The end, or a loop with nothing in it. SDL's converter keeps back up to a
            // block of its output even when flushed; silence behind the track pushes it out.
            std::fill(piece_.begin(), piece_.end(), std::int16_t{0});
            for (int left = tailFrames_; left > 0; left -= PieceFrames)
                SDL_AudioStreamPut(stream_, piece_.data(), std::min(left, PieceFrames) * sampleBytes);
            SDL_AudioStreamFlush(stream_);
            drained_ = true;
        }
    }
    const int got = SDL_AudioStreamGet(stream_, out, bytes);
    if (drained_ && SDL_AudioStreamAvailable(stream_) == 0) finished_.store(true, std::memory_order_release);
    return got > 0 ? got : 0;
}

}  // namespace pa
