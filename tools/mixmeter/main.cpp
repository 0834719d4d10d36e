// pa_mixmeter: loudness of a recorded mix, and the save that starts a level for recording it
// (scripts/screenshots uses the same to show progress).
//   pa_mixmeter FILE.raw [--skip S]     per-second peak, clipped samples and RMS of 16-bit
//                                       stereo 44.1 kHz (SDL's disk driver), then the totals
//   pa_mixmeter --start DATA_DIR KEY N  writes KEY = N into the save in DATA_DIR, so that a
//                                       level scene starts on level N
// scripts/measure-mix runs both; docs/audio.md has the figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "tools/mixmeter/MixMeter.h"

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;

int Usage() {
    std::fprintf(stderr, "usage: pa_mixmeter FILE.raw [--skip SECONDS]\n       pa_mixmeter --start DATA_DIR KEY N\n");
    return 2;
}

int Measure(const std::string& file, double skip) {
    auto samples = pa::tools::ReadRawPcm(file);
    const auto drop = static_cast<std::size_t>(skip * Rate) * Channels;
    samples.erase(samples.begin(), samples.begin() + static_cast<long>(std::min(drop, samples.size())));
    const pa::tools::MixReport r = pa::tools::MeasureMix(samples, Rate, Channels);
    std::printf("second  peak dBFS  clipped  RMS dBFS\n");
    for (std::size_t i = 0; i < r.seconds.size(); ++i)
        std::printf("%6zu  %9.1f  %7ld  %8.1f\n", i, r.seconds[i].peakDb, r.seconds[i].clipped, r.seconds[i].rmsDb);
    std::printf("whole: peak %.1f dBFS, RMS %.1f dBFS, loudest second %.1f dBFS RMS, %d of %zu seconds at full "
                "scale, at most %ld clipped samples in a second\n",
                r.whole.peakDb, r.whole.rmsDb, r.loudestSecondRmsDb, r.secondsAtFullScale, r.seconds.size(),
                r.mostClippedInASecond);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "--start") {
            pa::Log log;
            pa::IntStore::Open(argv[2], log)->SetInt(argv[3], std::atoi(argv[4]));
            return 0;
        }
        if (argc == 2) return Measure(argv[1], 0);
        if (argc == 4 && std::string(argv[2]) == "--skip") return Measure(argv[1], std::atof(argv[3]));
        return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pa_mixmeter: %s\n", e.what());
        return 1;
    }
}
