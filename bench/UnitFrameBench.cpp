// What a frame costs with N units fighting, split into AI, physics and the rest.
//
//   BM_UnitFrame/N/1   N grunts (from the shipped template) on open ground, half of them moved
//                      to the player's side, set out as a checkerboard 3 m apart so that all
//                      of them fight; each is steered by its HeroAI, and nobody can die, so N
//                      stays N for the whole measurement
//   BM_UnitFrame/N/0   the same units with the AI switched off from the start: they stand
//
// How the split is taken, in one run of the real frame loop:
// - physics: two clock services are added around the physics service. Services run in the
//   order they were added, so the pair brackets every fixed step, trigger entries (melee hits,
//   water) included. `steps` is the number of fixed steps per frame (0.02 s steps at 60
//   frames a second: 5 in 6 frames).
// - AI: after start-up the HeroAI components are switched off and one driver component runs
//   their OnUpdate, in the same frame phase, inside a clock. The AI's 10 Hz patience check is
//   a scheduled call and falls under the rest, as does everything the AI's commands cause
//   later in the frame (the unit controllers, hits, effects).
// - rest: the whole frame minus the two.
// Counters are milliseconds per frame and shares of the frame.

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/run/RunReport.h"
#include "game/ai/HeroAI.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitStats.h"

namespace pa {
namespace {

using Clock = std::chrono::steady_clock;
using game::HeroAI;

constexpr float FrameDt = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;   // the armies meet and the first blows land
constexpr int MeasuredFrames = 600; // ten seconds of fighting
constexpr float Spacing = 3;

struct PhaseTimes {
    Clock::time_point stepStart;
    Clock::duration physics{};
    long long steps = 0;
    Clock::duration ai{};
};

class PhysicsClockStart : public WorldService {
public:
    explicit PhysicsClockStart(PhaseTimes& t) : t_(t) {}
    void FixedStep(World&, float) override { t_.stepStart = Clock::now(); }

private:
    PhaseTimes& t_;
};

class PhysicsClockStop : public WorldService {
public:
    explicit PhysicsClockStop(PhaseTimes& t) : t_(t) {}
    void FixedStep(World&, float) override {
        t_.physics += Clock::now() - t_.stepStart;
        ++t_.steps;
    }

private:
    PhaseTimes& t_;
};

// Runs the switched-off AIs' frame updates in one place, with a clock around them.
class AIDriver : public Component {
public:
    std::vector<Ref<HeroAI>> ais;
    PhaseTimes* times = nullptr;
    void OnUpdate() override {
        const auto t0 = Clock::now();
        for (const Ref<HeroAI>& ai : ais)
            if (ai) ai->OnUpdate();
        times->ai += Clock::now() - t0;
    }
};

class Battle {
public:
    Battle(int units, bool withAI) : content_(PA_SOURCE_ASSETS), world_(1) {
        // A stuck unit reports itself every tenth of a second; nobody reads it here.
        world_.log().SetSink([](LogLevel, const std::string&) {});
        world_.AddService(std::make_unique<RunReport>());
        world_.AddService(AudioSystem::CreateNull());
        world_.AddService(std::make_unique<PhysicsClockStart>(times));
        world_.AddService(std::make_unique<PhysicsWorld>(content_.layers()));
        world_.AddService(std::make_unique<PhysicsClockStop>(times));

        const LayerTable& layers = content_.layers();
        const int ground = layers.IndexOf("Ground"), player = layers.IndexOf("Player");
        const LayerMask enemies = LayerMask::Of(layers.IndexOf("Enemy"));
        const LayerMask props = LayerMask::Of(layers.IndexOf("Prop"));

        SceneObject& floor = world_.CreateObject("Ground");
        floor.SetLayer(ground);
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        floor.transform().SetLocalScale(Vec3(400, 1, 400));
        floor.AddComponent<BoxCollider>();

        auto grunt = content_.LoadTemplate("templates/enemies/grunt.json");
        // A checkerboard of the two sides: every unit's nearest neighbours are enemies, so all
        // of them are fighting from the first second, however many there are.
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(units))));
        for (int i = 0; i < units; ++i) {
            const int column = i % columns, row = i / columns;
            const bool playerSide = (column + row) % 2 == 1;
            const Vec3 at((static_cast<float>(column) - static_cast<float>(columns) / 2) * Spacing, 0,
                          (static_cast<float>(row) - static_cast<float>(columns) / 2) * Spacing);
            SceneObject& unit = world_.Clone(grunt->root(), at, EulerDegrees(0, playerSide ? 180.0f : 0.0f, 0));
            unit.GetComponent<game::DamageReceptor>()->maxDurability = 1e9f;
            HeroAI* ai = unit.GetComponent<HeroAI>();
            if (playerSide) {
                // The player's side, hunting the grunts.
                unit.SetLayer(player);
                ai->targetLayers = enemies;
                unit.GetComponent<game::UnitStats>()->targetLayers = enemies | props;
            }
            if (withAI) ais_.push_back(ai);
            else ai->SetEnabled(false);
        }
        for (int f = 0; f < WarmUpFrames; ++f) world_.Frame(FrameDt);

        if (withAI) {
            auto* driver = world_.CreateObject("AIDriver").AddComponent<AIDriver>();
            driver->times = &times;
            for (HeroAI* ai : ais_) {
                ai->SetEnabled(false);
                driver->ais.emplace_back(ai);
            }
        }
        times = PhaseTimes{};
    }

    // Not inlined: scripts/perf counts its instructions under callgrind by this name.
    [[gnu::noinline]] void Frame() { world_.Frame(FrameDt); }

    PhaseTimes times;

private:
    ContentLoader content_;
    World world_;
    std::vector<HeroAI*> ais_;  // only until the driver takes them over
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_UnitFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) != 0);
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
    ->ArgsProduct({{50, 200, 800}, {1, 0}})
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pa
