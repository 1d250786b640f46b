// Key codes: SDL keys to the VK_* codes of Messages.h and back, and the characters keys make.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// A WM_KEYDOWN's lparam: the repeat count in the low 16 bits; this flag while Shift is held, so
// that translation knows the case; the repeat flag when the key was down already (auto-repeat).
constexpr intptr_t kRepeatCountMask = 0xFFFF;
constexpr intptr_t kShiftFlag = intptr_t(1) << 28;
constexpr intptr_t kRepeatFlag = intptr_t(1) << 30;

uint32_t vk_of_sdl_key(SDL_Keycode key);  // 0 for keys the program has no code for
SDL_Keycode sdl_key_of_vk(uint32_t vk);   // SDLK_UNKNOWN for codes without a key
// The character a key press makes (0 for none): letters, digits, space, Enter, Escape, Backspace, Tab.
uint32_t character_of_key(uint32_t vk, bool shift);

}  // namespace platform::sdl
