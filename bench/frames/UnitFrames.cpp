// The fighting-unit frames of the benchmark program without the benchmark library, so that the
// same code runs natively and as WebAssembly (in Node) and the two can be compared side by
// side: the game's own work, with no renderer in it.
//
//   unit-frames [--assets DIR] [--frames N] [--rounds R] UNITS...     default: 200 800
//
// Each round measures every army once, in turn, so that a change in the machine's load falls
// on all of them alike. One JSON line per army and round: milliseconds per frame, split into
// AI, physics and the rest as in UnitBattle.h.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../UnitBattle.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: unit-frames [--assets DIR] [--frames N] [--rounds R] UNITS...\n");
    return 2;
}

bool ReadCount(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pa;
    std::string assets = PA_SOURCE_ASSETS;
    int frames = battle::MeasuredFrames, rounds = 1;
    std::vector<int> armies;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ReadCount(argv[++i], frames)) return Usage();
        } else if (arg == "--rounds" && i + 1 < argc) {
            if (!ReadCount(argv[++i], rounds)) return Usage();
        } else {
            int units = 0;
            if (!ReadCount(argv[i], units)) return Usage();
            armies.push_back(units);
        }
    }
    if (armies.empty()) armies = {200, 800};

    try {
        for (int round = 0; round < rounds; ++round)
            for (int units : armies) {
                Battle b(assets, units, true);
                battle::Clock::duration total{};
                for (int f = 0; f < frames; ++f) {
                    const auto t0 = battle::Clock::now();
                    b.Frame();
                    total += battle::Clock::now() - t0;
                }
                const double n = frames;
                const double frame = battle::Milliseconds(total) / n;
                const double ai = battle::Milliseconds(b.times.ai) / n;
                const double physics = battle::Milliseconds(b.times.physics) / n;
                std::printf("{\"units\":%d,\"round\":%d,\"frames\":%d,\"frameMs\":%.4f,\"aiMs\":%.4f,"
                            "\"physicsMs\":%.4f,\"restMs\":%.4f,\"objects\":%zu}\n",
                            units, round, frames, frame, ai, physics, frame - ai - physics,
                            b.world().ObjectCount());
                std::fflush(stdout);
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unit-frames: %s\n", e.what());
        return 1;
    }
    return 0;
}
