// How scene loading grows with the scene: BM_SceneLoadScale loads a scene of 10,000 plain
// objects and one of 100,000, side by side in each iteration, and reports
//   small_ms, large_ms   the mean time of each load
//   ratio                large / small: 10 when loading is linear in the file's size, far more
//                        when it is not (the JSON library's nesting hook once made it 100)
// Parsing, checking and creating the objects are timed; writing the files is not.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace pa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scene of `count` objects, each a name, a position and one child, in a scratch asset folder.
void WriteScene(const fs::path& root, const std::string& name, int count) {
    std::ofstream out(root / "scenes" / (name + ".json"));
    out << "{\"objects\": [";
    for (int i = 0; i < count; ++i)
        out << (i ? ",\n" : "\n") << "{\"name\": \"O" << i << "\", \"position\": [" << i % 100 << ", 0, " << i / 100
            << "], \"children\": [{\"name\": \"C\"}]}";
    out << "\n]}\n";
}

double LoadSeconds(const fs::path& root, const std::string& scene) {
    ContentLoader content(root);
    World world(1);
    InstallPlayServices(world, {.layers = content.layers()});
    world.SetSceneSource(content.SceneSource());
    const auto t0 = Clock::now();
    world.LoadSceneNow(scene);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(world.ObjectCount());
    return std::chrono::duration<double>(t1 - t0).count();
}

void SceneLoadScale(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("pa-scene-scale-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    WriteScene(root, "small", 10000);
    WriteScene(root, "large", 100000);
    double small = 0, large = 0;
    for (auto _ : state) {
        const double s = LoadSeconds(root, "small"), l = LoadSeconds(root, "large");
        small += s;
        large += l;
        state.SetIterationTime(s + l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["small_ms"] = 1000 * small / n;
    state.counters["large_ms"] = 1000 * large / n;
    state.counters["ratio"] = large / small;
    fs::remove_all(root);
}

BENCHMARK(SceneLoadScale)->Name("BM_SceneLoadScale")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pa
