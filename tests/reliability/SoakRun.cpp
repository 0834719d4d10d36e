/*
 * Steps a headless world through simulated time and boils it down to one row of peaks and event
 * counts per window. The constructor wires the log, the play services and the scene. Run then
 * advances frames, folds periodic samples into the open window with TakePeak, and turns the
 * running totals from EventsSoFar into per-window differences. Closed windows collect in windows_,
 * which Table formats.
 */
#include "SoakRun.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/run/RunReport.h"
#include "engine/ui/UISystem.h"
#include "game/units/DamageReceptor.h"

namespace pa::test {

long long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    // The first two numbers in statm are counts of pages. With 4096-byte pages, 5000 resident
    // pages give 5000 * 4 = 20000 KiB.
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long long HeapInUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the large blocks that malloc maps separately; hblkhd counts those, so
    // the total needs both.
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
}

SoakRun::SoakRun(const std::string& scene, unsigned long long seed, float frameDt)
    : content_(std::make_unique<ContentLoader>(PA_SOURCE_ASSETS)),
      world_(std::make_unique<World>(seed)),
      frameDt_(frameDt) {
    World& w = *world_;
    // Informational lines (a stuck unit reports itself every tick) would fill a capture over an
    // hour; only what would point at a fault is kept.
    w.log().SetSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Info) ++infoLines_;
        else problems_.push_back(line);
    });
    // The same services as a headless run of the game, in the same order.
    const PlayServices services = InstallPlayServices(w, {.layers = content_->layers()});
    // The services are held by reference, so these addresses outlast the local struct.
    report_ = &services.report;
    physics_ = &services.physics;
    w.SetSceneSource(content_->SceneSource());
    w.LoadSceneNow(scene);
}

// Defaulted here, where ContentLoader and World are complete types, as unique_ptr needs to delete
// them. world_ is declared after content_ and so goes first, while the loader it draws scenes from
// still exists.
SoakRun::~SoakRun() = default;

SoakSample SoakRun::Sample() const {
    SoakSample s;
    s.time = world_->time().unscaledTime;
    s.objects = world_->ObjectCount();
    s.scheduled = world_->scheduler().PendingCount();
    // Nothing in a level subscribes at run time to anything but damage receptors (the AI to its
    // own unit's, objectives to their targets'), so their events are where listeners pile up.
    for (auto* r : world_->FindActive<game::DamageReceptor>()) {
        ++s.receptors;
        for (const Event* e : {&r->deadEvent, &r->damagedEvent, &r->healEvent}) {
            s.listenerSlots += e->ListenerSlotCount();
            s.liveListeners += e->ListenerCount();
        }
    }
    s.bodies = physics_->BodyCount();
    s.colliders = physics_->ColliderCount();
    s.residentKb = ResidentKilobytes();
    s.heapKb = HeapInUseKilobytes();
    return s;
}

namespace {
// Each figure peaks on its own, so the result may mix moments: objects from second 3, bodies from
// second 40. Only the time is simply the latest sample's.
void TakePeak(SoakSample& peak, const SoakSample& s) {
    peak.time = s.time;
    peak.objects = std::max(peak.objects, s.objects);
    peak.scheduled = std::max(peak.scheduled, s.scheduled);
    peak.receptors = std::max(peak.receptors, s.receptors);
    peak.listenerSlots = std::max(peak.listenerSlots, s.listenerSlots);
    peak.liveListeners = std::max(peak.liveListeners, s.liveListeners);
    peak.bodies = std::max(peak.bodies, s.bodies);
    peak.colliders = std::max(peak.colliders, s.colliders);
    peak.residentKb = std::max(peak.residentKb, s.residentKb);
    peak.heapKb = std::max(peak.heapKb, s.heapKb);
}
}  // namespace

SoakEvents SoakRun::EventsSoFar() const {
    auto count = [this](const char* name) {
        auto it = report_->counters.find(name);
        // A counter with no entry yet reads as 0, and find adds none to the report.
        return it == report_->counters.end() ? 0LL : it->second;
    };
    return {count("deaths"), count("waterKills"), count("boundaryRemovals"), count("propsBroken")};
}

void SoakRun::Run(double seconds, double sampleEvery, double windowSeconds) {
    World& w = *world_;
    // The tiny allowance keeps rounding in the summed frame times from costing one extra frame.
    const double end = w.time().unscaledTime + seconds - 1e-9;
    // Reserved up front so that growing the vector does not show up as heap growth mid-run: 600 s
    // in 60 s windows reserves 11 more places.
    windows_.reserve(windows_.size() + static_cast<size_t>(std::ceil(seconds / windowSeconds)) + 1);
    double nextSample = w.time().unscaledTime + sampleEvery;
    SoakWindow window;
    window.start = w.time().unscaledTime;
    SoakEvents before = EventsSoFar();
    while (w.time().unscaledTime < end) {
        w.Frame(frameDt_);
        const double now = w.time().unscaledTime;
        // Sampling comes before the window check, so a sample due on a boundary counts towards the
        // window that is ending.
        if (now + 1e-9 >= nextSample) {
            TakePeak(window.peak, Sample());
            nextSample += sampleEvery;
        }
        // The second condition closes a shorter last window: 90 s in 60 s windows gives 0-60 and
        // 60-90.
        if (now + 1e-9 >= window.start + windowSeconds || now >= end) {
            const SoakEvents sofar = EventsSoFar();
            window.end = now;
            // The report's counters only give totals, so a window's share is the difference: 12
            // deaths before and 19 now make 7.
            window.events = {sofar.deaths - before.deaths, sofar.waterKills - before.waterKills,
                             sofar.edgeRemovals - before.edgeRemovals, sofar.propsBroken - before.propsBroken};
            before = sofar;
            windows_.push_back(window);
            window = SoakWindow{};
            window.start = now;
        }
    }
}

std::string SoakRun::Table() const {
    std::string out =
        "  minutes   objects scheduled receptors listeners(live) bodies colliders   rss MiB  heap KiB  deaths "
        "water edge props\n";
    char line[256];
    for (const SoakWindow& wnd : windows_) {
        const SoakSample& p = wnd.peak;
        const SoakEvents& e = wnd.events;
        // Times print in minutes, so 120 s to 180 s shows as 2-3. Heap stays in KiB, where a small
        // leak is still visible.
        std::snprintf(line, sizeof line,
                      "%4.0f-%-4.0f %9zu %9zu %9zu %9zu(%4zu) %6zu %9zu %9.1f %9lld %7lld %5lld %4lld %5lld\n",
                      wnd.start / 60, wnd.end / 60, p.objects, p.scheduled, p.receptors, p.listenerSlots,
                      p.liveListeners, p.bodies, p.colliders, static_cast<double>(p.residentKb) / 1024, p.heapKb,
                      e.deaths, e.waterKills, e.edgeRemovals, e.propsBroken);
        out += line;
    }
    return out;
}

}  // namespace pa::test
