// Starting and stopping the window system: SDL video and events, PNG decoding, the screen.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

using namespace sdl;

namespace {

// With no display at all SDL falls back to its headless drivers; the program must not then run
// unseen. They are used only when asked for by name (tests do).
bool headless_by_fallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::string_view(asked).find(name) == std::string_view::npos;
}

// With no session bus address and no bus in the runtime folder, D-Bus would run dbus-launch
// (searched along the PATH, and a bus daemon started that outlives the program) for SDL's optional
// use of it: screensaver inhibition and input methods, which the X11 driver and key presses serve
// here. An address D-Bus cannot open makes it give up at once instead.
void skip_session_bus_launch() {
    if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// SDL's X11 driver opens an input method, and Xlib's own reads the locale's whole table of compose
// sequences for it (half a megabyte of text for UTF-8, some 15 ms). The book takes keys, never
// composed text (text input stays off), so an empty table serves while the driver starts; the
// user's own setting is back in place afterwards.
class EmptyComposeTable {
  public:
    EmptyComposeTable() {
        if (const char* own = SDL_getenv(kVariable)) own_ = own;
        setenv(kVariable, "/dev/null", 1);
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;
    ~EmptyComposeTable() {
        if (own_) {
            setenv(kVariable, own_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }

  private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    std::optional<std::string> own_;
};

}  // namespace

bool initialize(std::string* error) {
    WindowSystem& ws = system();
    if (ws.initialized) return true;
    skip_session_bus_launch();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch taps arrive as left clicks, mapped to the logical screen like the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A signal is the session's end, not a close request: watch_for_session_end catches them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool started;
    {
        EmptyComposeTable no_compose;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    if (headless_by_fallback()) {
        if (error != nullptr) *error = "no display was found (neither X11 nor Wayland)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!open_screen(error)) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
        return false;
    }
    // Characters come from key presses through translate_message, not from the text input of SDL.
    SDL_StopTextInput();
    watch_for_session_end();
    ws.initialized = true;
    return true;
}

void sdl::close_window_system() {
    close_screen();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    system() = WindowSystem{};
}

}  // namespace platform
