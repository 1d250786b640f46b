// The X display and window behind an SDL window, where SDL runs on X11.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <optional>

namespace platform::sdl {

struct X11Window {
    Display* display;
    ::Window window;
};

inline std::optional<X11Window> x11_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

inline bool is_x11_window(SDL_Window* window) { return x11_window(window).has_value(); }

}  // namespace platform::sdl
