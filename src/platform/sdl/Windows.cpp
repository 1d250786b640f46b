// The SDL backend's windows: creation and destruction, visibility, enabling, focus, invalidation
// and the paint canvases (the tree's geometry and clipping are platform/WindowTree.cpp's).
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace sdl {

// The state is built on the first call and lives until the program ends. close_window_system
// assigns a fresh WindowSystem over it, so a reference to it stays good across a restart, while
// window pointers read from it before do not.
WindowSystem& system() {
    static WindowSystem state;
    return state;
}

// A disabled or hidden ancestor shuts out everything inside it. Only the last entry of the modal
// stack counts: with a message box open over a dialog, the dialog gets no input either.
bool accepts_input(Window* window) {
    for (const Window* up = window; up != nullptr; up = up->parent) {
        if (!up->enabled || !up->visible) return false;
    }
    const auto& modal = system().modal;
    return modal.empty() || top_level(window) == modal.back();
}

namespace {

// Looks at the window's own flag only; hidden ancestors are ruled out because the search descends
// from the top-level window. Disabled windows are hit as well.
bool hit(Window* window, Point point) { return window->visible && screen_rect(window).contains(point); }

// Children are stored bottom to top, so the reverse walk meets the topmost first. The part of a
// child that sticks out of its parent is never found, since the point must lie in the parent
// before its children are tried.
Window* deepest_at(Window* window, Point point) {
    for (auto child = window->children.rbegin(); child != window->children.rend(); ++child) {
        if (hit(*child, point)) return deepest_at(*child, point);
    }
    return window;
}

// The new focus is stored before either message goes out, because a handler may move it again.
// Going from A to B, if A's WM_KILLFOCUS handler sets C, the inner call tells B and C, and the
// outer one then finds the focus is not B and sends no late WM_SETFOCUS.
void change_focus(Window* to) {
    WindowSystem& ws = system();
    Window* from = ws.focus;
    if (from == to) return;
    ws.focus = to;
    if (from != nullptr) send_message(from, WM_KILLFOCUS, reinterpret_cast<uintptr_t>(to), 0);
    if (to != nullptr && ws.focus == to) send_message(to, WM_SETFOCUS, reinterpret_cast<uintptr_t>(from), 0);
}

}  // namespace

Window* window_at(Point point) {
    const auto& levels = system().top_levels;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (hit(*level, point)) return deepest_at(*level, point);
    }
    return nullptr;
}

// Every change of the flag must come through here: invalid_count is the number of flagged windows,
// and the early return keeps a window flagged twice from counting twice.
void set_invalid(Window* window, bool invalid) {
    if (window->invalid == invalid) return;
    window->invalid = invalid;
    system().invalid_count += invalid ? 1 : -1;
    if (invalid) end_quiet_peeks();
}

void invalidate_tree(Window* window) {
    set_invalid(window, true);
    for (Window* child : window->children) invalidate_tree(child);
}

// The list runs bottom to top, so the walk ends on reaching `above`; a null matches no entry and
// lets it run through. A window that meets the area is repainted whole, children included.
void invalidate_below(Window* above, Rect area) {
    std::vector<Window*> levels = system().top_levels;
    for (Window* level : levels) {
        if (level == above) break;
        if (level->visible && !screen_rect(level).intersect(area).empty()) invalidate_tree(level);
    }
}

// Hidden windows keep their flag and are counted, so null can come back even when the count is not
// zero.
Window* next_invalid_window() {
    if (system().invalid_count == 0) return nullptr;
    // Parents before children, the bottom window first: what lies above repaints over it.
    Window* found = nullptr;
    // A lambda cannot name itself, so it is handed itself as `self` to recurse.
    auto search = [&](auto& self, Window* window) -> void {
        if (found != nullptr || !window->visible) return;
        if (window->invalid) {
            found = window;
            return;
        }
        for (Window* child : window->children) self(self, child);
    };
    for (Window* level : system().top_levels) search(search, level);
    return found;
}

// A window leaves the search once begin_paint clears its flag. One that stays invalid ends the
// whole pass, and those after it wait too.
void paint_invalid_windows() {
    Window* last = nullptr;
    while (Window* window = next_invalid_window()) {
        if (window == last) break;  // its paint left it invalid: the queue will try again
        last = window;
        send_message(window, WM_PAINT, 0, 0);
    }
}

void drawn_beneath(Window* window, Rect area) {
    if (area.empty()) return;
    for (Window* above : windows_above(top_level(window))) {
        if (above->visible && above->box != nullptr) shade_box_shadow(above, area);
    }
}

}  // namespace sdl

using namespace sdl;

// Names differ by more than case or the second is refused. create_window tries its built-in names
// before this list.
bool register_class(const WindowClass& window_class) {
    if (window_class.name.empty() || window_class.proc == nullptr) return false;
    auto& classes = system().classes;
    auto same = [&](const WindowClass& c) {
        return SDL_strcasecmp(c.name.c_str(), window_class.name.c_str()) == 0;
    };
    if (std::any_of(classes.begin(), classes.end(), same)) return false;
    classes.push_back(window_class);
    return true;
}

Window* create_window(std::string_view class_name, std::string_view title, uint32_t style, Rect rect,
                      Window* parent, int id) {
    WindowSystem& ws = system();
    if (!ws.initialized || (parent != nullptr && !is_window(parent))) return nullptr;
    std::string name(class_name);
    WindowProc proc = nullptr;
    const WindowClass* registered = nullptr;
    if (SDL_strcasecmp(name.c_str(), "button") == 0) {
        proc = button_proc;
    } else if (name == "#dialog") {
        proc = dialog_window_proc;
    } else if (name == "#messagebox") {
        proc = message_box_proc;
    } else {
        for (const WindowClass& c : ws.classes) {
            if (SDL_strcasecmp(c.name.c_str(), name.c_str()) == 0) registered = &c;
        }
        if (registered == nullptr) return nullptr;
        proc = registered->proc;
    }
    auto owned = std::make_unique<Window>();
    Window* window = owned.get();
    window->class_name = name;
    window->proc = proc;
    window->title = std::string(title);
    window->rect = rect;
    window->parent = parent;
    window->id = id;
    window->style = style;
    window->visible = (style & WS_VISIBLE) != 0;
    // The system owns the window from here on; `window` stays valid because only the ownership
    // moves.
    ws.windows.push_back(std::move(owned));
    if (parent != nullptr) {
        parent->children.push_back(window);
    } else {
        if (window->rect.empty()) window->rect = {0, 0, kScreenWidth, kScreenHeight};
        ws.top_levels.push_back(window);
        // The first top-level window of a registered class becomes the main one, which lends the
        // SDL window its title and icon. Dialogs and message boxes leave `registered` null and so
        // never qualify.
        if (ws.main == nullptr && registered != nullptr) {
            ws.main = window;
            set_window_title(window->title);
            if (!registered->icon.empty()) set_window_icon(registered->icon);
        }
    }
    // The window is already in the tree, so its WM_CREATE handler can create children in it. A
    // refusal with -1 goes through destroy_window, and WM_DESTROY is still sent.
    if (send_message(window, WM_CREATE, 0, 0) == -1) {
        destroy_window(window);
        return nullptr;
    }
    if (window->visible) invalidate_tree(window);
    return window;
}

void destroy_window(Window* window) {
    WindowSystem& ws = system();
    if (!is_window(window)) return;
    while (!window->children.empty()) destroy_window(window->children.back());
    // Both are taken now because the window is freed before they are used.
    bool was_shown = is_shown(window);
    Rect area = screen_rect(window);
    send_message(window, WM_DESTROY, 0, 0);
    if (!is_window(window)) return;  // destroyed again from its own WM_DESTROY

    // The focus passes to the parent without messages, and becomes null for a top-level window.
    if (ws.focus == window) ws.focus = window->parent;
    if (ws.capture == window) ws.capture = nullptr;
    remove_messages_of(window);
    remove_timers_of(window);
    // Must come before the window is freed, or invalid_count would stay one too high for good.
    set_invalid(window, false);
    Window* parent = window->parent;
    free_window(window);
    if (!was_shown) return;
    if (parent != nullptr) {
        set_invalid(parent, true);
    } else {
        // The window has left the list and can no longer mark a place in it, so all levels are
        // checked.
        invalidate_below(nullptr, area);
    }
}

void show_window(Window* window, bool visible) {
    if (!is_window(window) || window->visible == visible) return;
    // What a closed window uncovered is repainted before a new one stands over it; else its last
    // frame would show around the new one until the queue next runs dry.
    if (visible && window->parent == nullptr) paint_invalid_windows();
    window->visible = visible;
    if (visible) {
        invalidate_tree(window);
        if (window == system().main) show_sdl_window(true);
        // A new top-level window takes the focus only where no shown window has it; set_focus may
        // still refuse it behind a modal window.
        if (window->parent == nullptr && (system().focus == nullptr || !is_shown(system().focus)))
            set_focus(window);
    } else if (window->parent != nullptr) {
        set_invalid(window->parent, true);
    } else {
        invalidate_below(window, screen_rect(window));
        if (window == system().main) show_sdl_window(false);
    }
}

void restore_window(Window* window) {
    if (window == system().main) restore_sdl_window();
}

void set_foreground_window(Window* window) {
    if (!is_window(window)) return;
    if (top_level(window) == system().main) raise_sdl_window();
    set_focus(window);
}

bool is_iconic(Window* window) { return window == system().main && sdl_window_minimized(); }

// Returns whether the window was disabled before, not whether the call worked. Disabling any
// window also ends a capture held elsewhere in the same top-level window.
bool enable_window(Window* window, bool enable) {
    if (!is_window(window)) return false;
    bool was_disabled = !window->enabled;
    window->enabled = enable;
    if (!enable && system().capture != nullptr && top_level(system().capture) == top_level(window)) {
        system().capture = nullptr;
    }
    return was_disabled;
}

bool is_window_enabled(Window* window) { return is_window(window) && window->enabled; }

// Null passes both checks and clears the focus, even while a modal window is open.
void set_focus(Window* window) {
    if (window != nullptr && !is_window(window)) return;
    // Behind a modal window the focus would only swallow the keys meant for it (a window that
    // repaints behind a dialog may ask for the focus): it stays with the modal window.
    const auto& modal = system().modal;
    if (window != nullptr && !modal.empty() && top_level(window) != modal.back()) return;
    change_focus(window);
}

Window* get_focus() { return system().focus; }

void move_window(Window* window, Rect rect, bool repaint) {
    if (!is_window(window)) return;
    // The old place is needed after the move, to repaint what the window uncovers there.
    Rect before = screen_rect(window);
    window->rect = rect;
    if (!is_shown(window)) return;
    if (window->parent != nullptr) {
        set_invalid(window->parent, true);
    } else {
        invalidate_below(window, before);
    }
    // A top-level window is repainted even when `repaint` is false.
    if (repaint || window->parent == nullptr) invalidate_tree(window);
}

void invalidate(Window* window) {
    if (is_window(window)) invalidate_tree(window);
}

Canvas begin_paint(Window* window) {
    if (!is_window(window)) return {};
    // Cleared before the drawing, so that an invalidation made during the paint survives and
    // brings another one.
    set_invalid(window, false);
    return window_canvas(window);
}

void end_paint(Window* window, Canvas& canvas) {
    if (!is_window(window)) return;
    // The children draw over the parent's picture before the screen shows it, in one present.
    hold_presents(true);
    // Walks a copy, since a paint handler may create or destroy siblings; is_window comes first so
    // that a destroyed child is not read.
    for (Window* child : std::vector<Window*>(window->children)) {
        if (is_window(child) && child->invalid && is_shown(child)) send_message(child, WM_PAINT, 0, 0);
    }
    hold_presents(false);
    // The shadows are shaded before the present, so the screen does not show the fresh picture
    // without them.
    drawn_beneath(window, canvas.dirty);
    present(canvas.dirty);
    canvas.dirty = {};
}

// Unlike end_paint, this paints no children, and it presents what was drawn even if the window has
// gone since.
void release_dc(Window* window, Canvas& canvas) {
    if (is_window(window)) drawn_beneath(window, canvas.dirty);
    present(canvas.dirty);
    canvas.dirty = {};
}

}  // namespace platform
