// The built-in owner-drawn button: it asks its parent to draw it (WM_DRAWITEM), shows the pushed
// state while pressed with the pointer over it, and sends WM_COMMAND to its parent when a press is
// released inside it. A click takes the focus; Space clicks the button that has it, and other keys
// go on to the parent.
#include "platform/sdl/WindowSystem.h"

namespace platform::sdl {

namespace {

void draw(Window* button, Canvas& canvas) {
    if (button->parent == nullptr) return;
    DrawItem item;
    item.ctl_id = button->id;
    item.item_state = (button->pushed ? ODS_SELECTED : 0u) | (system().focus == button ? ODS_FOCUS : 0u);
    item.item = button;
    item.canvas = &canvas;
    item.rect = {0, 0, button->rect.w, button->rect.h};
    send_message(button->parent, WM_DRAWITEM, uintptr_t(button->id), reinterpret_cast<intptr_t>(&item));
}

void redraw(Window* button) {
    if (!is_shown(button)) return;
    Canvas canvas = get_dc(button);
    draw(button, canvas);
    release_dc(button, canvas);
}

void send_click(Window* button) {
    if (button->parent == nullptr) return;
    send_message(button->parent, WM_COMMAND, uintptr_t(button->id & 0xFFFF),
                 reinterpret_cast<intptr_t>(button));
}

void set_pushed(Window* button, bool pushed) {
    if (button->pushed == pushed) return;
    button->pushed = pushed;
    redraw(button);
}

// Client coordinates of a mouse message, which may lie left of or above the button while it
// holds the capture.
bool inside(Window* button, intptr_t lparam) {
    Point p{int16_t(param_x(lparam)), int16_t(param_y(lparam))};
    return Rect{0, 0, button->rect.w, button->rect.h}.contains(p);
}

// A click leaves the focus on the button, which uses only Space: every other key goes on to its
// parent, whose keys must not stop working after a click.
intptr_t forward_key(Window* button, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return button->parent != nullptr ? send_message(button->parent, message, wparam, lparam) : 0;
}

}  // namespace

intptr_t button_proc(Window* button, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    WindowSystem& ws = system();
    switch (message) {
        case WM_PAINT: {
            Canvas canvas = begin_paint(button);
            draw(button, canvas);
            end_paint(button, canvas);
            return 0;
        }
        case BM_SETSTATE:
            set_pushed(button, wparam != 0);
            return 0;
        case WM_SETFONT:
            button->font = reinterpret_cast<const Font*>(wparam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            redraw(button);
            return 0;
        case WM_LBUTTONDOWN:
            ws.capture = button;
            set_focus(button);
            if (is_window(button)) set_pushed(button, true);
            return 0;
        case WM_MOUSEMOVE:
            if (ws.capture == button) set_pushed(button, inside(button, lparam));
            return 0;
        case WM_KEYDOWN:
            if (wparam != VK_SPACE) return forward_key(button, message, wparam, lparam);
            // Space presses a button that has the focus, as a click does.
            if (ws.capture == nullptr) set_pushed(button, true);
            return 0;
        case WM_CHAR:
            return wparam != VK_SPACE ? forward_key(button, message, wparam, lparam) : 0;
        case WM_KEYUP:
            if (wparam != VK_SPACE) return forward_key(button, message, wparam, lparam);
            if (!button->pushed || ws.capture != nullptr) return 0;
            set_pushed(button, false);
            send_click(button);
            return 0;
        case WM_LBUTTONUP: {
            if (ws.capture != button) return 0;
            ws.capture = nullptr;
            bool clicked = button->pushed && inside(button, lparam);
            set_pushed(button, false);
            if (clicked) send_click(button);
            return 0;
        }
        default:
            return default_window_proc(button, message, wparam, lparam);
    }
}

}  // namespace platform::sdl
