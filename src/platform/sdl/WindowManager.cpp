// The window manager check of the desktop conventions: the root window names a window in
// _NET_SUPPORTING_WM_CHECK, and that window names itself, so that an id left behind by a window
// manager that has gone counts for none.
#include "platform/sdl/WindowManager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

namespace {

int ignore_error(Display*, XErrorEvent*) { return 0; }

// The window that `window`'s check property names; None when it names none.
::Window named_check_window(Display* display, ::Window window, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = None;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<const ::Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
}

}  // namespace

bool x11_window_manager_running(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The named window may be gone: that error must not reach Xlib's default handler, which ends
    // the program. Errors of earlier requests still go to the handler that was set.
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignore_error);
    ::Window manager = named_check_window(display, DefaultRootWindow(display), check);
    bool running = manager != None && named_check_window(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
}

}  // namespace platform::sdl
