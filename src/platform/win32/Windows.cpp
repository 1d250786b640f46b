// The windows over user32: creation and destruction, visibility, enabling, focus, device
// positions, the window procedures under the system's, and the paint canvases (the tree's geometry
// and clipping are platform/WindowTree.cpp's).
#include <algorithm>
#include <cstdlib>

#include "platform/win32/Backend.h"

namespace platform {

namespace win32 {

namespace {

constexpr wchar_t kDialogClass[] = L"TallyhueDialog";

const WindowClass* find_class(std::string_view name) {
    for (const WindowClass& c : state().classes) {
        if (lstrcmpiA(c.name.c_str(), std::string(name).c_str()) == 0) return &c;
    }
    return nullptr;
}

bool is_button_class(std::string_view name) { return lstrcmpiA(std::string(name).c_str(), "button") == 0; }

// A system handle in a parameter becomes the layer's window; anything else passes unchanged.
uintptr_t layer_handle(uintptr_t value) {
    Window* window = window_of(reinterpret_cast<HWND>(value));
    return window != nullptr ? reinterpret_cast<uintptr_t>(window) : value;
}

// The owner-drawn button asks its parent to draw it: the parent draws into the screen surface
// through the button's canvas, and the button's own context shows the result.
LRESULT draw_item(Window* parent, const DRAWITEMSTRUCT& native) {
    Window* button = window_of(native.hwndItem);
    if (button == nullptr) return FALSE;
    Canvas canvas = window_canvas(button);
    DrawItem item;
    item.ctl_id = button->id;
    item.item_state = native.itemState & (ODS_SELECTED | ODS_FOCUS);
    item.item = button;
    item.canvas = &canvas;
    item.rect = {0, 0, button->rect.w, button->rect.h};
    intptr_t result =
        parent->proc(parent, WM_DRAWITEM, uintptr_t(button->id), reinterpret_cast<intptr_t>(&item));
    present_on(native.hDC, button);
    // The monitor pixels around the button mix its edge with what lies beside it: the windows
    // beneath show those again, with the button as it is now.
    present(screen_rect(button));
    return result;
}

// The messages whose meaning the layer gives; the system keeps all others to itself.
bool is_layer_message(UINT message) {
    switch (message) {
        case WM_CREATE:
        case WM_DESTROY:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_PAINT:
        case WM_CLOSE:
        case WM_ACTIVATEAPP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_COMMAND:
        case WM_TIMER:
            return true;
        default:
            return is_mouse_message(message) || (message >= WM_USER && message < 0x8000);
    }
}

// What a top-level window covered of the screen surface holds its own picture: every window
// that lies there repaints, at once in the order of the queue rather than when the display says.
void invalidate_below(Rect area) {
    for (Window* level : state().top_levels) {
        if (!IsWindowVisible(level->hwnd) || screen_rect(level).intersect(area).empty()) continue;
        RECT device = state().letterbox.device(area);
        MapWindowPoints(HWND_DESKTOP, level->hwnd, reinterpret_cast<POINT*>(&device), 2);
        RedrawWindow(level->hwnd, &device, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void repaint_below(const Window* window) {
    for (Window* level : state().top_levels) {
        if (level == window) break;
        if (IsWindowVisible(level->hwnd))
            RedrawWindow(level->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

}  // namespace

State& state() {
    static State s;
    return s;
}

const wchar_t* dialog_class_name() { return kDialogClass; }

Window* window_of(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    for (const auto& window : state().windows) {
        if (window->hwnd == hwnd) return window.get();
    }
    return nullptr;
}

RECT device_rect(const Window* window) {
    const Letterbox& box = state().letterbox;
    if (window == state().main) return {0, 0, box.monitor_width, box.monitor_height};
    RECT rect = box.device(screen_rect(window));
    if (window->parent != nullptr) {
        RECT parent = window->parent == state().main ? RECT{} : box.device(screen_rect(window->parent));
        OffsetRect(&rect, -parent.left, -parent.top);
    }
    return rect;
}

bool is_mouse_message(uint32_t message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

intptr_t to_logical_point(const Window* window, intptr_t lparam) {
    POINT point{int16_t(LOWORD(lparam)), int16_t(HIWORD(lparam))};
    ClientToScreen(window->hwnd, &point);
    Point logical = state().letterbox.logical(point);
    Rect where = screen_rect(window);
    return make_point_param(logical.x - where.x, logical.y - where.y);
}

intptr_t to_device_point(const Window* window, intptr_t lparam) {
    Rect where = screen_rect(window);
    POINT point = state().letterbox.device_centre(
        {where.x + int16_t(param_x(lparam)), where.y + int16_t(param_y(lparam))});
    ScreenToClient(window->hwnd, &point);
    return MAKELPARAM(point.x, point.y);
}

LRESULT CALLBACK layer_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd = hwnd;
    }
    Window* window = window_of(hwnd);
    if (window == nullptr || window->proc == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (serve_forward_request(window, message)) return 0;
    switch (message) {
        case WM_ERASEBKGND:
            // The window's paint covers all of it; only the main window's bars are the system's to paint.
            if (window == state().main) paint_letterbox_bars(reinterpret_cast<HDC>(wparam));
            return 1;
        case WM_DRAWITEM:
            return draw_item(window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        case WM_SETCURSOR:
            if (LOWORD(lparam) != HTCLIENT) break;
            return window->proc(window, WM_SETCURSOR, layer_handle(wparam), HIWORD(lparam));
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_COMMAND:
            if (message == WM_COMMAND)
                lparam = LPARAM(layer_handle(uintptr_t(lparam)));
            else
                wparam = layer_handle(wparam);
            return window->proc(window, message, wparam, lparam);
        case WM_CREATE:
            return window->proc(window, message, 0, 0);
        case WM_DISPLAYCHANGE:
            // The main window covers the monitor, whatever its resolution.
            if (window == state().main) follow_display_change();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The session ends (a logout, a shutdown): not a close request. The main window keeps
            // what must be kept, and the program ends before the system ends it.
            if (wparam != FALSE && window == state().main) {
                window->proc(window, WM_ENDSESSION, 1, 0);
                std::exit(0);
            }
            return 0;
        default:
            if (!is_layer_message(message)) break;
            if (is_mouse_message(message)) lparam = to_logical_point(window, lparam);
            return window->proc(window, message, wparam, lparam);
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK button_subclass_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* button = window_of(hwnd);
    if (button == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    switch (message) {
        case WM_SETFONT:
            // The layer's font, not a system font: the parent draws the text.
            button->font = reinterpret_cast<const Font*>(wparam);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            // A click leaves the focus on the button, which uses only Space: every other key goes on
            // to its parent, whose keys must not stop working after a click.
            if (wparam != VK_SPACE && button->parent != nullptr)
                return SendMessageW(button->parent->hwnd, message, wparam, lparam);
            return CallWindowProcW(button->button_proc, hwnd, message, wparam, lparam);
        default:
            return CallWindowProcW(button->button_proc, hwnd, message, wparam, lparam);
    }
}

}  // namespace win32

using namespace win32;

bool register_class(const WindowClass& window_class) {
    if (window_class.name.empty() || window_class.proc == nullptr) return false;
    if (find_class(window_class.name) != nullptr || is_button_class(window_class.name)) return false;
    state().classes.push_back(window_class);
    return true;
}

Window* create_window(std::string_view class_name, std::string_view title, uint32_t style, Rect rect,
                      Window* parent, int id) {
    State& s = state();
    if (!s.initialized || (parent != nullptr && !is_window(parent))) return nullptr;
    const bool button = is_button_class(class_name);
    const bool dialog = class_name == "#dialog";
    const WindowClass* registered = button || dialog ? nullptr : find_class(class_name);
    if (!button && !dialog && registered == nullptr) return nullptr;

    auto owned = std::make_unique<Window>();
    Window* window = owned.get();
    window->class_name = std::string(class_name);
    window->proc = button ? nullptr : dialog ? dialog_window_proc : registered->proc;
    window->rect = rect;
    window->parent = parent;
    window->id = id;
    if (parent == nullptr && window->rect.empty()) window->rect = {0, 0, kScreenWidth, kScreenHeight};
    const bool is_main = parent == nullptr && registered != nullptr && s.main == nullptr;
    s.windows.push_back(std::move(owned));
    if (parent != nullptr) {
        parent->children.push_back(window);
    } else {
        s.top_levels.push_back(window);
        if (is_main) s.main = window;
    }

    DWORD native_style = WS_CLIPSIBLINGS | (style & WS_VISIBLE);
    native_style |= parent != nullptr ? WS_CHILD : WS_POPUP;
    if (button) native_style |= BS_OWNERDRAW;
    RECT where = device_rect(window);
    HWND owner = parent != nullptr ? parent->hwnd : (is_main || s.main == nullptr) ? nullptr : s.main->hwnd;
    std::wstring name = widen(title);
    const wchar_t* native_class = button ? L"BUTTON" : dialog ? kDialogClass : L"TallyhueWindow";
    HWND hwnd = CreateWindowExW(parent == nullptr && !is_main ? WS_EX_TOOLWINDOW : 0, native_class,
                                name.c_str(), native_style, where.left, where.top, where.right - where.left,
                                where.bottom - where.top, owner,
                                parent != nullptr ? HMENU(intptr_t(id)) : nullptr, s.instance, window);
    if (hwnd == nullptr) {
        // Refused by its WM_CREATE (the system destroyed it already) or never made.
        forget(window);
        return nullptr;
    }
    if (button) {
        window->hwnd = hwnd;
        window->button_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(button_subclass_proc)));
    }
    if (is_main && !registered->icon.empty()) set_window_icon(hwnd, registered->icon);
    return window;
}

void destroy_window(Window* window) {
    if (!is_window(window)) return;
    while (!window->children.empty()) destroy_window(window->children.back());
    const bool uncovers = window->parent == nullptr && IsWindowVisible(window->hwnd);
    const Rect area = screen_rect(window);
    if (window->hwnd != nullptr && IsWindow(window->hwnd)) DestroyWindow(window->hwnd);
    forget(window);
    if (uncovers) invalidate_below(area);
}

namespace win32 {

void forget(Window* window) {
    if (!is_window(window)) return;
    State& s = state();
    if (s.has_taken && s.taken.window == window) s.has_taken = false;
    free_window(window);
}

}  // namespace win32

void show_window(Window* window, bool show) {
    if (!is_window(window)) return;
    end_quiet_peeks();
    const bool uncovers = !show && window->parent == nullptr && IsWindowVisible(window->hwnd);
    // A window shown over others stands over what they show now: what waits to be repainted below
    // it (a dialog that just closed) is painted first.
    if (show && window->parent == nullptr) repaint_below(window);
    ShowWindow(window->hwnd, show ? (window->parent == nullptr ? SW_SHOW : SW_SHOWNA) : SW_HIDE);
    if (uncovers) invalidate_below(screen_rect(window));
    if (show && window->parent == nullptr) {
        HWND focus = GetFocus();
        if (focus == nullptr || !IsWindowVisible(focus)) set_focus(window);
    }
}

void restore_window(Window* window) {
    if (is_window(window) && IsIconic(window->hwnd)) ShowWindow(window->hwnd, SW_RESTORE);
}

void set_foreground_window(Window* window) {
    if (!is_window(window)) return;
    SetForegroundWindow(top_level(window)->hwnd);
    set_focus(window);
}

bool is_iconic(Window* window) { return is_window(window) && IsIconic(window->hwnd); }

bool enable_window(Window* window, bool enable) {
    if (!is_window(window)) return false;
    const bool was_disabled = EnableWindow(window->hwnd, enable ? TRUE : FALSE) != FALSE;
    // The system takes the focus from a window it disables; keys go to the window again once it can
    // take them.
    if (enable && window->parent == nullptr && GetFocus() == nullptr && IsWindowVisible(window->hwnd))
        set_focus(window);
    return was_disabled;
}

bool is_window_enabled(Window* window) { return is_window(window) && IsWindowEnabled(window->hwnd); }

void set_focus(Window* window) {
    if (window != nullptr && !is_window(window)) return;
    // Behind a modal window the focus would only swallow the keys meant for it: it stays there.
    const auto& modal = state().modal;
    if (window != nullptr && !modal.empty() && top_level(window) != modal.back()) return;
    SetFocus(window != nullptr ? window->hwnd : nullptr);
}

Window* get_focus() { return window_of(GetFocus()); }

void move_window(Window* window, Rect rect, bool repaint) {
    if (!is_window(window)) return;
    window->rect = rect;
    RECT where = device_rect(window);
    SetWindowPos(window->hwnd, nullptr, where.left, where.top, where.right - where.left,
                 where.bottom - where.top, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
    // Children keep their place in the picture; their device positions follow the rounding of the parent's.
    for (Window* child : window->children) move_window(child, child->rect, repaint);
    if (repaint) invalidate(window);
}

void invalidate(Window* window) {
    if (!is_window(window)) return;
    end_quiet_peeks();
    RedrawWindow(window->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

Canvas begin_paint(Window* window) {
    if (!is_window(window)) return {};
    if (!window->painting) {
        BeginPaint(window->hwnd, &window->paint);
        window->painting = true;
    }
    return window_canvas(window);
}

void end_paint(Window* window, Canvas& canvas) {
    if (!is_window(window)) return;
    present(canvas.dirty);
    canvas.dirty = {};
    if (window->painting) {
        window->painting = false;
        EndPaint(window->hwnd, &window->paint);
    }
}

void release_dc(Window* window, Canvas& canvas) {
    (void)window;
    present(canvas.dirty);
    canvas.dirty = {};
}

}  // namespace platform
