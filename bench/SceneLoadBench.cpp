// How long each shipped scene (every assets/scenes/*.json) takes to load into a world set up
// as a headless run sets it up.
//
//   BM_SceneLoadCold/NAME   a new content loader each time: the scene file, every template,
//                           clip, texture and controller it uses are read and checked, then
//                           the objects are created and started up (OnCreate)
//   BM_SceneLoadWarm/NAME   one loader kept across loads, as when the game moves to another
//                           scene: assets come from its cache, the scene file is read again
//
// Only the load is timed (the loader's construction for a cold load, then LoadSceneNow);
// making and tearing down the world around it is not.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ShippedScenes.h"
#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace pa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::unique_ptr<World> HeadlessWorld(ContentLoader& content) {
    auto world = std::make_unique<World>(1);
    World& w = *world;
    InstallPlayServices(w, {.layers = content.layers()});
    w.SetSceneSource(content.SceneSource());
    return world;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void LoadCold(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto content = std::make_unique<ContentLoader>(PA_SOURCE_ASSETS);
        auto world = HeadlessWorld(*content);
        world->LoadSceneNow(scene);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(world->ObjectCount());
        state.SetIterationTime(Seconds(t1 - t0));
    }
}

void LoadWarm(benchmark::State& state, const std::string& scene) {
    ContentLoader content(PA_SOURCE_ASSETS);
    HeadlessWorld(content)->LoadSceneNow(scene);  // fills the cache
    for (auto _ : state) {
        auto world = HeadlessWorld(content);
        const auto t0 = Clock::now();
        world->LoadSceneNow(scene);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(world->ObjectCount());
        state.SetIterationTime(Seconds(t1 - t0));
    }
}

// Registered before main runs, one pair per scene file present when the program starts.
const bool registered = [] {
    for (const std::string& scene : bench::ShippedSceneNames()) {
        benchmark::RegisterBenchmark(("BM_SceneLoadCold/" + scene).c_str(), LoadCold, scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneLoadWarm/" + scene).c_str(), LoadWarm, scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace pa
