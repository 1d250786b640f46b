// Synthetic input pushed into SDL's queue, so that it takes the path of real devices: mouse
// positions are turned from logical into window coordinates, which the event pump maps back.
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/Keys.h"
#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {

// Builds SDL events by hand and pushes them into SDL's queue, where they wait until the event pump
// turns them into messages. The button and Shift states are remembered here between calls, because
// each event must carry the state that earlier ones set up. Both change even when push drops the
// event because the window system is not initialized.
struct InjectedState {
    bool left_down = false;
    bool shift_down = false;
};

InjectedState& state() {
    static InjectedState s;
    return s;
}

uint32_t window_id() { return sdl::sdl_window() != nullptr ? SDL_GetWindowID(sdl::sdl_window()) : 0; }

void to_window(int x, int y, int& wx, int& wy) {
    const Point window = sdl::logical_to_window({x, y});
    wx = window.x;
    wy = window.y;
}

void push(SDL_Event& event) {
    if (sdl::system().initialized) SDL_PushEvent(&event);
}

}  // namespace

void inject_mouse_move(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id();
    event.motion.state = state().left_down ? SDL_BUTTON_LMASK : 0;
    to_window(x, y, event.motion.x, event.motion.y);
    push(event);
}

void inject_mouse_button(int x, int y, bool down) {
    // The move goes first and still carries the old button state, so the pointer is in place
    // before the button changes, as with a real mouse.
    inject_mouse_move(x, y);
    state().left_down = down;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    to_window(x, y, event.button.x, event.button.y);
    push(event);
}

namespace {

void push_key(uint32_t vk, bool down, bool repeat) {
    SDL_Keycode key = sdl::sdl_key_of_vk(vk);
    // A code without an SDL key is ignored and leaves the Shift state as it was.
    if (key == SDLK_UNKNOWN) return;
    // Updated before the modifiers are filled in, so a Shift press carries KMOD_LSHIFT itself and
    // its release does not. Alt is never set, so an injected F4 arrives as a plain key.
    if (vk == VK_SHIFT) state().shift_down = down;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window_id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = state().shift_down ? KMOD_LSHIFT : KMOD_NONE;
    push(event);
}

}  // namespace

void inject_key(uint32_t vk, bool down) { push_key(vk, down, false); }

void inject_key_repeat(uint32_t vk) { push_key(vk, true, true); }

void inject_text(const char* utf8) {
    // SDL's text events hold a few bytes each; split longer text on character boundaries.
    const size_t limit = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    size_t length = std::strlen(utf8);
    for (size_t start = 0; start < length;) {
        size_t end = std::min(length, start + limit);
        // Backs up while the next slice would begin inside a character. With a limit of 31 and a
        // two-byte character at bytes 30 and 31, end drops from 31 to 30 and the character opens
        // the next event. Keeping at least one byte makes sure the loop moves on.
        while (end > start + 1 && end < length && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window_id();
        std::memcpy(event.text.text, utf8 + start, end - start);
        push(event);
        start = end;
    }
}

// Sending the state the program already has produces no message, since the pump reports changes
// only.
void inject_activation(bool active) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_id();
    event.window.event = active ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    push(event);
}

void inject_close_request() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

void pump_events() { sdl::pump_sdl_events(); }

}  // namespace platform
