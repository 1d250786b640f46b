// Drawing: 32-bit surfaces, canvases that draw into a surface or a window, pixel copies,
// device-independent images stretched into rectangles, plain fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Dib.h"
#include "platform/Geometry.h"

namespace platform {

class Window;

// Colours are 0x00RRGGBB.
constexpr uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// A 32-bit pixel buffer, top row first. Its initial content is black.
class Surface {
  public:
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }

  private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// Where drawing goes: a surface, an origin on it and the rectangles drawing is clipped to.
// A window's canvas (from get_dc or begin_paint) draws into the screen, clipped to the window
// and to what covers it; what it drew reaches the display when it is released or the paint ends
// (presents closer together than a display frame are gathered and shown a few milliseconds later).
struct Canvas {
    Surface* target = nullptr;
    Point origin;              // canvas (0, 0) on the target
    std::vector<Rect> clip;    // in target coordinates; drawing outside them is dropped
    Window* window = nullptr;  // the window for a window canvas, else none
    bool transparent_text = false;
    uint32_t text_color = 0;
    Rect dirty;  // in target coordinates: the bounding box of what was drawn so far

    bool valid() const { return target != nullptr; }
};

// A canvas that draws into a surface of its own (a memory drawing context with its bitmap).
Canvas memory_canvas(Surface& surface);

// Plain pixel copy of w x h from (sx, sy) of src to (x, y) of dst.
void blit(Canvas& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy);

// Draws a bottom-up device-independent image (8-bit with `colors`, or 16- (RGB555), 24- or 32-bit
// true colour with no table) from its rectangle src, stretched into dst (nearest pixel). src is in
// picture coordinates, (0, 0) at the top-left pixel as the picture is seen. Returns the number of
// source lines drawn, or GDI_ERROR when the description cannot be drawn.
int stretch_dib(Canvas& dst, Rect dst_rect, Rect src_rect, const uint8_t* bits, const BITMAPINFOHEADER& info,
                const RGBQUAD* colors);

void fill_rect(Canvas& dst, Rect rect, uint32_t color);

// Writes the surface as a PNG file (screenshots for tests and tools). False on failure.
[[nodiscard]] bool save_png(const Surface& surface, const char* path);

// Bitmap resources decoded from the binary: by name ("TopBottomBorder") or integer id (91).
// None when there is no such resource.
[[nodiscard]] std::unique_ptr<Surface> load_bitmap(std::string_view name);
[[nodiscard]] std::unique_ptr<Surface> load_bitmap(int id);

// Fonts and text, drawn with the canvas's text colour. `face` is a face name such as "arial" or
// "arial bold" (mapped to an installed font); a negative height asks for that character height.
class Font;
struct FontDeleter {
    void operator()(Font*) const;
};
using FontPtr = std::unique_ptr<Font, FontDeleter>;
FontPtr create_font(std::string_view face, int height);

enum class TextAlign { Left, Center, Right };
// One line of text, aligned across rect and centred on its height, blended over what is there and
// clipped to rect and the canvas.
void draw_text(Canvas& dst, const Font* font, std::string_view utf8, Rect rect, TextAlign align);
int text_width(const Font* font, std::string_view utf8);

}  // namespace platform
