// Synthetic input, delivered through the same path as the real devices: tests and tools use it
// to click, move and type at logical (1024 x 768) coordinates.
#pragma once

#include <cstdint>

namespace platform {

void inject_mouse_move(int x, int y);
void inject_mouse_button(int x, int y, bool down);
void inject_key(uint32_t vk, bool down);  // VK_* codes and letters 'A'-'Z', digits
void inject_key_repeat(uint32_t vk);      // one more key-down of a held key, as auto-repeat makes
void inject_text(const char* utf8);       // characters, as typed
void inject_activation(bool active);      // the program gains or loses the foreground
void inject_close_request();              // the desktop asks the program to close

// Lets the backend deliver what was injected (and anything else pending) without blocking.
void pump_events();

}  // namespace platform
