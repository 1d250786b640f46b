// The SDL window behind the screen surface. Drawing lands in the surface; present scales the part
// that changed into the window's own surface (X's shared image) and shows that part. Two pictures
// of the screen exist, not three: no renderer and texture stand between them.
#include "platform/sdl/Screen.h"

#include <SDL_image.h>

#include <vector>

#include "platform/Resources.h"
#include "platform/ScreenScaler.h"
#include "platform/sdl/WindowSystem.h"
#include "platform/sdl/X11FullScreen.h"
#include "platform/sdl/X11Mapping.h"
#include "platform/sdl/X11Window.h"

namespace platform::sdl {

namespace {

struct ScreenState {
    SDL_Window* window = nullptr;
    // Under X11 full screen is asked of the window manager here, not through SDL, which would wait
    // for an answer (X11FullScreen.h), and the window is mapped here before SDL shows it, which
    // would wait for good if the map were never done (X11Mapping.h).
    bool x11 = false;
    ScreenScaler scaler;
    int logical_width = kScreenWidth;
    int logical_height = kScreenHeight;
    // The window surface size the scaler was fitted to; 0 until the first picture is shown.
    int output_width = 0;
    int output_height = 0;
    bool pictured = false;  // the shown window holds a picture of the screen
    int holds = 0;
    Rect held;
    Rect pending;                             // drawn but not on the display yet
    uint64_t last_present_tick = UINT64_MAX;  // the coarse tick of the last present; none yet
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

// Presents are gathered by the coarse tick: the first in a tick is shown at once, later ones in the
// same tick wait for the next (the event pump shows them). So the display is updated at most 64
// times a second, as it refreshes at its own pace anyway, and each redraw of a fill or a clear,
// which come one a tick, reaches the screen as a frame of its own.
bool present_due() { return coarse_ticks() != state().last_present_tick; }

PresentObserver& present_observer() {
    static PresentObserver observer;
    return observer;
}

bool is_xrgb(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0x00FF00 &&
           format->Bmask == 0x0000FF;
}

// Scales the screen's `area` into the window surface and shows what changed; after a change of
// the window's size, the whole window, bars included.
void show(Rect area) {
    ScreenState& s = state();
    // A hidden window shows nothing; once shown, it is exposed and shows the whole screen.
    if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN) == 0) {
        s.output_width = 0;
        s.pictured = false;
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface == nullptr) return;
    Rect changed;
    if (surface->w != s.output_width || surface->h != s.output_height) {
        s.output_width = surface->w;
        s.output_height = surface->h;
        s.scaler.fit(kScreenWidth, kScreenHeight, s.logical_width, s.logical_height, surface->w, surface->h);
        area = {0, 0, kScreenWidth, kScreenHeight};
        changed = {0, 0, surface->w, surface->h};
        // Black bars around the picture, which is drawn below.
        std::vector<Rect> bars;
        subtract(changed, s.scaler.viewport(), bars);
        for (const Rect& bar : bars) {
            SDL_Rect part{bar.x, bar.y, bar.w, bar.h};
            SDL_FillRect(surface, &part, SDL_MapRGB(surface->format, 0, 0, 0));
        }
    }
    Rect scaled = s.scaler.output_area(area);
    changed = changed.unite(scaled);
    if (changed.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (is_xrgb(surface->format)) {
        s.scaler.scale(screen().data(), kScreenWidth, static_cast<uint32_t*>(surface->pixels),
                       surface->pitch / 4, scaled);
    } else if (!scaled.empty()) {
        // A display of another depth: scaled as usual, then converted by SDL.
        std::vector<uint32_t> xrgb(size_t(surface->w) * surface->h);
        s.scaler.scale(screen().data(), kScreenWidth, xrgb.data(), surface->w, scaled);
        auto* target = static_cast<uint8_t*>(surface->pixels) + scaled.y * surface->pitch +
                       scaled.x * surface->format->BytesPerPixel;
        SDL_ConvertPixels(scaled.w, scaled.h, SDL_PIXELFORMAT_RGB888,
                          xrgb.data() + size_t(scaled.y) * surface->w + scaled.x, surface->w * 4,
                          surface->format->format, target, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect part{changed.x, changed.y, changed.w, changed.h};
    SDL_UpdateWindowSurfaceRects(s.window, &part, 1);
    s.pictured = true;
}

// The whole screen again, at a new size or logical size.
void show_all() {
    state().output_width = 0;
    show({0, 0, kScreenWidth, kScreenHeight});
}

}  // namespace

Surface& screen() {
    static Surface surface(kScreenWidth, kScreenHeight);
    return surface;
}

bool open_screen(std::string* error) {
    ScreenState& s = state();
    // The window surface is filled by the scaler here: SDL must not put a renderer and a texture
    // of its own behind it. A choice made in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window covers the display from the start: without a window manager nobody else would
    // make it full screen, and with one it is made so all the same.
    SDL_Rect bounds{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), kScreenWidth, kScreenHeight};
    if (SDL_GetNumVideoDisplays() > 0) SDL_GetDisplayBounds(0, &bounds);
    s.window = SDL_CreateWindow("", bounds.x, bounds.y, bounds.w, bounds.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
    s.x11 = is_x11_window(s.window);
    if (s.window == nullptr || SDL_GetWindowSurface(s.window) == nullptr) {
        if (error != nullptr) *error = SDL_GetError();
        close_screen();
        return false;
    }
    show_all();
    return true;
}

void close_screen() {
    ScreenState& s = state();
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s = ScreenState{};
}

SDL_Window* sdl_window() { return state().window; }

void hold_presents(bool hold) {
    ScreenState& s = state();
    if (hold) {
        ++s.holds;
        return;
    }
    if (--s.holds > 0) return;
    Rect area = s.held;
    s.held = {};
    present(area);
}

void present(Rect area) {
    // Drawing takes time: a timer may have come due meanwhile.
    end_quiet_peeks();
    ScreenState& s = state();
    area = area.intersect({0, 0, kScreenWidth, kScreenHeight});
    if (area.empty() || s.window == nullptr) return;
    if (s.holds > 0) {
        s.held = s.held.unite(area);
        return;
    }
    s.pending = s.pending.unite(area);
    if (present_due()) flush_present();
}

void flush_present() {
    ScreenState& s = state();
    if (s.pending.empty() || s.window == nullptr) return;
    ErrnoKeeper keep;
    const Rect area = s.pending;
    s.pending = {};
    // The tick in which the present began counts, however long the copy to the display takes. The
    // window's first picture does not count: what its paint leads to (the intro's button, created
    // after it) follows at once instead of a tick later.
    if (s.pictured) s.last_present_tick = coarse_ticks();
    show(area);
    if (present_observer()) present_observer()();
}

void flush_present_if_due() {
    if (!state().pending.empty() && present_due()) flush_present();
}

uint32_t ms_until_present() {
    if (state().pending.empty()) return UINT32_MAX;
    return present_due() ? 0 : ms_until_next_coarse_tick();
}

void refresh_scaling() {
    ErrnoKeeper keep;
    ScreenState& s = state();
    // A window that holds no picture yet has its first present to come, which shows it all.
    if (s.window == nullptr || s.holds > 0 || !s.pictured) return;
    flush_present();
    show_all();
}

bool set_logical_size(int width, int height) {
    ScreenState& s = state();
    if (s.window == nullptr || width <= 0 || height <= 0) return false;
    s.logical_width = width;
    s.logical_height = height;
    refresh_scaling();
    return true;
}

Point window_to_logical(Point window) { return state().scaler.to_logical(window); }
Point logical_to_window(Point logical) { return state().scaler.to_output(logical); }

bool set_full_screen(bool on) {
    ErrnoKeeper keep;
    ScreenState& s = state();
    if (s.window == nullptr) return false;
    if (s.x11) {
        ask_x11_full_screen(s.window, on);
        return true;
    }
    return SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void show_sdl_window(bool visible) {
    ErrnoKeeper keep;
    if (state().window == nullptr) return;
    if (visible) {
        if (state().x11) map_x11_window(state().window);
        SDL_ShowWindow(state().window);
    } else {
        SDL_HideWindow(state().window);
    }
}

void restore_sdl_window() {
    ErrnoKeeper keep;
    if (state().window != nullptr) SDL_RestoreWindow(state().window);
}

void raise_sdl_window() {
    ErrnoKeeper keep;
    if (state().window != nullptr) SDL_RaiseWindow(state().window);
}

bool sdl_window_minimized() {
    return state().window != nullptr && (SDL_GetWindowFlags(state().window) & SDL_WINDOW_MINIMIZED) != 0;
}

void set_window_title(const std::string& title) {
    ErrnoKeeper keep;
    if (state().window != nullptr) SDL_SetWindowTitle(state().window, title.c_str());
}

void set_window_icon(const std::string& resource_name) {
    ErrnoKeeper keep;
    if (state().window == nullptr) return;
    if (SDL_Surface* icon = decode_png_resource("ICON", resource_name)) {
        SDL_SetWindowIcon(state().window, icon);
        SDL_FreeSurface(icon);
    }
}

SDL_Surface* decode_png_resource(const char* type, const std::string& name) {
    auto data = find_resource(type, name);
    if (data.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), int(data.size()));
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (decoded == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return argb;
}

}  // namespace platform::sdl

namespace platform {

void set_present_observer(PresentObserver observer) { sdl::present_observer() = std::move(observer); }

}  // namespace platform
