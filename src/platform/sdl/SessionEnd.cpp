// The end of the user's session, told apart from a close request: SIGTERM, SIGHUP and SIGINT
// (a logout, a shutdown, a kill, Ctrl+C) and the X display connection going away. SDL's own signal
// handlers would make these a close request (SDL_QUIT), which shows the Ending screen and waits
// for a click that never comes; initialize switches them off and this file catches them instead.
#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/WindowSystem.h"

namespace platform::sdl {

namespace {

std::atomic<bool> session_ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void on_session_signal(int) {
    session_ending.store(true, std::memory_order_relaxed);
    // The next peek looks at the queue, and so at the session's end.
    end_quiet_peeks();
}

// Xlib ends the process (exit code 1) when this returns; the display is gone, so the program ends
// here, without another call to X.
int on_display_lost(Display*) { end_session(); }

}  // namespace

void watch_for_session_end() {
    struct sigaction action {};
    action.sa_handler = on_session_signal;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on; the event wait (select on the display) returns early anyway.
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal_number, &action, nullptr);
    // Once the display has gone, Xlib's next write to its socket would raise SIGPIPE and end the
    // program before the error handler below could keep the page: the write fails instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") XSetIOErrorHandler(on_display_lost);
}

void end_session_if_asked() {
    if (session_ending.load(std::memory_order_relaxed)) end_session();
}

void end_session() {
    // Saving may touch the display of a session that is going away: a second end stops at once.
    static bool ending = false;
    if (ending) std::_Exit(0);
    ending = true;
    WindowSystem& ws = system();
    if (ws.main != nullptr) send_message(ws.main, WM_ENDSESSION, 1, 0);
    std::exit(0);
}

}  // namespace platform::sdl
