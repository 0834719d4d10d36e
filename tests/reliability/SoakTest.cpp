#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoakRun.h"

namespace pa::test {
namespace {

// AddressSanitizer takes over the allocator: it keeps freed memory in quarantine (the resident
// size climbs for hundreds of MiB) and the allocator's statistics read zero. Under it only the
// counts are judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsOurs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsOurs = false;
#else
constexpr bool MemoryIsOurs = true;
#endif
#else
constexpr bool MemoryIsOurs = true;
#endif

constexpr double WarmUpSeconds = 120;
constexpr double WindowSeconds = 60;
constexpr double SampleEvery = 0.5;
// The CI length; scripts/soak asks for an hour. Under the sanitizer, where frames cost about
// four times as much and memory is not judged, the shortest run with four settled minutes.
constexpr double DefaultSeconds = MemoryIsOurs ? 600 : WarmUpSeconds + 4 * WindowSeconds;

// How long to run: PA_SOAK_SECONDS when scripts/soak sets it, else the CI length.
double SoakSeconds() {
    const char* given = std::getenv("PA_SOAK_SECONDS");
    if (!given || !*given) return DefaultSeconds;
    char* end = nullptr;
    const double seconds = std::strtod(given, &end);
    if (*end != '\0' || seconds < WarmUpSeconds + 4 * WindowSeconds) {
        ADD_FAILURE() << "PA_SOAK_SECONDS=" << given << " is not a number of seconds of at least "
                      << WarmUpSeconds + 4 * WindowSeconds;
        return DefaultSeconds;
    }
    return seconds;
}

struct Figure {
    const char* name;
    std::function<double(const SoakSample&)> value;
    double relative;  // headroom as a share of the earlier peak
    double slack;     // and on top of it
    bool memory = false;
};

// The soak scene keeps five spawners busy for as long as it runs: grunts fight a hero who
// cannot die, drown in a moat, drop off the island's edge, and break crates and barrels that
// keep being put back. Everything it makes it also removes, so once the first fights are
// under way nothing it holds may grow any more.
TEST(Soak, CountsAndMemoryStayFlatWhileTheSceneKeepsKilling) {
    const double seconds = SoakSeconds();
    SoakRun run("soak", 1);
    run.Run(seconds, SampleEvery, WindowSeconds);
    std::printf("%s", run.Table().c_str());

    EXPECT_TRUE(run.problems().empty()) << run.problems().size() << " warnings or errors, the first: "
                                        << (run.problems().empty() ? "" : run.problems().front());

    std::vector<SoakWindow> settled;
    for (const SoakWindow& w : run.windows())
        if (w.start >= WarmUpSeconds - 1e-6) settled.push_back(w);
    ASSERT_GE(settled.size(), 4u);

    // A flat line proves nothing if the scene has gone quiet: every window must see every kind
    // of death and prop breaking.
    for (const SoakWindow& w : settled) {
        const SoakEvents& e = w.events;
        EXPECT_TRUE(e.deaths > 0 && e.waterKills > 0 && e.edgeRemovals > 0 && e.propsBroken > 0)
            << "the window from minute " << std::lround(w.start / 60) << " saw " << e.deaths << " deaths, "
            << e.waterKills << " drownings, " << e.edgeRemovals << " falls and " << e.propsBroken
            << " props broken";
    }

    // The peaks of the later half against those of the earlier half. The scene's own ebb and
    // flow (how many grunts are alive, how many corpses are fading) is what the headroom is for;
    // a leak of even one object, call or listener per death outgrows it within minutes.
    const size_t half = settled.size() / 2;
    auto peakOf = [&](const Figure& f, size_t from, size_t to) {
        double peak = 0;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, f.value(settled[i].peak));
        return peak;
    };
    const std::vector<Figure> figures = {
        {"objects", [](const SoakSample& s) { return double(s.objects); }, 0.1, 5},
        {"scheduled calls", [](const SoakSample& s) { return double(s.scheduled); }, 0.1, 5},
        {"damage receptors", [](const SoakSample& s) { return double(s.receptors); }, 0.1, 2},
        {"event listener slots", [](const SoakSample& s) { return double(s.listenerSlots); }, 0.1, 2},
        {"physics bodies", [](const SoakSample& s) { return double(s.bodies); }, 0.1, 3},
        {"physics colliders", [](const SoakSample& s) { return double(s.colliders); }, 0.1, 4},
        // Memory is judged in absolute terms. The heap in use is exact and settles within a
        // few tens of KiB once the first fights have sized every container; the resident size
        // moves in pages and keeps what the allocator does not hand back, hence its wider slack.
        {"heap KiB in use", [](const SoakSample& s) { return double(s.heapKb); }, 0, 256, true},
        {"resident KiB", [](const SoakSample& s) { return double(s.residentKb); }, 0, 2048, true},
    };
    if (!MemoryIsOurs) std::printf("memory not judged: the sanitizer owns the allocator\n");
    for (const Figure& f : figures) {
        if (f.memory && !MemoryIsOurs) continue;
        const double early = peakOf(f, 0, half);
        const double late = peakOf(f, half, settled.size());
        EXPECT_LE(late, early * (1 + f.relative) + f.slack)
            << f.name << " grew from a peak of " << early << " to " << late << "\n" << run.Table();
    }
}

}  // namespace
}  // namespace pa::test
