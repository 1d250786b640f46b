// What the backend-neutral files of the layer (platform/*.cpp) use of this backend, under the
// names every backend gives them.
#pragma once

#include <span>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace backend = sdl;

namespace sdl {
inline bool window_system_up() { return system().initialized; }
inline void push_modal(Window* window) { system().modal.push_back(window); }
inline WindowTree& window_tree() { return system(); }
inline bool is_visible(const Window* window) { return window->visible; }
// What the window hides of the windows beneath it, in the window; empty: all of it.
inline std::span<const Rect> opaque_parts(const Window* window) { return window->opaque; }
}  // namespace sdl

}  // namespace platform
