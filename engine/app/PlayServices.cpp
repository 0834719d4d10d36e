#include "engine/app/PlayServices.h"

#include "engine/app/SaveNotice.h"
#include "engine/core/GameServices.h"
#include "engine/run/Autoplay.h"
#include "engine/run/Trace.h"
#include "engine/store/SaveStatus.h"
#include "engine/ui/UITraceWatcher.h"

namespace pa {

PlayServices InstallPlayServices(World& world, PlayBackends backends) {
    // The order is the frame's: hooks run in installation order. Input takes the queued events
    // before the UI turns this frame's pointers into clicks; the ads complete their loads after
    // the clicks that asked for them; the renderer draws before the audio mixes.
    // The trace first: what the first scene's load and every service does is in it.
    Trace* trace = backends.trace ? &Trace::Install(world, std::move(backends.trace)) : nullptr;
    Input& input = world.AddService(std::make_unique<Input>());
    Renderer& renderer = world.AddService(std::make_unique<Renderer>());
    UISystem& ui = world.AddService(std::make_unique<UISystem>(world));
    RunReport& report = world.AddService(std::make_unique<RunReport>());
    AudioSystem& audio = world.AddService(std::move(backends.audio));
    IntStore& store = world.AddService(std::move(backends.store));
    store.TraceInto(trace);
    SaveStatus& saves = world.AddService(std::make_unique<SaveStatus>());
    store.ReportInto(&saves);
    SaveNotice::Attach(world);
    PhysicsWorld& physics = world.AddService(std::make_unique<PhysicsWorld>(std::move(backends.layers)));
    LinkOpener& links = world.AddService<LinkOpener>(std::move(backends.links));
    Haptics& haptics = world.AddService<Haptics>(std::move(backends.haptics));
    AdsService& ads = world.AddService(std::make_unique<AdsService>());
    ads.SyncClock(world);
    if (backends.autoplay) world.AddService(std::make_unique<Autoplay>(backends.newPlayer));
    // The game's own (its pending saves), which the engine knows only as registered.
    InstallGameServices(world);
    // Last: it compares the screen once the frame's work is done.
    if (trace) world.AddService(std::make_unique<UITraceWatcher>());
    return {input, renderer, ui, report, audio, store, physics, links, haptics, ads, saves};
}

}  // namespace pa
