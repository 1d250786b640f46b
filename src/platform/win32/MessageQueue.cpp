// The UI thread's message queue is the system's own: it keeps sent before posted before input,
// makes paint and timer messages only when nothing else waits, and merges auto-repeated keys.
// A peek that finds nothing at all lets the next ones answer from a counter (platform/QuietPeeks.cpp).
#include <algorithm>

#include "platform/win32/Backend.h"

namespace platform {

namespace win32 {

namespace {

bool is_input(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || is_mouse_message(message);
}

// Input that reached a window while it or one of its parents was disabled: with no window to take
// the focus the system hands keys to the active window all the same.
bool reached_disabled_window(const MSG& native) {
    if (!is_input(native.message)) return false;
    // Up the layer's own tree: a dialog's owner is not its parent.
    for (const Window* window = window_of(native.hwnd); window != nullptr; window = window->parent) {
        if (!IsWindowEnabled(window->hwnd)) return true;
    }
    return false;
}

constexpr LPARAM kWasDown = LPARAM(1) << 30;

// Auto-repeated key-downs that piled up behind this key-down, a press or a repeat, become part of
// it, their repeats added to its count, so that a held key leaves no backlog once it is released.
// Only the repeats that come next among the window's input merge: a release, another key or a
// mouse message ends the run (the range runs from the first key message to the last mouse one).
void merge_key_repeats(MSG& native) {
    if (native.message != WM_KEYDOWN) return;
    MSG next;
    while (PeekMessageW(&next, native.hwnd, WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
           next.message == WM_KEYDOWN && next.wParam == native.wParam && (next.lParam & kWasDown) != 0) {
        PeekMessageW(&next, native.hwnd, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE);
        const LPARAM count = std::min<LPARAM>((native.lParam & 0xFFFF) + (next.lParam & 0xFFFF), 0xFFFF);
        native.lParam = (native.lParam & ~LPARAM(0xFFFF)) | count;
    }
}

// The layer's view of a message the system gave: mouse positions in the picture, handles as windows.
// False for a message that is not the layer's to see.
bool take_native(MSG native, Message& message, bool removed) {
    State& s = state();
    Window* window = window_of(native.hwnd);
    if (native.hwnd != nullptr && window == nullptr) return false;
    if (reached_disabled_window(native)) return false;
    if (removed) merge_key_repeats(native);
    message = {window, native.message, native.wParam, native.lParam};
    if (window != nullptr && is_mouse_message(native.message))
        message.lparam = to_logical_point(window, native.lParam);
    s.native = native;
    s.taken = message;
    s.has_taken = true;
    return true;
}

bool same(const Message& a, const Message& b) {
    return a.window == b.window && a.message == b.message && a.wparam == b.wparam && a.lparam == b.lparam;
}

// The system's form of a message: the one last taken as it came, else made from the layer's.
MSG native_of(const Message& message) {
    State& s = state();
    if (s.has_taken && same(message, s.taken)) return s.native;
    MSG native{};
    native.hwnd = message.window != nullptr ? message.window->hwnd : nullptr;
    native.message = message.message;
    native.wParam = message.wparam;
    native.lParam = message.window != nullptr && is_mouse_message(message.message)
                        ? to_device_point(message.window, message.lparam)
                        : message.lparam;
    native.time = GetMessageTime();
    return native;
}

}  // namespace

}  // namespace win32

using namespace win32;

void post_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    end_quiet_peeks();
    if (window == nullptr) {
        PostThreadMessageW(GetCurrentThreadId(), message, wparam, lparam);
    } else if (is_window(window)) {
        PostMessageW(window->hwnd, message, wparam, lparam);
    }
}

intptr_t send_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!is_window(window)) return 0;
    // The layer's own windows take the layer's parameters as they are; the system's buttons
    // answer the system's messages themselves.
    if (window->proc != nullptr) return window->proc(window, message, wparam, lparam);
    return SendMessageW(window->hwnd, message, wparam, lparam);
}

void post_quit_message(int exit_code) {
    end_quiet_peeks();
    PostQuitMessage(exit_code);
}

bool get_message(Message& message) {
    MSG native;
    for (;;) {
        BOOL got = GetMessageW(&native, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            message = {nullptr, WM_QUIT, got == 0 ? native.wParam : 0, 0};
            return false;
        }
        if (take_native(native, message, true)) return true;
        // A window of the system's own (an input method's, say) is served at once; input for a
        // disabled window is dropped.
        if (reached_disabled_window(native)) continue;
        TranslateMessage(&native);
        DispatchMessageW(&native);
    }
}

bool detail::peek_queue(Message& message, Window* window, uint32_t first, uint32_t last, bool remove) {
    if (window != nullptr && !is_window(window)) return false;
    HWND hwnd = window != nullptr ? window->hwnd : nullptr;
    MSG native;
    while (PeekMessageW(&native, hwnd, first, last, remove ? PM_REMOVE : PM_NOREMOVE)) {
        if (native.message == WM_QUIT) {
            message = {nullptr, WM_QUIT, native.wParam, 0};
            return true;
        }
        if (take_native(native, message, remove)) return true;
        // What the layer does not see is taken out of the way: served at once, or dropped.
        if (!remove) PeekMessageW(&native, native.hwnd, native.message, native.message, PM_REMOVE);
        if (reached_disabled_window(native)) continue;
        TranslateMessage(&native);
        DispatchMessageW(&native);
    }
    // Only an empty queue may go quiet: a filtered peek may pass over a message.
    if (first == 0 && last == 0 && GetQueueStatus(QS_ALLINPUT) == 0) begin_quiet_peeks();
    return false;
}

void translate_message(const Message& message) {
    MSG native = native_of(message);
    TranslateMessage(&native);
}

intptr_t dispatch_message(const Message& message) {
    if (message.window == nullptr || !is_window(message.window)) return 0;
    MSG native = native_of(message);
    return DispatchMessageW(&native);
}

bool set_timer(Window* window, int id, uint32_t period_ms, uint32_t tolerance_ms) {
    if (!is_window(window) || period_ms == 0) return false;
    end_quiet_peeks();
    // A tolerance of 0 is the system's own default coalescing, as SetTimer has it.
    return SetCoalescableTimer(window->hwnd, UINT_PTR(id), period_ms, nullptr, tolerance_ms) != 0;
}

void kill_timer(Window* window, int id) {
    if (is_window(window)) KillTimer(window->hwnd, UINT_PTR(id));
}

}  // namespace platform
