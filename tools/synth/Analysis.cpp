/*
 * Measures a wave's level, its loudest moment, what is left of that without the bass, the step at
 * its seam and the centre of its spectrum. Measure runs the steps in turn; LoudestWindow serves
 * both the plain and the filtered wave, and Fft the spectrum.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "Biquad.h"

namespace synth {

namespace {

double Db(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -120.0; }

// In-place radix-2 FFT; `x.size()` is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    // Puts the values in bit-reversed order, with `j` as the reverse of `i`: for n = 8, 1 swaps
    // with 4 and 3 with 6. Testing i < j swaps each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                // Both values are read before either is overwritten, as the transform works in
                // place.
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
}

// RMS of the loudest `seconds` of `wave`.
double LoudestWindow(const Wave& wave, double seconds) {
    const std::size_t n = wave.size();
    // Needs a wave that is not empty, which Measure ensures. At 44100 Hz, 0.05 seconds are 2205
    // samples; a shorter wave is taken whole.
    const std::size_t window = std::clamp<std::size_t>(static_cast<std::size_t>(seconds * wave.rate()), 1, n);
    double energy = 0, loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        energy += static_cast<double>(wave[i]) * wave[i];
        // Keeps a running sum by dropping the sample that just left the window, so the cost does
        // not grow with the window's length.
        if (i >= window) energy -= static_cast<double>(wave[i - window]) * wave[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, energy / static_cast<double>(window));
    }
    return std::sqrt(std::max(0.0, loudest));
}

}  // namespace

Measurement Measure(const Wave& wave) {
    Measurement m;
    const std::size_t n = wave.size();
    m.seconds = wave.seconds();
    if (n == 0) return m;
    m.peakDb = Db(wave.Peak());
    m.rmsDb = Db(wave.Rms());
    // The jump from the last sample back to the first when the wave is looped.
    m.seamStep = std::fabs(wave[n - 1] - wave[0]);

    m.loudestDb = Db(LoudestWindow(wave, 0.05));
    Wave small = wave;
    Biquad speaker(Biquad::Kind::HighPass, wave.rate(), 200, 0.7);
    Biquad steeper(Biquad::Kind::HighPass, wave.rate(), 200, 0.7);
    // Two high-pass filters in a row cut the sound below 200 Hz more steeply than one.
    for (std::size_t i = 0; i < n; ++i) small[i] = steeper.Process(speaker.Process(wave[i]));
    m.phoneDb = Db(LoudestWindow(small, 0.05));

    // Hann-windowed frames, half overlapping; every frame's spectrum weighted by its energy.
    constexpr std::size_t Frame = 1024;
    std::vector<std::complex<double>> bins(Frame);
    double weighted = 0, total = 0;
    for (std::size_t start = 0; start < n; start += Frame / 2) {
        for (std::size_t k = 0; k < Frame; ++k) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / Frame);
            // Frames reaching past the end are filled with zeros, so the tail still counts.
            bins[k] = start + k < n ? wave[start + k] * hann : 0.0;
        }
        Fft(bins);
        // Bin 0 is the constant offset, and for real input the upper half mirrors the lower.
        for (std::size_t k = 1; k < Frame / 2; ++k) {
            const double power = std::norm(bins[k]);
            // Bin k lies at k * rate / 1024, so at 44100 Hz bin 10 is about 431 Hz.
            weighted += power * static_cast<double>(k) * wave.rate() / Frame;
            total += power;
        }
    }
    m.centroidHz = total > 0 ? weighted / total : 0;
    return m;
}

}  // namespace synth
