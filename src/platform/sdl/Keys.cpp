// The key table between SDL and the program's key codes.
#include "platform/sdl/Keys.h"

#include "platform/Messages.h"

namespace platform::sdl {

namespace {

// Maps letters and digits by arithmetic and the other keys by a linear search of one table that
// serves both directions. Several SDL keys may share one code, so a round trip can return a
// different key from the one it began with.
struct KeyPair {
    SDL_Keycode sdl;
    uint32_t vk;
};

constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},  {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},   {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},       {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},   {SDLK_DOWN, VK_DOWN},
    {SDLK_F4, VK_F4},
};

}  // namespace

uint32_t vk_of_sdl_key(SDL_Keycode key) {
    // SDL names letter keys by their lower-case character, and the program's codes are the
    // capitals: SDLK_c is 2 past SDLK_a and gives 'C'. Case travels separately in kShiftFlag.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + uint32_t(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + uint32_t(key - SDLK_0);
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl == key) return pair.vk;
    }
    return 0;
}

SDL_Keycode sdl_key_of_vk(uint32_t vk) {
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + SDL_Keycode(vk - 'A');
    if (vk >= '0' && vk <= '9') return SDLK_0 + SDL_Keycode(vk - '0');
    for (const KeyPair& pair : kKeys) {
        // The first match wins, so table order matters: VK_RETURN gives SDLK_RETURN, not the
        // keypad's Enter, and VK_SHIFT the left Shift.
        if (pair.vk == vk) return pair.sdl;
    }
    return SDLK_UNKNOWN;
}

uint32_t character_of_key(uint32_t vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    // Shift does not change digits.
    if (vk >= '0' && vk <= '9') return vk;
    switch (vk) {
        case VK_SPACE:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_BACK:
        case VK_TAB:
            return vk;
        default:
            return 0;
    }
}

}  // namespace platform::sdl
