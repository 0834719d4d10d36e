#include "engine/app/PlayServices.h"

#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace pa {

void InstallFrontServices(World& world) {
    // Input first: the UI reads this frame's input in its own start of frame.
    Input::Of(world);
    Renderer::Of(world);
    UISystem::Of(world);
}

PlayServices InstallPlayServices(World& world, std::unique_ptr<AudioSystem> audio,
                                 std::unique_ptr<IntStore> store, const LayerTable& layers,
                                 std::unique_ptr<LinkOpener> links, std::unique_ptr<Haptics> haptics) {
    RunReport& report = world.AddService(std::make_unique<RunReport>());
    AudioSystem& sound = world.AddService(std::move(audio));
    IntStore& saved = world.AddService(std::move(store));
    saved.TraceInto(Trace::Of(world));
    world.AddService(std::make_unique<PhysicsWorld>(layers));
    world.AddService<LinkOpener>(std::move(links));
    world.AddService<Haptics>(std::move(haptics));
    return {report, sound, saved};
}

}  // namespace pa
