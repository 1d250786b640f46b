// The Win32 backend's shared state: the layer's windows over real user32 windows, the screen
// surface they draw into and the letterbox that shows it. Only win32/*.cpp and the backend-neutral
// platform/*.cpp include it.
//
// What the backend implements: every layer window is an HWND (the main window a popup over the
// whole monitor, buttons the system's owner-drawn BUTTON, dialogs owned popups), so that the
// system's own queue gives the order of sent, posted, input, paint and timer messages, merges
// auto-repeated keys, routes input, keeps the focus and disables owners. All drawing goes into one
// 1024 x 768 surface; a present scales a part of it to the monitor with the shared ScreenScaler,
// letterboxed, and copies that onto the windows, and mouse positions are mapped back to the picture. It
// lacks: overlapped windows with frames, menus, and posting from other threads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/ScreenScaler.h"
#include "platform/Window.h"
#include "platform/WindowTree.h"
#include "platform/win32/SystemHeaders.h"

namespace platform {

class Window {
  public:
    HWND hwnd = nullptr;
    std::string class_name;
    WindowProc proc = nullptr;      // none for buttons: the system's button procedure serves them
    WNDPROC button_proc = nullptr;  // buttons: the system's procedure under ours
    Rect rect;                      // relative to the parent; on the screen for a top-level window
    Window* parent = nullptr;
    std::vector<Window*> children;  // bottom to top
    int id = 0;
    const Font* font = nullptr;

    // Dialogs.
    DialogProc dialog_proc = nullptr;
    bool dialog_ended = false;
    intptr_t dialog_result = 0;

    PAINTSTRUCT paint{};
    bool painting = false;
};

namespace win32 {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The picture on the monitor: scaled to fit by the shared scaler (whole factors by plain copies,
// only the rest smoothed), centred, the rest black. Pointer positions are given in the logical size
// asked for (the picture's own unless set otherwise), which the picture fills.
struct Letterbox {
    int monitor_width = kScreenWidth;
    int monitor_height = kScreenHeight;
    int logical_width = kScreenWidth;
    int logical_height = kScreenHeight;
    ScreenScaler scaler;
    // The monitor's picture, top row first, as the scaler last wrote it; shown from here.
    std::vector<uint32_t> frame;

    void fit(int width, int height);
    void fit_to_monitor();  // the primary monitor's size as the system gives it now
    void set_logical_size(int width, int height);
    Rect viewport() const { return scaler.viewport(); }
    RECT device(Rect picture) const;           // monitor pixels of a rectangle of the picture
    Point logical(POINT device) const;         // the logical point under a monitor pixel
    POINT device_centre(Point logical) const;  // the monitor pixel at a logical point's centre
};

// The tree's modal windows are dialogs.
struct State : WindowTree {
    bool initialized = false;
    HINSTANCE instance = nullptr;
    Letterbox letterbox;

    // The last message get or peek took, as the system gave it, so that dispatching it goes the
    // system's way (buttons, translation of keys) with the system's parameters.
    MSG native{};
    Message taken;
    bool has_taken = false;
};

State& state();
Surface& screen();

Window* window_of(HWND hwnd);  // none for windows that are not the layer's
// Takes a window out of the tree and frees it, once the system's window is gone.
void forget(Window* window);
// Device position of a window relative to its parent's client area (the screen for top levels).
RECT device_rect(const Window* window);

// A mouse message's lparam from the window's client pixels to the layer's client coordinates and back.
intptr_t to_logical_point(const Window* window, intptr_t lparam);
intptr_t to_device_point(const Window* window, intptr_t lparam);
bool is_mouse_message(uint32_t message);

// Shows the area of the screen surface (screen coordinates) on every window of the program.
void present(Rect area);
// Shows the part of the screen under `window` on a context of that window (a button's own paint).
void present_on(HDC dc, const Window* window);
void paint_letterbox_bars(HDC dc);
// The display's resolution changed: the picture is scaled to the monitor's new size, the windows
// take their new places on it and everything is drawn again, bars included.
void follow_display_change();

// The next peek looks at the system's queue again: a message may be due.
void end_quiet_peeks();
// A peek found nothing waiting at all: the next ones may say so without a look (platform/QuietPeeks.cpp).
void begin_quiet_peeks();

// The procedure of every window class of the layer, and the one under the system's buttons.
LRESULT CALLBACK layer_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK button_subclass_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
const wchar_t* dialog_class_name();
intptr_t dialog_window_proc(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
bool run_modal_loop(Window* modal);

// Closes what initialize opened, once every window is gone, and forgets the window system.
void close_window_system();

// The single-instance slot's request to come forward, served by the main window; false for
// any other message.
bool serve_forward_request(Window* window, UINT message);

// The main window's icon (large and small) from an ICON resource.
void set_window_icon(HWND hwnd, const std::string& resource_name);

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view text);

// What the backend-neutral files of the layer (platform/*.cpp) use, under the names every backend
// gives them.
inline bool window_system_up() { return state().initialized; }
inline void push_modal(Window* window) { state().modal.push_back(window); }
inline WindowTree& window_tree() { return state(); }
// The system's visibility: a window and all its ancestors have WS_VISIBLE.
inline bool is_visible(const Window* window) { return IsWindowVisible(window->hwnd) != FALSE; }
// A window hides all it covers of the windows beneath it.
inline std::span<const Rect> opaque_parts(const Window*) { return {}; }

}  // namespace win32

namespace backend = win32;

}  // namespace platform
