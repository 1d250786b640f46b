// A window manager that forgets each window's first request to be mapped, as one starting up may:
// it holds the screen's redirection, drops a window's first map request and maps the window on its
// next; configure requests it carries out as asked. It prints "ready" once it holds the screen and
// "dropped" for each request it drops.
#include <X11/Xlib.h>

#include <cstdio>
#include <set>

namespace {

bool another_manager = false;

int note_another_manager(Display*, XErrorEvent*) {
    another_manager = true;
    return 0;
}

void configure_as_asked(Display* display, const XConfigureRequestEvent& request) {
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    XSetErrorHandler(note_another_manager);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (another_manager) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    std::set<::Window> asked;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const ::Window window = event.xmaprequest.window;
            if (asked.insert(window).second) {
                std::printf("dropped 0x%lx\n", window);
                std::fflush(stdout);
            } else {
                XMapWindow(display, window);
            }
        } else if (event.type == ConfigureRequest) {
            configure_as_asked(display, event.xconfigurerequest);
        }
    }
}
