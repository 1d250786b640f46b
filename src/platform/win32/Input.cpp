// Synthetic input through SendInput, so that it takes the path of real devices: the system routes
// it to the window under the pointer or with the focus, keeps the key state for translation and
// merges it as it merges the user's. Positions are turned from the picture into monitor pixels.
#include "platform/Input.h"

#include <string>

#include "platform/win32/Backend.h"

namespace platform {

using namespace win32;

namespace {

void send(INPUT input) { SendInput(1, &input, sizeof input); }

INPUT mouse_at(int x, int y, DWORD flags) {
    const Letterbox& box = state().letterbox;
    // The pixel's centre in the 0..65535 range of absolute positions, which the system truncates.
    const POINT device = box.device_centre({x, y});
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG((device.x + 0.5) * 65536.0 / box.monitor_width);
    input.mi.dy = LONG((device.y + 0.5) * 65536.0 / box.monitor_height);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return input;
}

}  // namespace

void inject_mouse_move(int x, int y) { send(mouse_at(x, y, 0)); }

void inject_mouse_button(int x, int y, bool down) {
    send(mouse_at(x, y, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
}

void inject_key(uint32_t vk, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(vk);
    input.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    send(input);
}

// The system marks a key-down of a key that is down already as a repeat, as the keyboard's own.
void inject_key_repeat(uint32_t vk) { inject_key(vk, true); }

// Text arrives as an input method hands it over: characters, without key presses.
void inject_text(const char* utf8) {
    Window* target = get_focus();
    if (target == nullptr) target = state().modal.empty() ? state().main : state().modal.back();
    if (target == nullptr) return;
    const std::wstring text = widen(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        post_message(target, WM_CHAR, code, 1);
    }
}

void inject_activation(bool active) {
    if (state().main != nullptr) post_message(state().main, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void inject_close_request() {
    if (state().main != nullptr) PostMessageW(state().main->hwnd, WM_CLOSE, 0, 0);
}

void pump_events() {
    // The system's queue already holds what was injected; a peek lets it deliver sent messages.
    MSG native;
    PeekMessageW(&native, nullptr, 0, 0, PM_NOREMOVE);
    end_quiet_peeks();
}

}  // namespace platform
