/*
 * Ends a frame by gathering the world into a RenderScene, drawing it through the GL scene renderer
 * and then running the overlays on top; with no scene renderer the frame end returns at once.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlSceneRenderer.h"

namespace pa {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer& Renderer::Of(World& world) { return world.RequireService<Renderer>(); }

void Renderer::UseContext(std::shared_ptr<gl::Context> context) {
    scene_.reset();
    context_.reset();
    if (!context) return;
    // Built before context_ is set: if the construction throws, both members stay null and the
    // renderer remains headless.
    scene_ = std::make_unique<gl::SceneRenderer>(context);
    context_ = std::move(context);
}

void Renderer::SetScreenSize(Vec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

int Renderer::lastDrawCalls() const { return scene_ ? scene_->lastFrame().drawCalls : 0; }

void Renderer::EndFrame(World& world) {
    if (!scene_) return;
    const auto start = std::chrono::steady_clock::now();
    scene_->Draw(RenderScene::Gather(world), screen_);
    for (auto& overlay : overlays_) overlay(screen_);
    context_->EndFrame();
    submitSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace pa
