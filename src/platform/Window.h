// Windows and messages: one message queue for the user-interface thread, top-level windows,
// owner-drawn button children, timers, focus, enabling and repainting.
//
// Semantics the program relies on:
// - post_message appends to the queue; send_message calls the window procedure at once.
// - get_message blocks until a message arrives. WM_PAINT (for windows marked invalid) and
//   WM_TIMER are made only when the queue is otherwise empty; an invalid window gets one paint.
// - Mouse input goes to the window under the pointer, keys to the window with the focus; a
//   disabled window, and every window behind a modal dialog, gets none.
// - translate_message makes WM_CHAR for key presses that make characters (letters, digits, space,
//   Enter 13, Escape 27; Shift gives upper case). The queue belongs to the user-interface thread:
//   post and send only from it.
// - Buttons (class "button", style BS_OWNERDRAW) ask their parent to draw them with WM_DRAWITEM
//   whenever they must be painted and when their pushed state or focus changes; a press shows the
//   pushed state, a release inside sends WM_COMMAND (id) to the parent; a click gives the button
//   the focus; BM_SETSTATE redraws at once.
// - After a parent's paint its children draw over their rectangles.
// - The end of the user's session is not a close request (that is WM_CLOSE: the close button,
//   Alt+F4): a logout or shutdown (SIGTERM, SIGHUP, SIGINT) or the display going away. Wherever
//   the program is (a fill, a dialog, a message box), the next look at the queue sends
//   WM_ENDSESSION (1) to the main window, whose procedure saves what must be kept and releases its
//   devices without drawing; then the program ends at once with exit code 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Drawing.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"

namespace platform {

class Window;
class Cursor;

using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

struct WindowClass {
    std::string name;
    WindowProc proc = nullptr;
    std::string icon;  // ICON resource name, or empty
};

// What WM_DRAWITEM hands the parent of an owner-drawn button.
enum : uint32_t { ODS_SELECTED = 0x0001, ODS_FOCUS = 0x0010 };
struct DrawItem {
    int ctl_id = 0;
    uint32_t item_state = 0;  // ODS_SELECTED while pushed, ODS_FOCUS while it has the focus
    Window* item = nullptr;
    Canvas* canvas = nullptr;  // the button's own canvas, origin at its top-left corner
    Rect rect;                 // (0, 0, width, height)
};

// Starts the window system (video, input, fonts). Returns false with a reason when there is no
// display; nothing else of this header may be used then.
bool initialize(std::string* error);
void shutdown();

bool register_class(const WindowClass& window_class);

// Creates a window of a registered class or of the built-in class "button". A top-level window
// (no parent) is the main window: it covers the display, and WM_CREATE reaches its procedure
// before this returns. It is not visible until show_window. Returns none on failure.
Window* create_window(std::string_view class_name, std::string_view title, uint32_t style, Rect rect,
                      Window* parent, int id);
// Sends WM_DESTROY to the window (after destroying its children) and frees it.
void destroy_window(Window* window);
bool is_window(Window* window);

void show_window(Window* window, bool visible);
void restore_window(Window* window);         // undoes minimising
void set_foreground_window(Window* window);  // raises it and gives it the input focus
bool is_iconic(Window* window);

bool enable_window(Window* window, bool enable);  // returns whether it was disabled before
bool is_window_enabled(Window* window);

void set_focus(Window* window);
Window* get_focus();

Rect get_window_rect(Window* window);  // screen coordinates
void move_window(Window* window, Rect rect, bool repaint);
Window* get_parent(Window* window);
int get_window_id(Window* window);
Window* get_child(Window* parent, int id);

// Marks the whole window invalid; a WM_PAINT follows when the queue is empty.
void invalidate(Window* window);

void post_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t send_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void post_quit_message(int exit_code);

// Blocks for the next message of any window; false for the quit message (its code in wparam).
bool get_message(Message& message);
namespace detail {
// Peeks that may still answer "nothing waits" without a look at the queue, the clock or SDL: the
// backend sets it when a peek finds nothing at all and clears it whenever a message may be due.
extern std::atomic<uint32_t> quiet_peeks;
bool peek_queue(Message& message, Window* window, uint32_t first, uint32_t last, bool remove);
}  // namespace detail

// Takes the next message for `window` (or any window when none) whose number lies in
// [first, last] (0, 0: any number). Costs next to nothing when nothing waits: a fill peeks once
// per pixel. A due timer or new input is seen within a thousand peeks.
inline bool peek_message(Message& message, Window* window, uint32_t first, uint32_t last, bool remove) {
    if (const uint32_t quiet = detail::quiet_peeks.load(std::memory_order_relaxed); quiet != 0) {
        detail::quiet_peeks.store(quiet - 1, std::memory_order_relaxed);
        return false;
    }
    return detail::peek_queue(message, window, first, last, remove);
}
void translate_message(const Message& message);
intptr_t dispatch_message(const Message& message);
intptr_t default_window_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Periodic WM_TIMER (wparam = id) to the window. A timer given a tolerance may fall due up to that
// much later, when the thread wakes for something else: it never wakes the thread sooner by itself.
bool set_timer(Window* window, int id, uint32_t period_ms, uint32_t tolerance_ms = 0);
void kill_timer(Window* window, int id);

// Painting: begin_paint validates the window and gives its canvas; end_paint shows what was drawn
// and lets the children draw themselves over it.
Canvas begin_paint(Window* window);
void end_paint(Window* window, Canvas& canvas);
// A canvas for drawing into the window outside a paint; release_dc shows what was drawn.
Canvas get_dc(Window* window);
void release_dc(Window* window, Canvas& canvas);

// The composed 1024 x 768 screen as the user sees it, message boxes included.
const Surface& screen_surface();

// Called each time what was drawn reaches the display, once it has; none stops it. Benchmarks
// count frames and time the gaps between them with it.
using PresentObserver = std::function<void()>;
void set_present_observer(PresentObserver observer);

}  // namespace platform
