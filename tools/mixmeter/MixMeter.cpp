/*
 * Measures the peak, RMS and full-scale samples of 16-bit sound, for each whole second and for the
 * whole recording. ReadRawPcm turns a file into samples, and MeasureMix cuts them into seconds and
 * has MeasureStretch measure each.
 */
#include "tools/mixmeter/MixMeter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pa::tools {

namespace {

// Half of full scale gives about -6.0 dB; silence has no logarithm and gets the floor of -120.
double Db(double ratio) { return ratio > 0 ? std::max(-120.0, 20.0 * std::log10(ratio)) : -120.0; }

}  // namespace

MixStretch MeasureStretch(const std::int16_t* samples, std::size_t count) {
    MixStretch s;
    if (count == 0) return s;
    int peak = 0;
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        const int v = samples[i];
        peak = std::max(peak, std::abs(v));
        energy += static_cast<double>(v) * v;
        if (v >= 32767 || v <= -32768) ++s.clipped;
    }
    s.peakDb = Db(peak / 32768.0);
    s.rmsDb = Db(std::sqrt(energy / static_cast<double>(count)) / 32768.0);
    return s;
}

MixReport MeasureMix(const std::vector<std::int16_t>& samples, int framesPerSecond, int channels) {
    MixReport r;
    // At least 1, so the loop below always moves on; 44100 frames of 2 channels make 88200
    // samples.
    const std::size_t second = static_cast<std::size_t>(std::max(1, framesPerSecond) * std::max(1, channels));
    // A last part shorter than a second gets no row but still counts in `whole`.
    for (std::size_t at = 0; at + second <= samples.size(); at += second) {
        MixStretch s = MeasureStretch(samples.data() + at, second);
        // A sample at 32767 or -32768 is where the mix ran out of room.
        if (s.clipped > 0) ++r.secondsAtFullScale;
        r.mostClippedInASecond = std::max(r.mostClippedInASecond, s.clipped);
        r.loudestSecondRmsDb = std::max(r.loudestSecondRmsDb, s.rmsDb);
        r.seconds.push_back(s);
    }
    r.whole = MeasureStretch(samples.data(), samples.size());
    return r;
}

std::vector<std::int16_t> ReadRawPcm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd last byte is dropped.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

}  // namespace pa::tools
