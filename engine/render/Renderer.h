#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/math/Math.h"

namespace pa {

class World;
namespace gl {
class Context;
class SceneRenderer;
}  // namespace gl

// Draws the world's 3D scene at the end of every frame, then its overlays (the UI), when it has
// a GPU back end; with none (headless) it draws nothing and costs nothing.
class Renderer : public WorldService {
public:
    Renderer();
    ~Renderer() override;

    static Renderer& Of(World& world);

    // Gives the renderer a GL context to draw with. Throws std::runtime_error when the
    // renderer's shaders or targets cannot be built on it.
    void UseContext(std::shared_ptr<gl::Context> context);
    bool hasBackend() const { return scene_ != nullptr; }
    const std::shared_ptr<gl::Context>& context() const { return context_; }

    // The drawable size in pixels; 1280 x 720 when there is no window.
    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels);

    // Drawn after the 3D scene, in the order added (the UI paints itself this way).
    void AddOverlay(std::function<void(Vec2 screen)> overlay) { overlays_.push_back(std::move(overlay)); }
    void ClearOverlays() { overlays_.clear(); }

    // Draw calls of the last frame (0 headless), for benchmarks.
    int lastDrawCalls() const;
    // Seconds spent handing frames to the GPU driver (gathering the scene, issuing its draws
    // and the overlays') since the renderer was made: the game's side of drawing, which the
    // browser build reports apart from the rest of the frame.
    double submitSeconds() const { return submitSeconds_; }

    void EndFrame(World& world) override;

private:
    std::shared_ptr<gl::Context> context_;
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::vector<std::function<void(Vec2)>> overlays_;
    Vec2 screen_{1280, 720};
    double submitSeconds_ = 0;
};

}  // namespace pa
