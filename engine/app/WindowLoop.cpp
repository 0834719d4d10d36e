#include "engine/app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/timeline/InputRecorder.h"
#include "engine/window/Window.h"

namespace pa {

bool SaveScreenshot(Window& window, World& world, const std::string& path, std::string& error) {
    window.PumpEvents(world);
    Renderer::Of(world).EndFrame(world);
    Vec2 size = window.drawableSize();
    Picture picture = ReadFramebuffer(*window.context(), static_cast<int>(size.x), static_cast<int>(size.y));
    return WritePng(picture, path, error);
}

bool SaveScreenshotWithoutWindow(World& world, const std::string& path, std::string& error) {
    // The picture has the size the run laid itself out for (a timeline's `screen` line, say).
    WindowOptions hidden;
    hidden.hidden = true;
    hidden.vsync = false;
    const Vec2 screen = Renderer::Of(world).screenSize();
    hidden.width = std::max(1, static_cast<int>(std::lround(screen.x)));
    hidden.height = std::max(1, static_cast<int>(std::lround(screen.y)));
    std::unique_ptr<Window> window;
    // With no display to be reached, asking for one only makes the Wayland library print an
    // error: go to SDL's offscreen driver at once.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    try {
        window = std::make_unique<Window>(hidden);
    } catch (const WindowError& first) {
        // No display: SDL's offscreen driver still gives a real GL context, unless a driver
        // was chosen on purpose.
        if (std::getenv("SDL_VIDEODRIVER")) {
            error = std::string("no GL context for the screenshot: ") + first.what();
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        try {
            window = std::make_unique<Window>(hidden);
        } catch (const WindowError& second) {
            error = std::string("no GL context for the screenshot: ") + second.what();
            return false;
        }
    }
    bool saved = false;
    try {
        window->Attach(world);
        saved = SaveScreenshot(*window, world, path, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    window->Detach(world);
    return saved;
}

int RunWindowed(Window& window, World& world, const RunOptions& options, InputTimelinePlayer* timeline,
                InputRecorder* recorder) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool wasSuspended = false;
    while (!window.quitRequested() && !world.quitRequested()) {
        if (options.seconds && world.time().unscaledTime >= *options.seconds - 1e-9) break;
        window.PumpEvents(world, window.suspended());
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // In the background the game clock stands still, as a phone game's does. One frame of
        // no time first lets the scene see the focus notice, so a level shows its pause panel
        // behind whatever took the focus.
        if (window.suspended()) {
            if (!wasSuspended) {
                if (recorder) recorder->Frame(0);
                world.Frame(0);
                window.Present();
            }
            wasSuspended = true;
            continue;
        }
        wasSuspended = false;
        float dt = static_cast<float>(std::clamp(elapsed, 0.0, MaxWindowFrameSeconds));
        std::optional<float> recorded = timeline && timeline->recorded() ? timeline->NextFrame(world) : std::nullopt;
        if (recorded) dt = *recorded;
        else if (timeline) timeline->QueueDue(world.time().unscaledTime, world);
        if (recorder) recorder->Frame(dt);
        world.Frame(dt);
        window.Present();
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!SaveScreenshot(window, world, options.screenshot, error)) {
            std::fprintf(stderr, "pocket-arena: error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace pa
