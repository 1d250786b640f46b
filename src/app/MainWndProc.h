// The window procedure of the main window: the screen states, the paint handler and the
// dispatch of the command buttons' commands.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

intptr_t MainWndProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
