// Frames of a level-sized scene drawn for real: 500 boxes on a ground, a sun with shadows and a
// HUD, at 1280 x 720 in a hidden window (run it under xvfb-run, or with
// SDL_VIDEODRIVER=offscreen). Compare within one run: the shared-mesh scene is drawn instanced
// (a handful of draws); the same scene with a mesh instance per box takes one draw per box.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/window/Window.h"

namespace pa {
namespace {

void BuildScene(World& world, int boxes, bool ownMeshes) {
    SceneObject& camera = world.CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.transform().SetPositionAndRotation(Vec3(0, 14, -26), EulerDegrees(28, 0, 0));
    world.CreateObject("Sun").AddComponent<Light>()->object().transform().SetRotation(EulerDegrees(50, 35, 0));
    SceneObject& ground = world.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>()->shape = PrimitiveShape::Plane;
    ground.transform().SetLocalScale(Vec3(60, 1, 60));
    const int side = 25;
    for (int i = 0; i < boxes; ++i) {
        SceneObject& o = world.CreateObject("Box");
        auto* m = o.AddComponent<MeshRenderer>();
        m->color = {0.4f + 0.02f * static_cast<float>(i % 20), 0.5f, 0.6f, 1};
        if (ownMeshes) m->OwnMesh();
        o.transform().SetPosition(Vec3(static_cast<float>(i % side - side / 2) * 1.6f, 0.5f,
                                       static_cast<float>(i / side) * 1.6f - 8));
        o.transform().SetEulerAngles(Vec3(0, static_cast<float>(i * 7 % 90), 0));
    }
    SceneObject& canvas = world.CreateObject("HUD");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = world.CreateObject("Panel", &canvas);
        auto* r = o.AddComponent<UIRect>();
        r->SetAnchor(Vec2(0.1f * static_cast<float>(i + 1), 0.9f));
        r->size = Vec2(110, 110);
        auto* img = o.AddComponent<Image>();
        img->color = {0.2f, 0.2f, 0.3f, 0.6f};
        img->fillMethod = i % 2 ? FillMethod::Radial : FillMethod::None;
        img->SetFillAmount(0.6f);
        auto* t = o.AddComponent<Text>();
        t->text = "Skill " + std::to_string(i);
        t->fontSize = 24;
    }
}

void RenderFrame(benchmark::State& state, bool ownMeshes) {
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(WindowOptions{"bench", 1280, 720, false, false, true});
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        World world(1);
        InstallPlayServices(world);
        window->Attach(world);
        BuildScene(world, static_cast<int>(state.range(0)), ownMeshes);
        for (int i = 0; i < 3; ++i) {  // uploads and start-up out of the way
            window->PumpEvents(world);
            world.Frame(1.0f / 60);
            window->Present();
        }
        for (auto _ : state) {
            window->PumpEvents(world);
            world.Frame(1.0f / 60);
            window->Present();
        }
        state.counters["draws"] = Renderer::Of(world).lastDrawCalls();
        window->Detach(world);
    }
}

void RenderFrameSharedMeshes(benchmark::State& state) { RenderFrame(state, false); }
void RenderFrameOwnMeshes(benchmark::State& state) { RenderFrame(state, true); }
BENCHMARK(RenderFrameSharedMeshes)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderFrameOwnMeshes)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pa
