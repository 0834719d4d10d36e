/*
 * Opens an SDL window with a GL context, then runs as a loop of PumpEvents and Present around the
 * world's frame. Events pass through Handle, which converts keys, positions and stick values and
 * queues them on the world's Input; the drawable size is read again after each batch and passed to
 * the renderer and UI. Attach lends the GL context to a world's renderer and UI painter, and
 * Detach must take it back before the window is destroyed. The mouse is pointer 0 and touches
 * count from 1, all in the same 1280 x 720 reference space.
 */
#include "engine/window/Window.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/ads/AdsOverlay.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlUIPainter.h"
#include "engine/ui/UISystem.h"
#include "engine/window/WindowFit.h"
#include "engine/window/X11Window.h"

namespace pa {

namespace {

// Mesa's drivers keep allocations of their own from loading to process end, which the leak
// checker of sanitizer builds would report as ours; what the window system allocates while a
// context is made or taken down is left out of its report.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // Disabling counts per thread and lasts until the matching enable, so tying the pair to a
    // scope also covers the constructor's throws.
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    // Being user-provided, this constructor also keeps compilers from warning about an unused
    // local where the guard does nothing.
    DriverAllocations() {}
#endif
    // A copy would run the enabling destructor once more than the leak checker was disabled.
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

// Scancodes name the key's place on the keyboard, not its letter, so W, A, S and D stay together
// on other layouts. The ranges map by offset and need Key to list letters, 1 to 9 and F1 to F12 in
// SDL's order without gaps: D lies 3 after A, so it becomes Key::A + 3.
std::optional<Key> KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL puts 0 after 9, outside the range that starts at 1, so it needs a case of its own.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LShift;
        case SDL_SCANCODE_RSHIFT: return Key::RShift;
        case SDL_SCANCODE_LCTRL: return Key::LCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RCtrl;
        case SDL_SCANCODE_LALT: return Key::LAlt;
        default: return std::nullopt;
    }
}

// Gamepad buttons act as the keyboard keys of the same actions.
std::optional<Key> KeyOf(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_X: return Key::J;
        case SDL_CONTROLLER_BUTTON_Y: return Key::K;
        case SDL_CONTROLLER_BUTTON_B: return Key::L;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::W;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::S;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::A;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::D;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::U;  // free (B locks)
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Tab;         // settings
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::F1;  // how to play
        // Buttons without a key, such as the stick presses, give nothing, and Handle drops them.
        default: return std::nullopt;
    }
}

float StickAxis(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // A resting stick is never quite centred.
    constexpr float Dead = 0.18f;
    if (std::abs(v) < Dead) return 0;
    // Stretches what lies beyond the dead zone over the full range, so movement starts from 0 at
    // its edge instead of jumping to 0.18. A raw 16384 is about 0.5 and becomes (0.5 - 0.18) /
    // 0.82, about 0.39; copysign gives the direction back.
    return std::copysign((std::abs(v) - Dead) / (1 - Dead), v);
}

// Makes one attempt with either an ES or a core profile. On failure it returns null, leaves no
// window behind and `context` null, and the caller reads the reason from SDL_GetError.
SDL_Window* OpenWith(const WindowOptions& o, bool es, SDL_GLContext& context) {
    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow. The reset clears whatever an earlier attempt asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    Vec2 size(static_cast<float>(o.width), static_cast<float>(o.height));
    SDL_Rect usable{};
    // The offscreen driver's display is made up: there is no screen to fit.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool realScreen = !driver || std::string(driver) != "offscreen";
    // The usable bounds leave out bars and docks. When SDL cannot tell them, the size asked for
    // stands.
    if (o.fitScreen && !o.hidden && realScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitWindowToScreen(size, Vec2(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(size.x), static_cast<int>(size.y), flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached by name, yet trying one makes
// the Wayland library print an error on every start (under a virtual X display, say). Unless
// the user picked a driver, go straight to X11 when an X display is there.
void PreferX11WithoutWaylandSession() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An absolute path in WAYLAND_DISPLAY reaches a compositor without XDG_RUNTIME_DIR, so in that
    // case the choice stays with SDL too.
    if (std::getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::getenv("XDG_RUNTIME_DIR") ||
        !std::getenv("DISPLAY") || (wayland && wayland[0] == '/'))
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

}  // namespace

// The destructor does not run when a constructor throws, so each failure below takes down by hand
// what was set up before it. A new step that can fail needs the same.
Window::Window(const WindowOptions& options) {
    DriverAllocations driver;
    if (options.width <= 0 || options.height <= 0) throw WindowError("the window needs a positive size");
    // Must come before the video system starts, since SDL picks its driver then.
    PreferX11WithoutWaylandSession();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    // A gamepad is welcome but not needed.
    bool pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    (void)pads;

    bool es = true;
    window_ = OpenWith(options, true, glContext_);
    // Kept now because the second attempt overwrites SDL's error text, and the final message gives
    // both reasons.
    std::string esError = window_ ? "" : SDL_GetError();
    if (!window_) {
        es = false;
        window_ = OpenWith(options, false, glContext_);
    }
    if (!window_) {
        std::string coreError = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window with OpenGL ES 3.0 (" + esError + ") or OpenGL 3.3 (" + coreError + ")");
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    // Where vsync is refused, the window goes on without it.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) SDL_GL_SetSwapInterval(0);

    gl::Functions functions;
    const char* missing = nullptr;
    // Entry points are looked up through SDL once the context is current. `missing` may still be
    // null after a failure, which is why the message has a fallback.
    if (!functions.Load([](const char* name) { return SDL_GL_GetProcAddress(name); }, es, &missing)) {
        SDL_GL_DeleteContext(glContext_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(std::string("the GL context lacks ") + (missing ? missing : "an entry point"));
    }
    context_ = std::make_shared<gl::Context>(functions);
    auto text = [&](GLenum what) {
        const GLubyte* s = functions.GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    if (options.fullscreen) SetFullscreen(true);
    // Read after the switch to fullscreen, so the first size on record is that of the window as it
    // now stands.
    ReadDrawableSize();
}

Window::~Window() {
    DriverAllocations driver;
    // Pads have to be closed while the controller subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    // GPU objects go before the context that owns them; whoever still holds the context
    // (a renderer) must be gone by now.
    context_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isEs() const { return context_->gl.es; }

void Window::ReadDrawableSize() {
    int w = 0, h = 0;
    // The X server's word over SDL's: SDL's size can be one it only asked for.
    if (!ServerWindowSize(window_, w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of 0 is raised to 1, so the canvas scale that pointer positions are divided by never
    // comes from an empty drawable.
    drawable_ = Vec2(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
}

void Window::Attach(World& world) {
    Renderer& renderer = Renderer::Of(world);
    renderer.UseContext(context_);
    UISystem& ui = UISystem::Of(world);
    ui.SetPainter(std::make_unique<GlUIPainter>(context_, ui.fontFolder(), world.log()));
    // The overlay holds the world's UISystem by reference, so it must not outlive that world;
    // Detach clears it.
    renderer.AddOverlay([&ui](Vec2) { ui.Paint(); });
    // The ads stand-in shows its placeholders only where there is a screen to show them on.
    AdsOverlay::Attach(world, PointScale());
    // Gives the renderer and UI their size at once, so a frame drawn before the next PumpEvents
    // already has it.
    SyncSizes(world);
}

// Has to run while the window exists: the renderer shares ownership of context_, and the
// destructor relies on being its last holder when it deletes the GL context.
void Window::Detach(World& world) {
    Renderer& renderer = Renderer::Of(world);
    renderer.UseContext(nullptr);
    renderer.ClearOverlays();
    UISystem::Of(world).SetPainter(nullptr);
    AdsOverlay::Detach(world);
}

// The back ends let go first, then the context drops the copies it keeps itself. context_ stays
// alive, so RebuildGpuObjects can attach the same one again.
void Window::DropGpuObjects(World& world) {
    Detach(world);
    context_->DropGpuCopies();
}

void Window::RebuildGpuObjects(World& world) { Attach(world); }

void Window::SyncSizes(World& world) {
    ReadDrawableSize();
    Vec2 size = drawableSize();
    Renderer::Of(world).SetScreenSize(size);
    UISystem::Of(world).SetScreenSize(size);
}

float Window::PointScale() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A drawable 2560 pixels wide in a window 1280 points wide gives 2. Only the width is
    // compared.
    return drawableSize().x / static_cast<float>(std::max(ww, 1));
}

// Mouse positions arrive in window points, so they are first scaled to drawable pixels and then
// divided by the canvas scale. With a 1280 x 720 window and a 2560 x 1440 drawable, (640, 360)
// becomes (1280, 720) in pixels and, at a scale of 2, (640, 360) in reference pixels.
Vec2 Window::ToReference(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 drawable = drawableSize();
    Vec2 pixels(x * drawable.x / static_cast<float>(std::max(ww, 1)), y * drawable.y / static_cast<float>(std::max(wh, 1)));
    return pixels / CanvasScaleFactor(drawable, Vec2(1280, 720), 0.5f);
}

// SDL gives touches as fractions of the window, so the window size is not needed: (0.5, 0.5) on a
// 2560 x 1440 drawable is pixel (1280, 720), the same reference point that the mouse gets there.
Vec2 Window::TouchToReference(float nx, float ny) const {
    Vec2 drawable = drawableSize();
    return Vec2(nx, ny) * drawable / CanvasScaleFactor(drawable, Vec2(1280, 720), 0.5f);
}

// A finger keeps its id from its first event until Handle erases it on lifting. New fingers get
// the lowest free id: with 1 and 2 down, lifting the first makes the next touch 1 again, while the
// second stays 2.
int Window::FingerId(long long sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // Touches count from 1 (0 is the mouse); ids of lifted fingers are used again.
    auto taken = [this](int id) {
        for (const auto& [finger, used] : fingers_)
            if (used == id) return true;
        return false;
    };
    int id = 1;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void Window::PumpEvents(World& world, bool wait, int waitMs) {
    Input& input = Input::Of(world);
    SDL_Event e;
    // The wait takes the event off the queue, so it must be handled here or it would be lost. On a
    // timeout there is none, and the loop below finds whatever came since.
    if (wait && SDL_WaitEventTimeout(&e, waitMs)) Handle(e, world, input);
    while (SDL_PollEvent(&e)) Handle(e, world, input);
    // Done once after the whole batch, so a run of resize events costs one update.
    SyncSizes(world);
}

void Window::Handle(const SDL_Event& e, World& world, Input& input) {
    (void)world;
    switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
        {
            // Minimising often brings a focus loss as well. Whichever comes first changes
            // suspended() and sends the notice, and the second changes nothing. On the way back
            // the notice waits until both flags are clear.
            const bool wasSuspended = suspended();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
                default: break;
            }
            // One notice per change, however many window events make it up.
            if (suspended() != wasSuspended) input.QueueFocus(!suspended());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press until it is released. Without this, holding F11 would
            // also switch fullscreen back and forth.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            SDL_Scancode s = e.key.keysym.scancode;
            // The press that toggles fullscreen is not passed on to the game; Return without Alt
            // is.
            if (down && (s == SDL_SCANCODE_F11 || (s == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                SetFullscreen(!fullscreen_);
                break;
            }
            if (auto k = KeyOf(s)) input.QueueKey(*k, down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as touches
            // With the left button held, motion is a drag of pointer 0; otherwise it is only a
            // hover, which presses nothing.
            if (e.motion.state & SDL_BUTTON_LMASK)
                input.QueuePointer(Input::PointerAction::Move, 0, ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                   InputDevice::Mouse);
            else
                input.QueueHover(ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up, 0,
                               ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), InputDevice::Mouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse comes as the mouse
            int id = FingerId(static_cast<long long>(e.tfinger.fingerId));
            Vec2 at = TouchToReference(e.tfinger.x, e.tfinger.y);
            auto action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                          : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                   : Input::PointerAction::Move;
            input.QueuePointer(action, id, at);
            // Freed only after the Up was queued with this id; a finger left in the map would keep
            // its number taken for good.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but the removal event carries an instance id, so the
            // map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // An unplugged pad sends no final axis event, so a stick held at that moment would
                // stay pushed unless it is centred here.
                padStick_ = Vec2(0);
                input.QueueStick(padStick_);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries one axis, so padStick_ keeps the other's last value and the pair
            // is queued whole. SDL's y grows downwards; the sign is turned so that up is positive.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = StickAxis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -StickAxis(e.caxis.value);
            else break;
            input.QueueStick(padStick_);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto k = KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input.QueueKey(*k, e.type == SDL_CONTROLLERBUTTONDOWN, InputDevice::Gamepad);
            break;
        default:
            break;
    }
}

void Window::SetFullscreen(bool fullscreen) {
    // Asking for fullscreen twice must not get past here, or the full-screen bounds would
    // overwrite the windowed size and place saved below.
    if (fullscreen == fullscreen_) return;
    if (fullscreen) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        // With no window manager to act on SDL's request, SDL would take the window for the
        // display's size while it stays as it was, and the picture would be cropped: the window
        // covers the display itself then.
        coversDisplay_ = !WindowManagerRuns(window_);
        if (coversDisplay_) {
            SDL_Rect display{};
            // A failed display lookup gives a negative index, which becomes display 0. If the
            // bounds cannot be read, the window is left untouched and still counts as windowed.
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;
        }
        // Set only once the switch has worked, so after a refusal the next toggle tries to enter
        // again.
        fullscreen_ = true;
        return;
    }
    // A window that covered the display itself was never in SDL's fullscreen mode, so there is
    // none to leave. If SDL refuses, fullscreen_ stays true and nothing is moved.
    if (!coversDisplay_ && SDL_SetWindowFullscreen(window_, 0) != 0) return;
    // SDL leaves the window at the display's size where nothing resized it back, so the
    // windowed size and place are put back here.
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    coversDisplay_ = false;
    fullscreen_ = false;
}

// Swaps the back buffer to the front. With vsync on this can block until the display's next
// refresh, which then paces the loop.
void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace pa
