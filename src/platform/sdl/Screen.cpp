// The SDL window, renderer and streaming texture behind the screen surface. Drawing lands in the
// surface; present uploads the part that changed and shows the texture scaled to the window with
// a logical size of 1024 x 768 (letterboxed; linear filtering unless the scale is a whole number).
#include "platform/sdl/Screen.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Resources.h"
#include "platform/sdl/WindowSystem.h"

namespace platform::sdl {

namespace {

struct ScreenState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int holds = 0;
    Rect held;
    Rect pending;  // drawn but not on the display yet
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

void show_texture() {
    ScreenState& s = state();
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

// Without a GPU render node, OpenGL would be drawn by Mesa's software rasterizer: some 90 MB of
// LLVM, a thread per core and milliseconds per present, to copy one picture to the window. SDL's
// own software renderer makes the same copy for a fraction of that. A choice made in the
// environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still wins.
bool has_gpu_render_node() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

void prefer_software_rendering_without_gpu() {
    if (has_gpu_render_node()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

Surface& screen() {
    static Surface surface(kScreenWidth, kScreenHeight);
    return surface;
}

bool open_screen(std::string* error) {
    ScreenState& s = state();
    auto fail = [&] {
        if (error != nullptr) *error = SDL_GetError();
        close_screen();
        return false;
    };
    prefer_software_rendering_without_gpu();
    s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s.window == nullptr) return fail();
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) return fail();
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                  kScreenHeight);
    if (s.texture == nullptr) return fail();
    set_logical_size(kScreenWidth, kScreenHeight);
    refresh_scaling();
    return true;
}

void close_screen() {
    ScreenState& s = state();
    if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s = ScreenState{};
}

SDL_Window* sdl_window() { return state().window; }
SDL_Renderer* sdl_renderer() { return state().renderer; }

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
    if (area.empty() || s.texture == nullptr) return;
    if (s.holds > 0) {
        s.held = s.held.unite(area);
        return;
    }
    s.pending = s.pending.unite(area);
    if (present_due()) flush_present();
}

void flush_present() {
    ScreenState& s = state();
    if (s.pending.empty() || s.texture == nullptr) return;
    ErrnoKeeper keep;
    SDL_Rect part{s.pending.x, s.pending.y, s.pending.w, s.pending.h};
    SDL_UpdateTexture(s.texture, &part, screen().row(s.pending.y) + s.pending.x, kScreenWidth * 4);
    s.pending = {};
    // The tick in which the present began counts, however long the copy to the display takes.
    s.last_present_tick = coarse_ticks();
    show_texture();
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
    if (s.renderer == nullptr) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    double scale = std::min(double(width) / kScreenWidth, double(height) / kScreenHeight);
    bool whole = scale >= 1.0 && std::abs(scale - std::round(scale)) < 1e-9;
    SDL_SetTextureScaleMode(s.texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (s.holds == 0) {
        flush_present();
        show_texture();
    }
}

bool set_logical_size(int width, int height) {
    ErrnoKeeper keep;
    ScreenState& s = state();
    return s.renderer != nullptr && SDL_RenderSetLogicalSize(s.renderer, width, height) == 0;
}

void show_sdl_window(bool visible) {
    ErrnoKeeper keep;
    if (state().window == nullptr) return;
    if (visible) {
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
