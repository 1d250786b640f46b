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
    // The centre of the picture's pixel, in the 0..65535 range of absolute positions.
    double device_x = (box.device_x(x) + box.device_x(x + 1)) / 2.0;
    double device_y = (box.device_y(y) + box.device_y(y + 1)) / 2.0;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG((device_x * 65536.0 + 32768.0) / box.monitor_width);
    input.mi.dy = LONG((device_y * 65536.0 + 32768.0) / box.monitor_height);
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

void inject_text(const char* utf8) {
    for (wchar_t unit : widen(utf8)) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = unit;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        send(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        send(input);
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
