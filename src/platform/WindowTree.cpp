// The window tree's geometry, stacking and clipping, and the parts of the window API that only read
// the tree, for every backend.
#include "platform/WindowTree.h"

#include <algorithm>

#include "Backend.h"  // the backend's own, from its folder

namespace platform {

namespace {

// Replaces every rectangle by what the hole leaves of it. One that is wholly covered adds nothing,
// so the list may end up empty.
void subtract_all(std::vector<Rect>& rects, const Rect& hole) {
    std::vector<Rect> result;
    for (const Rect& rect : rects) subtract(rect, hole, result);
    rects.swap(result);
}

}  // namespace

// Each window's position is relative to its parent, so the ancestors' positions are added up: a
// child at (10, 20) in a top-level window at (100, 50) lies at (110, 70). The size stays the
// window's own, not clipped to its parents.
Rect screen_rect(const Window* window) {
    Rect rect = window->rect;
    for (const Window* up = window->parent; up != nullptr; up = up->parent) {
        rect.x += up->rect.x;
        rect.y += up->rect.y;
    }
    return rect;
}

Window* top_level(Window* window) {
    while (window->parent != nullptr) window = window->parent;
    return window;
}

bool is_shown(const Window* window) {
    for (; window != nullptr; window = window->parent) {
        if (!backend::is_visible(window)) return false;
    }
    return true;
}

// Siblings are kept bottom to top, so everything after the window lies above it. The span looks
// into the live list: creating or destroying a sibling invalidates it.
std::span<Window* const> windows_above(const Window* window) {
    const auto& siblings = window->parent ? window->parent->children : backend::window_tree().top_levels;
    auto at = std::find(siblings.begin(), siblings.end(), window);
    if (at == siblings.end()) return {};
    return {std::next(at), siblings.end()};
}

// The strips above and below the hole take the full width, those left and right only the hole's
// height, so the pieces never overlap. A hole (40, 40, 20, 20) in (0, 0, 100, 100) leaves (0, 0,
// 100, 40), (0, 60, 100, 40), (0, 40, 40, 20) and (60, 40, 40, 20).
void subtract(const Rect& from, const Rect& hole, std::vector<Rect>& out) {
    Rect cut = from.intersect(hole);
    if (cut.empty()) {
        out.push_back(from);
        return;
    }
    if (cut.y > from.y) out.push_back({from.x, from.y, from.w, cut.y - from.y});
    if (cut.y + cut.h < from.y + from.h)
        out.push_back({from.x, cut.y + cut.h, from.w, from.y + from.h - cut.y - cut.h});
    if (cut.x > from.x) out.push_back({from.x, cut.y, cut.x - from.x, cut.h});
    if (cut.x + cut.w < from.x + from.w)
        out.push_back({cut.x + cut.w, cut.y, from.x + from.w - cut.x - cut.w, cut.h});
}

// Starts from the one rectangle that the ancestors and the screen leave of the window, then cuts
// out whatever covers it.
std::vector<Rect> visible_rects(const Window* window) {
    if (!is_shown(window)) return {};
    Rect rect = screen_rect(window);
    for (const Window* up = window->parent; up != nullptr; up = up->parent)
        rect = rect.intersect(screen_rect(up));
    rect = rect.intersect({0, 0, backend::kScreenWidth, backend::kScreenHeight});
    if (rect.empty()) return {};
    std::vector<Rect> rects{rect};
    for (const Window* child : window->children) {
        if (backend::is_visible(child)) subtract_all(rects, screen_rect(child));
    }
    // Climbs to the top level because a window stacked above an ancestor covers this one too, not
    // just its own siblings.
    for (const Window* level = window; level != nullptr; level = level->parent) {
        for (const Window* above : windows_above(level)) {
            if (!backend::is_visible(above)) continue;
            const Rect where = screen_rect(above);
            const std::span<const Rect> opaque = backend::opaque_parts(above);
            // No opaque parts means the window hides all of its rectangle; the loop below then has
            // nothing to do. Parts are relative to their window and are shifted to the screen
            // first.
            if (opaque.empty()) subtract_all(rects, where);
            for (const Rect& part : opaque) {
                subtract_all(rects, {where.x + part.x, where.y + part.y, part.w, part.h});
            }
        }
    }
    return rects;
}

// The clip is worked out once, at this call: a canvas kept while windows move, show or hide still
// has the old one.
Canvas window_canvas(Window* window) {
    Canvas canvas;
    canvas.target = &backend::screen();
    Rect rect = screen_rect(window);
    canvas.origin = {rect.x, rect.y};
    canvas.clip = visible_rects(window);
    canvas.window = window;
    return canvas;
}

// The lists of plain pointers are cleared first, while window->parent can still be read; erasing
// the owning entry last frees the window, and the caller's pointer is dead from then on.
void free_window(Window* window) {
    WindowTree& tree = backend::window_tree();
    if (tree.main == window) tree.main = nullptr;
    std::erase(tree.modal, window);
    std::erase(window->parent != nullptr ? window->parent->children : tree.top_levels, window);
    std::erase_if(tree.windows, [&](const std::unique_ptr<Window>& owned) { return owned.get() == window; });
}

void shutdown() {
    // The list below is held by reference, since the loop ends only as each destroyed window
    // leaves it.
    if (!backend::window_system_up()) return;
    // Every window ends, the topmost first, while the system that shows them is still there.
    const auto& top_levels = backend::window_tree().top_levels;
    while (!top_levels.empty()) destroy_window(top_levels.back());
    backend::close_window_system();
    backend::end_quiet_peeks();
}

// Only compares addresses and never reads through the pointer, so a window already freed may be
// asked about. A new window at the same address would pass for the old one.
bool is_window(Window* window) {
    if (window == nullptr) return false;
    const auto& windows = backend::window_tree().windows;
    return std::any_of(windows.begin(), windows.end(),
                       [&](const std::unique_ptr<Window>& owned) { return owned.get() == window; });
}

Rect get_window_rect(Window* window) { return is_window(window) ? screen_rect(window) : Rect{}; }

Window* get_parent(Window* window) { return is_window(window) ? window->parent : nullptr; }

int get_window_id(Window* window) { return is_window(window) ? window->id : 0; }

// Searches direct children only; of several with the same id, the lowest in the stacking wins.
Window* get_child(Window* parent, int id) {
    if (!is_window(parent)) return nullptr;
    for (Window* child : parent->children) {
        if (child->id == id) return child;
    }
    return nullptr;
}

Canvas get_dc(Window* window) {
    if (!is_window(window)) return {};
    return window_canvas(window);
}

const Surface& screen_surface() { return backend::screen(); }

}  // namespace platform
