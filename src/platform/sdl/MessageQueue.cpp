// The UI thread's message queue: posted messages in order, then input from the devices in order,
// then (only when nothing else waits) the quit message, paint messages for invalid windows and due
// timers. A peek that finds nothing at all lets the next ones answer from a counter
// (platform/QuietPeeks.cpp). SDL is pumped at most once a millisecond.
#include <algorithm>
#include <ctime>

#include "platform/sdl/Keys.h"
#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace sdl {

uint64_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
}

void remove_messages_of(Window* window) {
    for (auto* queue : {&system().queue, &system().input}) {
        std::erase_if(*queue, [&](const Message& m) { return m.window == window; });
    }
}

void remove_timers_of(Window* window) {
    auto& timers = system().timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
        timers.end());
}

void post_input(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    end_quiet_peeks();
    auto& input = system().input;
    Message* last = input.empty() ? nullptr : &input.back();
    if (last != nullptr && last->window == window && last->message == message) {
        // Moves that were not fetched yet are superseded by the newest position, as pointers go.
        if (message == WM_MOUSEMOVE) {
            last->wparam = wparam;
            last->lparam = lparam;
            return;
        }
        // A held key that the program is too busy to follow leaves one key-down, not a backlog.
        if (message == WM_KEYDOWN && (lparam & kRepeatFlag) != 0 && last->wparam == wparam) {
            const intptr_t count =
                std::min<intptr_t>((last->lparam & kRepeatCountMask) + 1, kRepeatCountMask);
            last->lparam = (last->lparam & ~kRepeatCountMask) | count;
            return;
        }
    }
    input.push_back({window, message, wparam, lparam});
}

namespace {

bool nothing_waiting() {
    const WindowSystem& ws = system();
    return ws.queue.empty() && ws.input.empty() && !ws.quit_posted && ws.invalid_count == 0;
}

bool in_range(uint32_t message, uint32_t first, uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// The message made when nothing is queued: quit, then paint, then a due timer.
bool take_generated(Message& message, Window* window, uint32_t first, uint32_t last, bool remove) {
    WindowSystem& ws = system();
    if (ws.quit_posted && window == nullptr && in_range(WM_QUIT, first, last)) {
        message = {nullptr, WM_QUIT, uintptr_t(ws.quit_code), 0};
        if (remove) ws.quit_posted = false;
        return true;
    }
    if (ws.invalid_count > 0 && in_range(WM_PAINT, first, last)) {
        Window* invalid = window == nullptr ? next_invalid_window()
                                            : (window->invalid && is_shown(window) ? window : nullptr);
        if (invalid != nullptr) {
            message = {invalid, WM_PAINT, 0, 0};
            return true;
        }
    }
    if (!ws.timers.empty() && in_range(WM_TIMER, first, last)) {
        uint64_t now = monotonic_ms();
        for (Timer& timer : ws.timers) {
            if (timer.due_ms > now || (window != nullptr && timer.window != window)) continue;
            message = {timer.window, WM_TIMER, uintptr_t(timer.id), 0};
            if (remove) timer.due_ms = now + timer.period_ms;
            return true;
        }
    }
    return false;
}

bool take_queued(std::deque<Message>& queue, Message& message, Window* window, uint32_t first, uint32_t last,
                 bool remove) {
    for (auto at = queue.begin(); at != queue.end(); ++at) {
        if ((window == nullptr || at->window == window) && in_range(at->message, first, last)) {
            message = *at;
            if (remove) queue.erase(at);
            return true;
        }
    }
    return false;
}

bool take(Message& message, Window* window, uint32_t first, uint32_t last, bool remove) {
    WindowSystem& ws = system();
    if (ws.queue.empty() && ws.input.empty()) return take_generated(message, window, first, last, remove);
    return take_queued(ws.queue, message, window, first, last, remove) ||
           take_queued(ws.input, message, window, first, last, remove);
}

// A new client of the instance slot, an SDL event and a message posted from the same thread all
// end the wait; the rest must be looked for.
uint32_t wait_budget_ms() {
    uint64_t budget = std::min<uint64_t>(instance_requests_pending() ? 50 : 250, ms_until_present());
    uint64_t now = monotonic_ms();
    for (const Timer& timer : system().timers) {
        const uint64_t latest = timer.due_ms + timer.tolerance_ms;
        budget = std::min<uint64_t>(budget, latest > now ? latest - now : 0);
    }
    return uint32_t(budget);
}

}  // namespace

}  // namespace sdl

using namespace sdl;

void post_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    end_quiet_peeks();
    system().queue.push_back({window, message, wparam, lparam});
}

intptr_t send_message(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!is_window(window) || window->proc == nullptr) return 0;
    return window->proc(window, message, wparam, lparam);
}

void post_quit_message(int exit_code) {
    end_quiet_peeks();
    system().quit_posted = true;
    system().quit_code = exit_code;
}

bool get_message(Message& message) {
    for (;;) {
        pump_sdl_events();
        if (take(message, nullptr, 0, 0, true)) return message.message != WM_QUIT;
        wait_for_event(wait_budget_ms());
    }
}

bool detail::peek_queue(Message& message, Window* window, uint32_t first, uint32_t last, bool remove) {
    pump_if_due();
    if (take(message, window, first, last, remove)) return true;
    // Only an empty queue may go quiet: a filtered peek that passed over a message may not.
    if (nothing_waiting()) begin_quiet_peeks();
    return false;
}

void translate_message(const Message& message) {
    if (message.message != WM_KEYDOWN) return;
    uint32_t character = character_of_key(uint32_t(message.wparam), (message.lparam & kShiftFlag) != 0);
    if (character != 0) post_message(message.window, WM_CHAR, character, message.lparam);
}

intptr_t dispatch_message(const Message& message) {
    if (message.window == nullptr) return 0;
    return send_message(message.window, message.message, message.wparam, message.lparam);
}

bool set_timer(Window* window, int id, uint32_t period_ms, uint32_t tolerance_ms) {
    if (!is_window(window) || period_ms == 0) return false;
    kill_timer(window, id);
    system().timers.push_back({window, id, period_ms, monotonic_ms() + period_ms, tolerance_ms});
    return true;
}

void kill_timer(Window* window, int id) {
    auto& timers = system().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.window == window && t.id == id; }),
                 timers.end());
}

}  // namespace platform
