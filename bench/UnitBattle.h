#pragma once

// N grunts from the shipped template fighting on open ground, in the real frame loop with the
// headless services, and clocks that split a frame into AI, physics and the rest. Shared by
// the benchmark program (UnitFrameBench.cpp) and the plain frame program of bench/frames,
// which is built natively and for WebAssembly so that the two can be compared in one run.
//
// - N units, half of them moved to the player's side, set out as a checkerboard 3 m apart so
//   that every unit has enemies within reach from the first second; nobody can die (their
//   durability is set out of reach), so N stays N.
// - physics: two clock services are added around the physics service. Services run in the
//   order they were added, so the pair brackets every fixed step, trigger entries (melee hits,
//   water) included.
// - AI: after the warm-up the HeroAI components are switched off and one driver component runs
//   their OnUpdate, in the same frame phase, inside a clock. The AI's 10 Hz patience check is
//   a scheduled call and falls under the rest, as does everything the AI's commands cause
//   later in the frame (the unit controllers, hits, effects).
// - rest: the whole frame minus the two.

#include <chrono>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace pa {

namespace game {
class HeroAI;
}

namespace battle {

using Clock = std::chrono::steady_clock;

constexpr float FrameDt = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;    // the armies meet and the first blows land
constexpr int MeasuredFrames = 600;  // ten seconds of fighting

struct PhaseTimes {
    Clock::time_point stepStart;
    Clock::duration physics{};
    long long steps = 0;
    Clock::duration ai{};
};

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace battle

class Battle {
public:
    // `assets` is the content folder holding the grunt template. With `withAI` false the AI
    // is switched off from the start: the units stand.
    Battle(const std::string& assets, int units, bool withAI);

    // Not inlined: scripts/perf counts its instructions under callgrind by this name.
    [[gnu::noinline]] void Frame();

    World& world() { return world_; }
    battle::PhaseTimes times;

private:
    ContentLoader content_;
    World world_;
    std::vector<game::HeroAI*> ais_;  // only until the driver takes them over
};

}  // namespace pa
