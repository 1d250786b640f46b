// The screen: one 1024 x 768 surface that every window draws into, shown on the windows of the
// program through the monitor's picture, which the shared scaler fills as on Linux: enlarged by the
// largest whole factor with plain copies, smoothed only for the rest, centred between black bars.
#include <algorithm>

#include "platform/win32/Backend.h"

namespace platform::win32 {

namespace {

BITMAPINFO frame_info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, as the frame keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Scales the screen area (screen coordinates of the picture) into the monitor's picture and draws
// the monitor pixels it changed onto a context whose origin lies at `origin` on the monitor.
void draw_area(HDC dc, Rect area, POINT origin) {
    Letterbox& box = state().letterbox;
    const Rect out = box.scaler.output_area(area);
    if (out.empty()) return;
    box.scaler.scale(screen().data(), kScreenWidth, box.frame.data(), box.monitor_width, out);
    const BITMAPINFO info = frame_info(box.monitor_width, box.monitor_height);
    // One monitor pixel for one: the frame is at the monitor's size already. The source rectangle is
    // placed from the image's bottom row even for a top-down image.
    StretchDIBits(dc, out.x - origin.x, out.y - origin.y, out.w, out.h, out.x,
                  box.monitor_height - out.y - out.h, out.w, out.h, box.frame.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
}

POINT monitor_origin(HWND hwnd) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return origin;
}

// The nearest monitor column (or row) to an edge of the picture, so that neighbouring rectangles
// meet without a gap.
int device_edge(int at, int viewport_start, int viewport_size, int picture_size) {
    return viewport_start +
           int((2 * int64_t(at) * viewport_size + picture_size) / (2 * int64_t(picture_size)));
}

}  // namespace

void Letterbox::fit(int width, int height) {
    monitor_width = std::max(width, 1);
    monitor_height = std::max(height, 1);
    scaler.fit(kScreenWidth, kScreenHeight, logical_width, logical_height, monitor_width, monitor_height);
    frame.assign(size_t(monitor_width) * size_t(monitor_height), 0);
}

void Letterbox::fit_to_monitor() { fit(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

void Letterbox::set_logical_size(int width, int height) {
    logical_width = width;
    logical_height = height;
    fit(monitor_width, monitor_height);
}

RECT Letterbox::device(Rect picture) const {
    const Rect view = viewport();
    auto x = [&](int at) { return device_edge(at, view.x, view.w, kScreenWidth); };
    auto y = [&](int at) { return device_edge(at, view.y, view.h, kScreenHeight); };
    return {x(picture.x), y(picture.y), x(picture.x + picture.w), y(picture.y + picture.h)};
}

Point Letterbox::logical(POINT device) const { return scaler.to_logical({int(device.x), int(device.y)}); }

POINT Letterbox::device_centre(Point logical) const {
    const Point device = scaler.to_output(logical);
    return {device.x, device.y};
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
    const Rect view = box.viewport();
    const RECT picture{view.x, view.y, view.x + view.w, view.y + view.h};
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
