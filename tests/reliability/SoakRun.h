#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pa {
class ContentLoader;
class PhysicsWorld;
class RunReport;
class World;
}  // namespace pa

namespace pa::test {

// What a long run holds at one moment. A leak shows as one of these growing over time while
// the scene itself stays the same size.
struct SoakSample {
    double time = 0;            // simulated seconds
    size_t objects = 0;         // live scene objects
    size_t scheduled = 0;       // pending delayed and repeating calls
    size_t receptors = 0;       // live damage receptors
    size_t listenerSlots = 0;   // listener slots held by those receptors' events, dead or alive
    size_t liveListeners = 0;   // the slots whose owner or target still lives
    size_t bodies = 0;          // physics bodies
    size_t colliders = 0;       // physics colliders
    long long residentKb = 0;   // resident memory of the process
    long long heapKb = 0;       // bytes the allocator has handed out and not had back
};

// What the game counted in a stretch of the run: the deaths and breakages that show the scene
// is still doing what it is there for.
struct SoakEvents {
    long long deaths = 0;
    long long waterKills = 0;
    long long edgeRemovals = 0;
    long long propsBroken = 0;
};

// The peaks of one stretch of the run and what happened in it. Fixed in size, so that keeping
// the windows does not itself grow the heap the run watches.
struct SoakWindow {
    double start = 0, end = 0;
    SoakSample peak;  // the largest value of each figure within the window
    SoakEvents events;
};

// Resident memory of this process, from /proc/self/statm; 0 where that cannot be read.
long long ResidentKilobytes();
// Heap memory in use, from the allocator's own statistics: exact, so it shows a slow leak
// long before the resident size, which moves in whole pages and keeps freed memory.
long long HeapInUseKilobytes();

// Plays a shipped scene in this process the way a headless run does (fixed frame time, a seed,
// null audio, no window) and records samples of its counts as it goes.
class SoakRun {
public:
    SoakRun(const std::string& scene, unsigned long long seed, float frameDt = 1.0f / 60.0f);
    ~SoakRun();

    // Runs `seconds` more of simulated time, sampling every `sampleEvery` seconds and closing
    // a window every `windowSeconds`.
    void Run(double seconds, double sampleEvery, double windowSeconds);

    SoakSample Sample() const;
    const std::vector<SoakWindow>& windows() const { return windows_; }
    // Warnings and errors the game logged (informational lines are only counted).
    const std::vector<std::string>& problems() const { return problems_; }
    long long infoLines() const { return infoLines_; }

    // The table the long run prints: one line per window.
    std::string Table() const;

private:
    SoakEvents EventsSoFar() const;

    std::unique_ptr<ContentLoader> content_;
    std::unique_ptr<World> world_;
    PhysicsWorld* physics_ = nullptr;
    RunReport* report_ = nullptr;
    float frameDt_;
    std::vector<SoakWindow> windows_;
    std::vector<std::string> problems_;
    long long infoLines_ = 0;
};

}  // namespace pa::test
