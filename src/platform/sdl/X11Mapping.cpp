#include "platform/sdl/X11Mapping.h"

#include <poll.h>

#include <chrono>

#include "platform/sdl/X11Window.h"

namespace platform::sdl {

namespace {

constexpr auto kAskAgainAfter = std::chrono::milliseconds(500);
constexpr int kLookEveryMs = 5;

bool mapped(const X11Window& x) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(x.display, x.window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

// Until something arrives from the X server or a few milliseconds pass; what arrived is read into
// Xlib's queue, where SDL finds it.
void wait_for_the_server(Display* display) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (poll(&connection, 1, kLookEveryMs) > 0) XEventsQueued(display, QueuedAfterReading);
}

}  // namespace

void map_x11_window(SDL_Window* window) {
    const std::optional<X11Window> x = x11_window(window);
    if (!x || mapped(*x)) return;
    for (;;) {
        XMapRaised(x->display, x->window);
        XFlush(x->display);
        const auto until = std::chrono::steady_clock::now() + kAskAgainAfter;
        while (std::chrono::steady_clock::now() < until) {
            if (mapped(*x)) return;
            wait_for_the_server(x->display);
        }
    }
}

}  // namespace platform::sdl
