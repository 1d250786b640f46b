// The display mode: the main window already covers the monitor as a borderless popup, which the
// system shows as full screen; the 1024 x 768 picture is scaled to it and letterboxed, with input
// mapped back to the logical size, so that the desktop resolution is never changed. When the user
// or another program changes it, the picture follows the monitor's new size.
#include "platform/Display.h"

#include "platform/win32/Backend.h"

namespace platform {

namespace win32 {

void follow_display_change() {
    State& s = state();
    s.letterbox.fit_to_monitor();
    // The main window covers the monitor again; every other window keeps its place in the picture.
    for (Window* level : s.top_levels) move_window(level, level->rect, false);
    for (Window* level : s.top_levels) {
        RedrawWindow(level->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

}  // namespace win32

bool DisplayMode::create() {
    created_ = win32::state().initialized && GetSystemMetrics(SM_CXSCREEN) > 0;
    return created_;
}

bool DisplayMode::set_exclusive(Window* window) {
    if (!created_ || !is_window(window) || window != win32::state().main) return false;
    win32::Letterbox& box = win32::state().letterbox;
    box.fit_to_monitor();
    if (!SetWindowPos(window->hwnd, HWND_TOP, 0, 0, box.monitor_width, box.monitor_height, SWP_NOACTIVATE))
        return false;
    window_ = window;
    return true;
}

bool DisplayMode::set_mode(int width, int height, int bits) {
    (void)bits;  // the screen surface is 32-bit whatever the display holds
    if (!created_ || width <= 0 || height <= 0) return false;
    win32::state().letterbox.set_logical_size(width, height);
    if (window_ != nullptr) invalidate(window_);
    return true;
}

void DisplayMode::restore() {
    window_ = nullptr;
    created_ = false;
}

}  // namespace platform
