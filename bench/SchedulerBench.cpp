// Delayed and repeating calls: scheduling, cancelling by name and processing many of them.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace pa {
namespace {

class Ticker : public Component {
public:
    long long ticks = 0;
    void Tick() { ++ticks; }
    void Tock() { ++ticks; }
    static void Describe(TypeBuilder<Ticker>& t) {
        t.Operation("Tick", &Ticker::Tick);
        t.Operation("Tock", &Ticker::Tock);
    }
};

constexpr int Owners = 100;

std::vector<Ticker*> MakeTickers(World& world) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < Owners; ++i)
        tickers.push_back(world.CreateObject("ticker").AddComponent<Ticker>());
    return tickers;
}

// Delays spread over a few seconds, in an order that is not already sorted.
float DelayOf(int i) { return static_cast<float>((i * 7919) % 5000) * 0.001f; }

// `calls` delayed calls over the owners, alternating two names, spread over five seconds.
void ScheduleSpread(Scheduler& scheduler, const std::vector<Ticker*>& tickers, int calls) {
    for (int i = 0; i < calls; ++i)
        scheduler.CallLater(*tickers[i % Owners], i % 2 ? "Tick" : "Tock", 0, DelayOf(i));
}

void SchedulerCallLater(benchmark::State& state) {
    World world;
    auto tickers = MakeTickers(world);
    Scheduler& scheduler = world.scheduler();
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ScheduleSpread(scheduler, tickers, calls);
        scheduler.Clear();
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(SchedulerCallLater)->Arg(1000)->Arg(10000);

// The same scheduling, then every call cancelled by name, one owner and name at a time.
void SchedulerCallLaterThenCancel(benchmark::State& state) {
    World world;
    auto tickers = MakeTickers(world);
    Scheduler& scheduler = world.scheduler();
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ScheduleSpread(scheduler, tickers, calls);
        for (Ticker* t : tickers) {
            scheduler.Cancel(*t, "Tick");
            scheduler.Cancel(*t, "Tock");
        }
        if (scheduler.PendingCount() != 0) state.SkipWithError("calls left after cancelling");
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(SchedulerCallLaterThenCancel)->Arg(1000)->Arg(10000);

// The same scheduling, then one processing that runs every call.
void SchedulerCallLaterThenProcess(benchmark::State& state) {
    World world;
    auto tickers = MakeTickers(world);
    Scheduler& scheduler = world.scheduler();
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ScheduleSpread(scheduler, tickers, calls);
        scheduler.Process(10.0);
    }
    state.SetItemsProcessed(state.iterations() * calls);
    benchmark::DoNotOptimize(tickers[0]->ticks);
}
BENCHMARK(SchedulerCallLaterThenProcess)->Arg(1000)->Arg(10000);

// Steady state: many repeating calls all due every frame, each run and re-armed.
void SchedulerProcessRepeating(benchmark::State& state) {
    World world;
    auto tickers = MakeTickers(world);
    Scheduler& scheduler = world.scheduler();
    const int calls = static_cast<int>(state.range(0));
    const float interval = 1.0f / 60.0f;
    for (int i = 0; i < calls; ++i)
        scheduler.CallRepeating(*tickers[i % Owners], "Tick", 0, interval, interval);
    double now = 0;
    for (auto _ : state) {
        now += interval;
        scheduler.Process(now);
    }
    state.SetItemsProcessed(state.iterations() * calls);
    benchmark::DoNotOptimize(tickers[0]->ticks);
}
BENCHMARK(SchedulerProcessRepeating)->Arg(1000)->Arg(10000);

// A frame's processing when nothing is due: what a busy queue costs while it waits.
void SchedulerProcessNothingDue(benchmark::State& state) {
    World world;
    auto tickers = MakeTickers(world);
    Scheduler& scheduler = world.scheduler();
    const int calls = static_cast<int>(state.range(0));
    for (int i = 0; i < calls; ++i) scheduler.CallLater(*tickers[i % Owners], "Tick", 0, 1000 + DelayOf(i));
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        scheduler.Process(now);
    }
}
BENCHMARK(SchedulerProcessNothingDue)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace pa
