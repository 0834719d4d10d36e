#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;
struct _SDL_GameController;

namespace pa {

class Input;
class World;
namespace gl {
class Context;
}

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Pocket Arena";
    int width = 1280;  // landscape 16:9 by default
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // for tests and off-screen pictures
    // A window too large for the screen opens at most of the screen instead (WindowFit.h).
    // Hidden windows keep their size: pictures are taken at exactly the size asked for; so do
    // windows of the offscreen driver, which has no real screen.
    bool fitScreen = true;
};

// The game's window and its GL context (OpenGL ES 3.0, else desktop GL 3.3 core), through
// SDL2. It turns SDL's events into input for a world (keys, mouse, touches, a gamepad's stick
// and buttons), keeps the renderer and UI told of the drawable size, and presents frames.
//
// F11 (or Alt+Return) toggles fullscreen, and back to the size and place the window had; the
// drawable size is followed after every change. Closing the window asks to quit. While the
// window has lost focus or is minimised it counts as suspended: the runtime stops the game
// clock then, as a phone game pauses in the background. Each change is passed on as Input's
// focus notice (which lets go of held keys and touches), so a level can pause itself.
class Window {
public:
    // Opens the window. Throws WindowError with SDL's reason when no window or context can be
    // made (no display, no GL).
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::shared_ptr<gl::Context>& context() const { return context_; }
    // "OpenGL ES 3.0 Mesa 22.3.6 (llvmpipe ...)", for the log.
    const std::string& description() const { return description_; }
    bool isEs() const;

    // Size in pixels of what is drawn (may differ from the window size on high-DPI screens), as
    // read when events were last handled.
    Vec2 drawableSize() const { return drawable_; }

    // Gives `world` its drawing back ends: the renderer draws with this window's context and
    // the UI paints over it. Throws std::runtime_error when the shaders cannot be built.
    void Attach(World& world);
    // Takes the back ends away again (before the window goes while the world stays).
    void Detach(World& world);
    // For a context that lost its GPU objects (a browser takes a WebGL context away and may
    // give it back): the back ends let go of every shader, buffer, texture, glyph and target
    // they made, and draw nothing until RebuildGpuObjects makes them all again from what the
    // world holds (meshes, textures and fonts stay in memory). Throws like Attach.
    void DropGpuObjects(World& world);
    void RebuildGpuObjects(World& world);

    // Handles every pending event; input goes to the world's Input, the drawable size to its
    // renderer and UI. With `wait` it sleeps until an event arrives (at most `waitMs`), for a
    // suspended window.
    void PumpEvents(World& world, bool wait = false, int waitMs = 100);

    bool quitRequested() const { return quitRequested_; }
    bool suspended() const { return focusLost_ || minimised_; }

    // Through the window manager where one runs; on a bare X server (no one to ask) the window
    // covers the display itself, borderless. Leaving puts the windowed size and place back.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }

    // Shows what was drawn this frame.
    void Present();

private:
    void Handle(const SDL_Event& e, World& world, Input& input);
    // Drawable pixels per window point (above 1 on high-density screens).
    float PointScale() const;
    Vec2 ToReference(float windowX, float windowY) const;
    Vec2 TouchToReference(float normalisedX, float normalisedY) const;
    int FingerId(long long sdlFinger);
    void SyncSizes(World& world);
    void ReadDrawableSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::shared_ptr<gl::Context> context_;
    std::string description_;
    std::map<int, _SDL_GameController*> pads_;
    std::map<long long, int> fingers_;
    bool quitRequested_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool coversDisplay_ = false;  // full screen done by the window itself (no window manager)
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before it went full screen
    Vec2 padStick_{0};
    Vec2 drawable_{1};
};

}  // namespace pa
