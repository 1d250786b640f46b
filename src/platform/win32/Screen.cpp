// The screen: one 1024 x 768 surface that every window draws into, shown on the windows with
// StretchDIBits, scaled to the monitor by the nearest pixel and centred between black bars.
#include <algorithm>
#include <cmath>

#include "platform/win32/Backend.h"

namespace platform::win32 {

namespace {

BITMAPINFO screen_info() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kScreenWidth;
    info.bmiHeader.biHeight = -kScreenHeight;  // top row first, as the surface keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Draws the screen area (screen coordinates of the picture) onto a context whose origin lies at
// `origin` on the monitor.
void draw_area(HDC dc, Rect area, POINT origin) {
    if (area.empty()) return;
    static const BITMAPINFO info = screen_info();
    RECT to = state().letterbox.device(area);
    OffsetRect(&to, -origin.x, -origin.y);
    SetStretchBltMode(dc, COLORONCOLOR);
    // The source rectangle is placed from the image's bottom row even for a top-down image.
    StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, area.x,
                  kScreenHeight - area.y - area.h, area.w, area.h, screen().data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
}

POINT monitor_origin(HWND hwnd) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return origin;
}

}  // namespace

void Letterbox::fit(int width, int height) {
    monitor_width = std::max(width, 1);
    monitor_height = std::max(height, 1);
    const double scale =
        std::min(double(monitor_width) / logical_width, double(monitor_height) / logical_height);
    const int w = int(std::lround(logical_width * scale)), h = int(std::lround(logical_height * scale));
    const int left = (monitor_width - w) / 2, top = (monitor_height - h) / 2;
    viewport = {left, top, left + w, top + h};
}

void Letterbox::set_logical_size(int width, int height) {
    logical_width = width;
    logical_height = height;
    fit(monitor_width, monitor_height);
}

// Edges are scaled, not sizes, so that neighbouring rectangles meet without a gap.
RECT Letterbox::device(Rect picture) const {
    const double sx = double(viewport.right - viewport.left) / kScreenWidth;
    const double sy = double(viewport.bottom - viewport.top) / kScreenHeight;
    auto x = [&](int at) { return viewport.left + int(std::lround(at * sx)); };
    auto y = [&](int at) { return viewport.top + int(std::lround(at * sy)); };
    return {x(picture.x), y(picture.y), x(picture.x + picture.w), y(picture.y + picture.h)};
}

Point Letterbox::logical(POINT device) const {
    const double sx = double(viewport.right - viewport.left) / logical_width;
    const double sy = double(viewport.bottom - viewport.top) / logical_height;
    return {int(std::floor((device.x - viewport.left) / sx)),
            int(std::floor((device.y - viewport.top) / sy))};
}

POINT Letterbox::device_centre(Point logical) const {
    const double sx = double(viewport.right - viewport.left) / logical_width;
    const double sy = double(viewport.bottom - viewport.top) / logical_height;
    return {viewport.left + LONG((logical.x + 0.5) * sx), viewport.top + LONG((logical.y + 0.5) * sy)};
}

Surface& screen() {
    static Surface surface(kScreenWidth, kScreenHeight);
    return surface;
}

void present(Rect area) {
    area = area.intersect({0, 0, kScreenWidth, kScreenHeight});
    if (area.empty()) return;
    // Every top-level window shows its own part; the system clips each to what lies above it.
    for (Window* level : state().top_levels) {
        if (!IsWindowVisible(level->hwnd)) continue;
        Rect part = level == state().main ? area : area.intersect(screen_rect(level));
        if (part.empty()) continue;
        HDC dc = GetDC(level->hwnd);
        draw_area(dc, part, monitor_origin(level->hwnd));
        ReleaseDC(level->hwnd, dc);
    }
}

void present_on(HDC dc, const Window* window) {
    draw_area(dc, screen_rect(window).intersect({0, 0, kScreenWidth, kScreenHeight}),
              monitor_origin(window->hwnd));
}

void paint_letterbox_bars(HDC dc) {
    const Letterbox& box = state().letterbox;
    const RECT picture = box.viewport;
    const RECT bars[] = {
        {0, 0, box.monitor_width, picture.top},
        {0, picture.bottom, box.monitor_width, box.monitor_height},
        {0, picture.top, picture.left, picture.bottom},
        {picture.right, picture.top, box.monitor_width, picture.bottom},
    };
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& bar : bars) {
        if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
    }
}

}  // namespace platform::win32
