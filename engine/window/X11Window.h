#pragma once

struct SDL_Window;

namespace pa {

// What SDL does not tell of a window on an X server. Elsewhere (Wayland, the offscreen driver, a
// browser) SDL's own view holds, and these say so.

// Whether a window manager looks after `window`, one that acts on a request for full screen:
// on X11 whoever holds the root window's _NET_SUPPORTING_WM_CHECK. A bare X server (a virtual
// display, a kiosk) has none. True off X11.
bool WindowManagerRuns(SDL_Window* window);

// The window's size in pixels as the X server has it, which SDL's cached size is not always
// (SDL takes a window for full screen once it has asked, whether or not anyone resized it).
// False off X11 or when the server cannot say.
bool ServerWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace pa
