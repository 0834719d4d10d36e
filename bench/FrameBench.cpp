// One full World frame over many components with a trivial update.

#include <benchmark/benchmark.h>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace pa {
namespace {

class Counter : public Component {
public:
    long long updates = 0;
    void OnUpdate() override { ++updates; }
};

// One component on each of `range(0)` objects.
void WorldFrameOneComponentPerObject(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    Counter* first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* c = world.CreateObject("counter").AddComponent<Counter>();
        if (!first) first = c;
    }
    world.Frame(1.0f / 60.0f);  // start-up happens in the first frame; measure the steady state
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    if (first->updates != state.iterations() + 1) state.SkipWithError("an update was skipped");
}
BENCHMARK(WorldFrameOneComponentPerObject)->Arg(1000)->Arg(10000);

// The same number of components, ten to an object.
void WorldFrameTenComponentsPerObject(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        SceneObject& o = world.CreateObject("holder");
        for (int k = 0; k < 10; ++k) o.AddComponent<Counter>();
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldFrameTenComponentsPerObject)->Arg(10000);

// 10,000 components under a hierarchy five levels deep: the active check walks the parents.
void WorldFrameDeepHierarchy(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    SceneObject* last = nullptr;
    for (int i = 0; i < count; ++i) {
        last = &world.CreateObject("node", i % 5 == 0 ? nullptr : last);
        last->AddComponent<Counter>();
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldFrameDeepHierarchy)->Arg(10000);

}  // namespace
}  // namespace pa
