// The SDL backend's shared state: the window tree, the message queue, focus, capture and the
// modal stack, and the few operations its files call on one another. Only sdl/*.cpp include it.
//
// What the backend implements: one UI-thread queue with paint and timer messages made when it is
// empty; a window tree (top-level windows in z-order, children over their parent) drawn into one
// 1024 x 768 screen surface that is scaled into the window and presented with a logical
// size; owner-drawn buttons; modal dialogs and message boxes in nested loops; SDL input routed to
// the window under the pointer or with the focus. It lacks: overlapped windows with frames, menus,
// and posting from other threads.
#pragma once

#include <cerrno>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowTree.h"

namespace platform {

class Window {
  public:
    std::string class_name;
    WindowProc proc = nullptr;
    std::string title;
    Rect rect;  // relative to the parent; on the screen for a top-level window
    Window* parent = nullptr;
    std::vector<Window*> children;  // bottom to top
    int id = 0;
    uint32_t style = 0;
    bool visible = false;
    bool enabled = true;
    bool invalid = false;

    // Buttons.
    bool pushed = false;
    const Font* font = nullptr;

    // Dialogs and message boxes.
    DialogProc dialog_proc = nullptr;
    bool dialog_ended = false;
    intptr_t dialog_result = 0;
    void* box = nullptr;  // the message box this window shows, if it is one
    // What the window hides of the windows beneath it, in the window; none: all of it. A message
    // box hides only its panel: what lies beneath shows through its shadow and round corners.
    std::vector<Rect> opaque;
};

namespace sdl {

struct Timer {
    Window* window;
    int id;
    uint32_t period_ms;
    uint64_t due_ms;
    uint32_t tolerance_ms;  // how much later than due the thread need wake for it
};

// The tree's modal windows are dialogs and message boxes.
struct WindowSystem : WindowTree {
    bool initialized = false;
    Window* focus = nullptr;
    Window* capture = nullptr;

    // Posted messages, then input (mouse and keys): a command that a key posts runs before the
    // input that came after the key.
    std::deque<Message> queue;
    std::deque<Message> input;
    std::vector<Timer> timers;
    int invalid_count = 0;
    bool quit_posted = false;
    int quit_code = 0;

    Point pointer;
    bool left_button = false;
};

WindowSystem& system();

// Keeps errno as it was: calls into SDL (and the X server behind it) leave EAGAIN and the like
// behind, which the program would take for an error of its own.
class ErrnoKeeper {
  public:
    ErrnoKeeper() : saved_(errno) {}
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;
    ~ErrnoKeeper() { errno = saved_; }

  private:
    int saved_;
};

// The real monotonic clock in milliseconds, for timers and event pumping.
uint64_t monotonic_ms();
// The real clock in coarse ticks (coarse_tick_count's steps), and the time to the next one.
uint64_t coarse_ticks();
uint32_t ms_until_next_coarse_tick();

// Input reaches the window: it and its ancestors are enabled and no modal window stands above it.
bool accepts_input(Window* window);
Window* window_at(Point screen_point);

// Painting.
void set_invalid(Window* window, bool invalid);
void invalidate_tree(Window* window);
// Every shown window below `above` in z-order that meets `area` must repaint (`above` none: all).
void invalidate_below(Window* above, Rect area);
Window* next_invalid_window();
// Paints every window that waits for a paint now, bottom first, as the queue would when idle.
void paint_invalid_windows();
// Drawing reached the screen in `area` of `window`: a message box above it shades that part of
// its shadow again, over the new picture.
void drawn_beneath(Window* window, Rect area);
void shade_box_shadow(Window* box, Rect area);  // message boxes

// Closes what initialize opened, once every window is gone, and forgets the window system.
void close_window_system();

// The session's end (Window.h): watched from initialize on; a signal or a lost display is acted
// on at the next pump, or at once where the display is gone.
void watch_for_session_end();
void end_session_if_asked();
[[noreturn]] void end_session();

// Events: turns pending SDL events into messages. The backend pumps inside get and peek.
void pump_sdl_events();
void pump_if_due();
// Blocks until an SDL event arrives or the time is up.
void wait_for_event(uint32_t timeout_ms);

// The queue.
// The next peek looks at the queue, the clock and SDL again: a message may be due.
void end_quiet_peeks();
// A peek found nothing waiting at all: the next ones may say so without a look (platform/QuietPeeks.cpp).
void begin_quiet_peeks();
void remove_messages_of(Window* window);
void remove_timers_of(Window* window);
// Input from the devices, queued behind every posted message. Moves not fetched yet are
// superseded by the newest position; auto-repeated key-downs (kRepeatFlag) merge into the key-down
// of the same key waiting last, counting in its low 16 bits.
void post_input(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Built-in classes.
intptr_t button_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t dialog_window_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t message_box_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Runs a nested loop until the modal window ends; returns false when the quit message came.
bool run_modal_loop(Window* modal);

// The single-instance slot, served from the event pump.
void serve_instance_requests();
bool instance_requests_pending();  // a client of the slot has not said all it wants yet

}  // namespace sdl
}  // namespace platform
