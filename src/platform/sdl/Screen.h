// The screen of the SDL backend: one 1024 x 768 surface and the SDL window that shows it scaled to
// the display with a logical size.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/Drawing.h"

namespace platform::sdl {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

Surface& screen();

[[nodiscard]] bool open_screen(std::string* error);
void close_screen();
SDL_Window* sdl_window();

// While held, presents gather their areas and are shown together when the last hold ends.
void hold_presents(bool hold);
// Shows the area of the screen surface on the display: at once, or within a few milliseconds
// when the display was updated just before (the event pump flushes what waits).
void present(Rect area);
void flush_present();
void flush_present_if_due();
uint32_t ms_until_present();  // UINT32_MAX when nothing waits
// The window was resized or exposed: fit the scaling to it and show the whole screen again.
void refresh_scaling();
bool set_logical_size(int width, int height);
// Window pixels and logical points (the picture is letterboxed inside the window).
Point window_to_logical(Point window);
Point logical_to_window(Point logical);  // the logical point's centre

// Full screen on the display, or back; false when the window system refuses.
[[nodiscard]] bool set_full_screen(bool on);
void show_sdl_window(bool visible);
void restore_sdl_window();
void raise_sdl_window();
bool sdl_window_minimized();
void set_window_title(const std::string& title);
void set_window_icon(const std::string& resource_name);

// A PNG resource decoded to a 32-bit ARGB SDL surface; none when missing or undecodable.
SDL_Surface* decode_png_resource(const char* type, const std::string& name);

}  // namespace platform::sdl
