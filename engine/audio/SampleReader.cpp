/*
 * Implements two ways of giving out interleaved frames in pieces: copying from a sample vector the
 * caller owns, and decoding Ogg Vorbis bytes that the reader holds itself. The factory functions
 * at the end each build one and hand it out as a SampleReader, so callers don't see the concrete
 * types. Both keep their own place in the clip, which Read moves forward and Rewind puts back to
 * the start.
 */
#include "engine/audio/SampleReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace pa {

namespace {

class VectorReader : public SampleReader {
public:
    VectorReader(const std::vector<std::int16_t>& samples, int channels)
        : samples_(samples), channels_(std::max(1, channels)) {}

    int Read(std::int16_t* out, int frames) override {
        const size_t frameCount = samples_.size() / static_cast<size_t>(channels_);
        // A negative request counts as 0, and near the end only what is left is copied: with 1000
        // frames, position 900 and a request for 256, n is 100 and the next call gives 0.
        const size_t n = std::min(static_cast<size_t>(std::max(0, frames)), frameCount - position_);
        std::memcpy(out, samples_.data() + position_ * static_cast<size_t>(channels_),
                    n * static_cast<size_t>(channels_) * sizeof(std::int16_t));
        position_ += n;
        return static_cast<int>(n);
    }
    void Rewind() override { position_ = 0; }
    int channels() const override { return channels_; }

private:
    const std::vector<std::int16_t>& samples_;
    int channels_;
    size_t position_ = 0;
};

class OggReader : public SampleReader {
public:
    explicit OggReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
        if (bytes_.empty() || bytes_.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
            throw std::runtime_error("not a readable Ogg Vorbis file");
        int error = 0;
        vorbis_ = stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &error, nullptr);
        if (!vorbis_) throw std::runtime_error("not a readable Ogg Vorbis file");
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
        channels_ = info.channels;
        if (channels_ <= 0 || info.sample_rate == 0) {
            // A constructor that throws gets no destructor call, so the handle is closed here by
            // hand.
            stb_vorbis_close(vorbis_);
            throw std::runtime_error("not a readable Ogg Vorbis file");
        }
    }
    ~OggReader() override { stb_vorbis_close(vorbis_); }
    // A copy would close the same handle a second time.
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    int Read(std::int16_t* out, int frames) override {
        if (frames <= 0) return 0;
        // stb_vorbis takes the room in samples, not frames, but returns frames per channel.
        return stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out, frames * channels_);
    }
    void Rewind() override { stb_vorbis_seek_start(vorbis_); }
    int channels() const override { return channels_; }

private:
    std::vector<std::uint8_t> bytes_;  // stb_vorbis reads from them as it decodes
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 0;
};

}  // namespace

std::unique_ptr<SampleReader> SampleReader::OverSamples(const std::vector<std::int16_t>& samples, int channels) {
    return std::make_unique<VectorReader>(samples, channels);
}

std::unique_ptr<SampleReader> SampleReader::OverOgg(std::vector<std::uint8_t> bytes) {
    return std::make_unique<OggReader>(std::move(bytes));
}

}  // namespace pa
