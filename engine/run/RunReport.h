#pragma once

#include <map>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {

class World;

// What a run produced, for the one-line summary of a headless run: how it ended and a few
// counters that the game keeps (hits landed, deaths, skills used...). Counting is optional:
// game code counts through world.Service<RunReport>(), which is none in a world set up
// without one (a test's bare world).
class RunReport : public WorldService {
public:
    static RunReport& Of(const World& world);

    // "running" until something ends the run: "won", "lost", "quit".
    std::string outcome = "running";
    std::map<std::string, long long> counters;

    void Count(const std::string& name, long long by = 1) { counters[name] += by; }
    void SetOutcome(std::string o) { outcome = std::move(o); }

    // The world counts the physics steps it drops; each frame's end adds the new ones here.
    void EndFrame(World& world) override;

private:
    long long physicsStepsDroppedSeen_ = 0;
};

}  // namespace pa
