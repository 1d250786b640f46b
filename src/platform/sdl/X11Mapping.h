// Showing a window under X11 without waiting for ever. SDL 2.26's SDL_ShowWindow asks for the map and
// then waits, with no limit, for the window to be mapped: a window manager that starts up at the same
// moment, as at a login whose start-up programs race it, may drop that request, and the program would
// wait unseen for good.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Asks for the window to be mapped and waits until it is, asking again every half second; the X
// events stay queued for SDL. SDL_ShowWindow then finds the window mapped and does not wait.
void map_x11_window(SDL_Window* window);

}  // namespace platform::sdl
