/*
 * Asks the X server itself about an SDL window. Both functions start with X11Of, which takes the
 * display and window id from SDL's own record, so the connection remains SDL's and is not closed
 * here. Builds without X11 get stubs that answer as a failed X11Of does.
 */
#include "engine/window/X11Window.h"

#include <SDL.h>

// PA_HAS_X11: the build found Xlib (never the browser's); SDL_VIDEO_DRIVER_X11: SDL has X11.
#if defined(PA_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define PA_X11_WINDOWS 1
#endif

namespace pa {

#if defined(PA_X11_WINDOWS)
namespace {

bool X11Of(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL checks this version to learn the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return true;
    // True means look up without creating: None says the server has no such atom, so no property
    // can bear it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    // A missing property also returns Success, but with type None, so the status alone proves
    // nothing.
    const bool held = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return held;
}

bool ServerWindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

#else

bool WindowManagerRuns(SDL_Window*) { return true; }
bool ServerWindowSize(SDL_Window*, int&, int&) { return false; }

#endif

}  // namespace pa
