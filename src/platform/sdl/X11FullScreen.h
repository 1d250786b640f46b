// Full screen asked of the X window manager without SDL. SDL's X11 driver, after asking, waits up
// to 100 ms in steps of 10 ms for the window's geometry to change: a window made at the display's
// size never changes, and without a window manager nobody answers at all.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Asks the window manager, if one runs, to show the window full screen, or no longer: a hidden
// window through the state it will be mapped with, a shown one through a request to the root
// window. Nothing waits for the answer.
void ask_x11_full_screen(SDL_Window* window, bool on);

}  // namespace platform::sdl
