// The main window's own mouse and keyboard input: the fill at a click, the Clear command, and the
// shortcuts that flash a button and post its command.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

int OnCreate(platform::Window* window);
int OnMouseMove(intptr_t lparam);
int OnLButtonDown(platform::Window* window, intptr_t lparam);
int OnClear(platform::Window* window);
int OnChar(platform::Window* window, uint32_t character);
int OnKeyDown(platform::Window* window, uint32_t key);
