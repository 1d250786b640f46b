// The desktop conventions' (EWMH) window state _NET_WM_STATE_FULLSCREEN: a client sets it on a
// window before mapping it and asks for changes of a mapped one with a client message.
#include "platform/sdl/X11FullScreen.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/sdl/X11Window.h"

namespace platform::sdl {

namespace {

constexpr long kRemove = 0;
constexpr long kAdd = 1;
constexpr long kFromApplication = 1;

// Gives the atoms now in the property, at most 64, or an empty list when it is missing or not a
// list of atoms.
std::vector<Atom> states(const X11Window& x, Atom state) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(x.display, x.window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
        // Xlib hands out format 32 items as C longs, eight bytes each on 64-bit Linux, so they are
        // read as Atom and not as uint32_t.
        const auto* values = reinterpret_cast<const Atom*>(data);
        atoms.assign(values, values + count);
    }
    // The atoms are copied by now; the buffer is freed even when the type or format did not match.
    if (data != nullptr) XFree(data);
    return atoms;
}

}  // namespace

void ask_x11_full_screen(SDL_Window* window, bool on) {
    const std::optional<X11Window> x = x11_window(window);
    if (!x) return;
    const Atom state = XInternAtom(x->display, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
        std::vector<Atom> atoms = states(*x, state);
        // The whole list is written back, so other states survive. Erasing first keeps a repeated
        // request from adding a duplicate, and alone serves for switching off.
        std::erase(atoms, full);
        if (on) atoms.push_back(full);
        XChangeProperty(x->display, x->window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    } else {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = x->window;
        request.xclient.message_type = state;
        request.xclient.format = 32;
        // The zeroed l[2] says that no second state changes with this one.
        request.xclient.data.l[0] = on ? kAdd : kRemove;
        request.xclient.data.l[1] = long(full);
        request.xclient.data.l[3] = kFromApplication;
        // A window manager selects these masks on the root window, so the request reaches it
        // there.
        XSendEvent(x->display, DefaultRootWindow(x->display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
    }
    // Both branches only fill Xlib's output buffer; this sends it without waiting for a reply.
    XFlush(x->display);
}

}  // namespace platform::sdl
