#include "engine/window/X11Window.h"

namespace pa {

// A browser has no X server: the page's canvas is the window, and SDL's view of it holds.
bool WindowManagerRuns(SDL_Window*) { return true; }
bool ServerWindowSize(SDL_Window*, int&, int&) { return false; }

}  // namespace pa
