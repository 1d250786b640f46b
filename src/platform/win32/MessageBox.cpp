// Message boxes are the system's own: MessageBoxW above the owner, which it disables meanwhile.
#include "platform/MessageBox.h"

#include "platform/win32/Backend.h"

namespace platform {

namespace {

MessageBoxObserver& observer() {
    static MessageBoxObserver o;
    return o;
}

}  // namespace

int message_box(Window* owner, std::string_view text, std::string_view caption, unsigned style) {
    if (observer()) observer()(text, caption, style);
    HWND hwnd = is_window(owner) ? top_level(owner)->hwnd : nullptr;
    std::wstring wide_text = win32::widen(text);
    std::wstring wide_caption = win32::widen(caption);
    // The program's windows lie above everything else: the box must too.
    int answer =
        MessageBoxW(hwnd, wide_text.c_str(), wide_caption.c_str(), style | MB_TOPMOST | MB_SETFOREGROUND);
    // A box with OK alone answers OK however it was closed (Wine's answers Escape with Cancel).
    const bool has_cancel = (style & MB_TYPEMASK) == MB_OKCANCEL;
    return has_cancel && answer == IDCANCEL ? IDCANCEL : IDOK;
}

void message_beep() { MessageBeep(MB_OK); }

void set_message_box_observer(MessageBoxObserver o) { observer() = std::move(o); }

}  // namespace platform
