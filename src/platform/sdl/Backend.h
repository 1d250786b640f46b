// What the backend-neutral files of the layer (platform/*.cpp) use of this backend, under the
// names every backend gives them.
#pragma once

#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace backend = sdl;

namespace sdl {
inline bool window_system_up() { return system().initialized; }
inline void push_modal(Window* window) { system().modal.push_back(window); }
}  // namespace sdl

}  // namespace platform
