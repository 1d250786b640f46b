// The layer's window tree, whatever the backend: the windows it owns, their stacking and geometry,
// and what of a window the user sees. Each backend's window system is a tree with its own state
// added; its Backend.h says whether a window is visible and what it hides of the windows beneath.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/Drawing.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

namespace platform {

struct WindowTree {
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<Window*> top_levels;  // bottom to top
    Window* main = nullptr;
    std::vector<Window*> modal;  // modal windows, innermost last
    std::vector<WindowClass> classes;
};

Rect screen_rect(const Window* window);
Window* top_level(Window* window);
bool is_shown(const Window* window);  // it and its ancestors are visible
// The windows stacked above `window` among its siblings (the top levels for a top-level window),
// bottom to top.
std::span<Window* const> windows_above(const Window* window);
// The screen rectangles the window may draw on: inside it and its ancestors, outside its visible
// children and whatever lies above it.
std::vector<Rect> visible_rects(const Window* window);
// `from` less `hole`, as up to four rectangles added to `out`.
void subtract(const Rect& from, const Rect& hole, std::vector<Rect>& out);
// A canvas on the screen for drawing into the window, clipped to what the user sees of it.
Canvas window_canvas(Window* window);
// Takes the window out of the tree, the main window and the modal stack, and frees it; its children
// are gone already.
void free_window(Window* window);

}  // namespace platform
