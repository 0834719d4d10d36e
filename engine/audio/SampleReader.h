#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pa {

// A clip's interleaved 16-bit frames, read in order a piece at a time: how music is played,
// so that a track is never decoded or converted whole.
class SampleReader {
public:
    virtual ~SampleReader() = default;
    // Up to `frames` frames into `out` (room for frames x channels samples); 0 at the end.
    virtual int Read(std::int16_t* out, int frames) = 0;
    // Back to the first frame, for a loop.
    virtual void Rewind() = 0;
    virtual int channels() const = 0;

    // Over samples that stay alive and unchanged while the reader is used.
    static std::unique_ptr<SampleReader> OverSamples(const std::vector<std::int16_t>& samples, int channels);
    // Decodes an Ogg Vorbis file's bytes as it goes. Throws std::runtime_error when the bytes
    // are not a readable Ogg Vorbis stream.
    static std::unique_ptr<SampleReader> OverOgg(std::vector<std::uint8_t> bytes);
};

}  // namespace pa
