// Starting and stopping the window system: the window classes, the monitor the picture is fitted
// to, and the system timer resolution that the music timer and sleeps rely on.
#include "platform/win32/Backend.h"

namespace platform {

using namespace win32;

namespace {

constexpr wchar_t kWindowClass[] = L"TallyhueWindow";

bool register_native_class(const wchar_t* name) {
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    native.lpfnWndProc = layer_window_proc;
    native.hInstance = state().instance;
    native.lpszClassName = name;
    // No class cursor: the cursor stays what the program set. No double clicks: two quick
    // presses are two presses, as a child clicks.
    return RegisterClassExW(&native) != 0;
}

}  // namespace

bool initialize(std::string* error) {
    State& s = state();
    if (s.initialized) return true;
    // The monitor's own pixels, not a scaled-up copy of a smaller desktop.
    SetProcessDPIAware();
    s.instance = GetModuleHandleW(nullptr);
    if (!register_native_class(kWindowClass) || !register_native_class(dialog_class_name())) {
        if (error != nullptr) *error = "the window classes could not be registered";
        return false;
    }
    s.letterbox.fit_to_monitor();
    timeBeginPeriod(1);
    s.initialized = true;
    return true;
}

void win32::close_window_system() {
    UnregisterClassW(kWindowClass, state().instance);
    UnregisterClassW(dialog_class_name(), state().instance);
    timeEndPeriod(1);
    state() = State{};
}

namespace win32 {

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace win32
}  // namespace platform
