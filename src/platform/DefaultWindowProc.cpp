// What a window does with the messages its procedure leaves to the layer, whatever the backend.
#include "Backend.h"  // the backend's own, from its folder

namespace platform {

intptr_t default_window_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case WM_PAINT: {
            Canvas canvas = begin_paint(window);
            end_paint(window, canvas);
            return 0;
        }
        case WM_CLOSE:
            destroy_window(window);
            return 0;
        case WM_SETCURSOR:
            // A child lets its parent choose the cursor first.
            return window != nullptr && window->parent != nullptr
                       ? send_message(window->parent, WM_SETCURSOR, wparam, lparam)
                       : 0;
        default:
            return 0;
    }
}

}  // namespace platform
