#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pa::tools {

// Loudness figures of a stretch of 16-bit PCM, in dBFS (full scale = 0).
struct MixStretch {
    double peakDb = -120;
    double rmsDb = -120;
    long clipped = 0;  // samples at full scale, either sign
};

struct MixReport {
    std::vector<MixStretch> seconds;  // one per whole second, in order
    MixStretch whole;
    int secondsAtFullScale = 0;
    long mostClippedInASecond = 0;
    double loudestSecondRmsDb = -120;
};

MixStretch MeasureStretch(const std::int16_t* samples, std::size_t count);
// `samples` interleaved, `framesPerSecond` x `channels` to a second.
MixReport MeasureMix(const std::vector<std::int16_t>& samples, int framesPerSecond, int channels);

// Reads a raw little-endian 16-bit file, as SDL's disk audio driver writes it.
std::vector<std::int16_t> ReadRawPcm(const std::string& path);

}  // namespace pa::tools
