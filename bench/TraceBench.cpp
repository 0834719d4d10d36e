// What keeping a trace costs: whole headless frames of every shipped scene, played by the
// autopilot where there is a hero, once without a trace and once with one (kept in memory),
// side by side in every iteration.
//
//   BM_TracedFrames/NAME   the time is both runs together; the counter on/off is the traced
//                          run's time over the untraced one's
//
// Only the frames are timed, not the world's set-up or the first scene's load.

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ShippedScenes.h"
#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace pa {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Frames = 300;  // five seconds of play

double PlayFrames(ContentLoader& content, const std::string& scene, bool traced) {
    World world(1);
    PlayBackends backends{.layers = content.layers(), .autoplay = true};
    if (traced) backends.trace = std::make_unique<std::ostringstream>();
    InstallPlayServices(world, std::move(backends));
    world.SetSceneSource(content.SceneSource());
    world.LoadSceneNow(scene);
    const auto t0 = Clock::now();
    for (int i = 0; i < Frames; ++i) world.Frame(1.0f / 60.0f);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(world.ObjectCount());
    return std::chrono::duration<double>(t1 - t0).count();
}

void TracedFrames(benchmark::State& state, const std::string& scene) {
    ContentLoader content(PA_SOURCE_ASSETS);
    PlayFrames(content, scene, false);  // fills the loader's cache for both
    double off = 0, on = 0;
    for (auto _ : state) {
        const double plain = PlayFrames(content, scene, false);
        const double traced = PlayFrames(content, scene, true);
        off += plain;
        on += traced;
        state.SetIterationTime(plain + traced);
    }
    state.counters["on/off"] = off > 0 ? on / off : 0;
}

const bool registered = [] {
    for (const std::string& scene : bench::ShippedSceneNames())
        benchmark::RegisterBenchmark(("BM_TracedFrames/" + scene).c_str(), TracedFrames, scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace pa
