#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/window/Window.h"

namespace pa::test {

// A real window with a GL context (SDL's offscreen driver needs no display) and a world drawn
// into it, for tests that read rendered pixels back. Skipped, saying why, where no GL context
// can be made at all. PA_TEST_PICTURES=DIR keeps the frames for a look.
class GlWindowFixture : public ::testing::Test {
protected:
    GlWindowFixture(const char* title, int width, int height, bool hidden = true)
        : title_(title), width_(width), height_(height), hidden_(hidden) {}

    std::unique_ptr<Window> window;
    std::optional<World> world;

    void SetUp() override {
        try {
            window = std::make_unique<Window>(WindowOptions{title_, width_, height_, false, false, hidden_});
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no GL context can be made here: " << e.what();
        }
        world.emplace(1);
        InstallPlayServices(*world);
        window->Attach(*world);
    }
    void TearDown() override {
        world.reset();  // its renderer lets go of the context first
        window.reset();
    }

    // Runs one frame and reads it back before presenting it; `name` names the kept picture.
    Picture RenderFrame(const std::string& name) {
        window->PumpEvents(*world);
        world->Frame(1.0f / 60);
        Vec2 size = window->drawableSize();
        Picture p = ReadFramebuffer(*window->context(), static_cast<int>(size.x), static_cast<int>(size.y));
        if (const char* dir = std::getenv("PA_TEST_PICTURES")) {
            std::string error;
            WritePng(p, std::string(dir) + "/" + name + ".png", error);
        }
        window->Present();
        return p;
    }

private:
    const char* title_;
    int width_, height_;
    bool hidden_;
};

}  // namespace pa::test
