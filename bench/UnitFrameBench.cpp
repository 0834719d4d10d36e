// What a frame costs with N units fighting, split into AI, physics and the rest (how, in
// UnitBattle.h).
//
//   BM_UnitFrame/N/1   N grunts (from the shipped template) on open ground, half of them on
//                      the player's side, all fighting, each steered by its HeroAI
//   BM_UnitFrame/N/0   the same units with the AI switched off from the start: they stand
//
// `steps` is the number of fixed steps per frame (0.02 s steps at 60 frames a second: 5 in 6
// frames). Counters are milliseconds per frame and shares of the frame.

#include <benchmark/benchmark.h>

#include "UnitBattle.h"

namespace pa {
namespace {

using battle::Clock;
using battle::Milliseconds;

void BM_UnitFrame(benchmark::State& state) {
    Battle battle(PA_SOURCE_ASSETS, static_cast<int>(state.range(0)), state.range(1) != 0);
    Clock::duration total{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        battle.Frame();
        total += Clock::now() - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    const double frame = Milliseconds(total) / frames;
    const double ai = Milliseconds(battle.times.ai) / frames;
    const double physics = Milliseconds(battle.times.physics) / frames;
    const double rest = frame - ai - physics;
    state.counters["frame_ms"] = frame;
    state.counters["ai_ms"] = ai;
    state.counters["physics_ms"] = physics;
    state.counters["rest_ms"] = rest;
    state.counters["ai_share"] = ai / frame;
    state.counters["physics_share"] = physics / frame;
    state.counters["rest_share"] = rest / frame;
    state.counters["steps"] = static_cast<double>(battle.times.steps) / frames;
}

BENCHMARK(BM_UnitFrame)
    ->ArgNames({"units", "ai"})
    ->ArgsProduct({{50, 200, 800, 1600}, {1, 0}})
    ->Iterations(battle::MeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pa
