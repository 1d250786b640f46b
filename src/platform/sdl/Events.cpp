// SDL events become messages here: mouse input to the window under the pointer (or the one that
// holds the capture), keys to the focus, activation and close requests to the main window. Input
// for a disabled window, or one behind a modal window, is dropped as it arrives.
#include <SDL.h>

#include <ctime>

#include "platform/sdl/Keys.h"
#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform::sdl {

namespace {

// Drains SDL's queue and turns the events it knows into window messages. handle records the
// pointer and the left button in the shared WindowSystem first, then a route function picks the
// target from the capture, the focus and the modal list. Input and close requests are posted,
// while WM_SETCURSOR is sent. pump_if_due holds pumping to one run per reading of the coarse
// clock, and wait_for_event sleeps without taking events out of the queue.
constexpr uintptr_t kLeftButtonFlag = 0x0001;

struct PumpState {
    uint64_t last_coarse_ms = 0;
    int active = -1;  // as last told to the main window; unknown at first
};

PumpState& pump_state() {
    static PumpState s;
    return s;
}

// Reads the position and button from WindowSystem, so handle must store both before calling. The
// window with the capture comes first wherever the pointer is, which lets a pressed button see a
// release outside itself.
void route_mouse(uint32_t message) {
    WindowSystem& ws = system();
    Window* target = ws.capture != nullptr ? ws.capture : window_at(ws.pointer);
    if (target == nullptr || !accepts_input(target)) return;
    if (message == WM_MOUSEMOVE && ws.capture == nullptr) {
        send_message(target, WM_SETCURSOR, reinterpret_cast<uintptr_t>(target), WM_MOUSEMOVE);
        // The window's answer to WM_SETCURSOR may destroy it, so it is checked again before its
        // rectangle is read.
        if (!is_window(target)) return;
    }
    Rect where = screen_rect(target);
    // Relative to the target: pointer (120, 90) and a capturing window at (100, 100) give (20,
    // -10). A receiver must read each half as a signed 16-bit value, as button_proc does.
    intptr_t point = make_point_param(ws.pointer.x - where.x, ws.pointer.y - where.y);
    uintptr_t keys = ws.left_button ? kLeftButtonFlag : 0;
    post_input(target, message, keys, point);
}

// A focus window that is hidden gets no keys: they fall to the modal window opened last, or to the
// main window when there is none. The result may be null.
Window* key_target() {
    WindowSystem& ws = system();
    if (ws.focus != nullptr && is_shown(ws.focus)) return ws.focus;
    return ws.modal.empty() ? ws.main : ws.modal.back();
}

void route_key(const SDL_KeyboardEvent& key) {
    uint32_t vk = vk_of_sdl_key(key.keysym.sym);
    if (vk == 0) return;
    WindowSystem& ws = system();
    bool down = key.type == SDL_KEYDOWN;
    // Alt+F4 closes the main window whatever has the focus, and only the press is caught: the
    // release goes on as an ordinary WM_KEYUP.
    if (down && vk == VK_F4 && (key.keysym.mod & KMOD_ALT) != 0) {
        if (ws.main != nullptr && accepts_input(ws.main)) post_message(ws.main, WM_CLOSE, 0, 0);
        return;
    }
    Window* target = key_target();
    if (target == nullptr || !accepts_input(target)) return;
    // The repeat count is 1 for every event, auto-repeats included. A repeated key with Shift held
    // gives 1 | 1 << 28 | 1 << 30 = 0x50000001.
    intptr_t flags =
        1 | ((key.keysym.mod & KMOD_SHIFT) != 0 ? kShiftFlag : 0) | (key.repeat != 0 ? kRepeatFlag : 0);
    post_input(target, down ? WM_KEYDOWN : WM_KEYUP, vk, flags);
}

void route_text(const char* utf8) {
    Window* target = key_target();
    if (target == nullptr || !accepts_input(target)) return;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        uint32_t code = *p;
        // The lead byte tells how many bytes follow, and the mask strips its length bits. For 0xC3
        // 0xA9, extra is 1, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 posts 0xE9.
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        code &= extra == 0 ? 0x7F : (0x3F >> extra);
        ++p;
        // Stopping at the first byte that does not continue the character keeps a cut sequence
        // from running past the final zero.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) code = (code << 6) | (*p & 0x3F);
        post_input(target, WM_CHAR, code, 1);
    }
}

void set_active(bool active) {
    PumpState& s = pump_state();
    // Repeated reports of one state are dropped; the initial -1 equals neither state, so the first
    // report passes.
    if (s.active == int(active)) return;
    s.active = int(active);
    if (system().main != nullptr) post_message(system().main, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void handle(const SDL_Event& event) {
    WindowSystem& ws = system();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            ws.pointer = window_to_logical({event.motion.x, event.motion.y});
            route_mouse(WM_MOUSEMOVE);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            ws.pointer = window_to_logical({event.button.x, event.button.y});
            ws.left_button = event.type == SDL_MOUSEBUTTONDOWN;
            route_mouse(ws.left_button ? WM_LBUTTONDOWN : WM_LBUTTONUP);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            route_key(event.key);
            break;
        case SDL_TEXTINPUT:
            route_text(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    set_active(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    set_active(false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    refresh_scaling();
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            if (ws.main != nullptr) post_message(ws.main, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

void pump_sdl_events() {
    if (!system().initialized) return;
    end_session_if_asked();
    // Pumping happens inside the program's calls; it must not leave a system error behind.
    ErrnoKeeper keep;
    serve_instance_requests();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    flush_present_if_due();
}

void pump_if_due() {
    // The coarse clock is read in a few nanoseconds; peeking runs once per pixel of a fill.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    if (ms == pump_state().last_coarse_ms) return;
    // Stored before pumping, so a nested call at the same clock reading returns instead of pumping
    // again.
    pump_state().last_coarse_ms = ms;
    pump_sdl_events();
}

void wait_for_event(uint32_t timeout_ms) {
    end_quiet_peeks();
    ErrnoKeeper keep;
    if (system().initialized) {
        // With a null event SDL leaves what arrived in its queue, where the next pump finds it.
        SDL_WaitEventTimeout(nullptr, int(timeout_ms));
    } else {
        SDL_Delay(timeout_ms);
    }
}

}  // namespace platform::sdl
