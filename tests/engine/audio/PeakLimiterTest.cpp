/*
 * Feeds synthetic stereo signals through the limiter, which works in place on interleaved 16-bit
 * samples and puts them out late by its look-ahead. The tests check that quiet sound is only
 * delayed, that no output passes the ceiling, and that the gain recovers after a loud stretch.
 * Positions in the output therefore have to be shifted by the delay before they are compared with
 * the input.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/PeakLimiter.h"

namespace pa::test {
namespace {

constexpr int Rate = 44100;

// A stereo sine of `amplitude` (of full scale), `seconds` long.
std::vector<std::int16_t> Sine(float amplitude, float seconds, float hz = 220) {
    std::vector<std::int16_t> s(static_cast<size_t>(seconds * Rate) * 2);
    for (size_t f = 0; f < s.size() / 2; ++f) {
        const double v = amplitude * 32767.0 * std::sin(2 * M_PI * hz * static_cast<double>(f) / Rate);
        s[2 * f] = s[2 * f + 1] = static_cast<std::int16_t>(std::lround(v));
    }
    return s;
}

// The bounds count samples, not frames, and the end is cut to the signal's size. Widening to int
// lets -32768 count as 32768.
int Peak(const std::vector<std::int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(PeakLimiter, PassesWhatIsUnderTheCeilingUnchangedButDelayed) {
    PeakLimiter limiter(Rate, 2);
    const auto in = Sine(0.7f, 0.2f);
    auto out = in;
    limiter.Process(out.data(), out.size() / 2);
    // Frames times two channels. The last stretch of input this long is still held inside the
    // limiter, so the loop below stops short of it.
    const size_t delay = static_cast<size_t>(limiter.lookaheadFrames()) * 2;
    for (size_t i = 0; i + delay < in.size(); ++i) ASSERT_EQ(out[i + delay], in[i]) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, NothingGoesOverTheCeilingWhateverComesIn) {
    const int ceiling = static_cast<int>(std::lround(PeakLimiter::Settings{}.ceiling * 32767));
    struct Case {
        const char* what;
        std::vector<std::int16_t> signal;
    };
    std::vector<std::int16_t> clicks(static_cast<size_t>(Rate) * 2, 0);
    // 997 is odd, so the clicks alternate between the channels: -32768 on the left at sample 0,
    // then 32767 on the right at sample 997.
    for (size_t i = 0; i < clicks.size(); i += 997) clicks[i] = (i / 997) % 2 ? 32767 : -32768;
    const std::vector<Case> cases = {
        {"a full-scale sine", Sine(1.0f, 0.5f)},
        {"a mix already flattened at full scale", std::vector<std::int16_t>(20000, -32768)},
        {"single-sample clicks in silence", clicks},
        {"a low hum under loud highs", Sine(0.95f, 0.5f, 3000)},
    };
    for (const Case& c : cases) {
        PeakLimiter limiter(Rate, 2);
        auto out = c.signal;
        // Odd block sizes, as the device asks: the look-ahead must carry over between them.
        for (size_t at = 0; at < out.size() / 2;) {
            // The last block takes what is left: 22050 frames make 66 blocks of 333 and one of 72.
            const size_t n = std::min<size_t>(333, out.size() / 2 - at);
            limiter.Process(out.data() + at * 2, n);
            at += n;
        }
        EXPECT_LE(Peak(out), ceiling) << c.what;
    }
}

TEST(PeakLimiter, TurnsALoudStretchDownAndComesBackUpAfterIt) {
    PeakLimiter limiter(Rate, 2);
    auto signal = Sine(0.5f, 0.1f);
    const auto loud = Sine(1.0f, 0.1f);
    signal.insert(signal.end(), loud.begin(), loud.end());
    const auto quiet = Sine(0.5f, 1.0f);
    signal.insert(signal.end(), quiet.begin(), quiet.end());
    limiter.Process(signal.data(), signal.size() / 2);

    const size_t frame = 2;
    // 0.1 s is 4410 frames, so the loud part covers input samples 8820 to 17640 and comes out
    // later by the delay.
    const size_t loudStart = static_cast<size_t>(0.1 * Rate) * frame;
    const size_t loudEnd = static_cast<size_t>(0.2 * Rate) * frame;
    const size_t delay = static_cast<size_t>(limiter.lookaheadFrames()) * frame;
    // The loud part comes out at the ceiling, not squashed far below it.
    EXPECT_GE(Peak(signal, loudStart + delay, loudEnd + delay), 0.85 * 32767);
    // A second after it the quiet part is back at its own level.
    EXPECT_NEAR(Peak(signal, signal.size() - static_cast<size_t>(0.2 * Rate) * frame), 0.5 * 32767, 200);
    // The gain creeps back towards 1, so it is compared with a tolerance, unlike in the test that
    // never needs limiting.
    EXPECT_NEAR(limiter.gain(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace pa::test
