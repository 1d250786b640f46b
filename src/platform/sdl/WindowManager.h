// Whether an X window manager looks after the window: one that keeps to the desktop conventions
// (EWMH) answers requests for full screen; without one, nobody does.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// False on a display that is not X11's, and on X11 without such a window manager.
bool x11_window_manager_running(SDL_Window* window);

}  // namespace platform::sdl
