// The display mode as SDL gives it: full screen on the desktop with a logical size, so that the
// desktop resolution is never changed.
#include "platform/Display.h"

#include <SDL.h>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

bool DisplayMode::create() {
    created_ = sdl::system().initialized && SDL_GetNumVideoDisplays() > 0;
    return created_;
}

bool DisplayMode::set_exclusive(Window* window) {
    sdl::ErrnoKeeper keep;
    if (!created_ || !is_window(window) || sdl::sdl_window() == nullptr) return false;
    if (!sdl::set_full_screen(true)) return false;
    window_ = window;
    sdl::refresh_scaling();
    return true;
}

bool DisplayMode::set_mode(int width, int height, int bits) {
    (void)bits;  // the screen surface is 32-bit whatever the display holds
    if (!created_ || width <= 0 || height <= 0) return false;
    return sdl::set_logical_size(width, height);
}

void DisplayMode::restore() {
    sdl::ErrnoKeeper keep;
    if (window_ != nullptr && sdl::sdl_window() != nullptr) {
        static_cast<void>(sdl::set_full_screen(false));
        sdl::refresh_scaling();
    }
    window_ = nullptr;
    created_ = false;
}

}  // namespace platform
