// Tinting the swatch shape: each pixel is the well with the paint, its outline and the star's
// outline laid over it by their coverages, rounded as the drawing library rounds when it paints.
#include "screen/PaletteSwatch.h"

#include <algorithm>
#include <cstdint>

#include "pages/PageColors.h"

SwatchArt SwatchLayers;

namespace {

constexpr uint32_t kOutline = platform::rgb(43, 58, 102);
// A dark paint would lose its edge in the navy outline, so it gets a lighter one.
constexpr uint32_t kDarkOutline = platform::rgb(115, 128, 166);
constexpr uint32_t kStarOutline = kOutline;
constexpr int kDarkBelow = 115;            // red + green + blue of a dark paint
constexpr uint32_t kPaintOnly = 0xFF0000;  // full paint coverage, no outline, no star

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

// a x b / 255, rounded as the drawing library does.
uint32_t Multiply(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 0x7F;
    return ((t >> 8) + t) >> 8;
}

// `color` laid over `below` with the coverage `cover` (0-255).
uint32_t Over(uint32_t color, uint32_t cover, uint32_t below) {
    if (cover == 0) return below;
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        out |= (Multiply(Channel(color, shift), cover) + Multiply(Channel(below, shift), 255 - cover))
               << shift;
    }
    return out;
}

bool IsDark(uint32_t color) {
    return Channel(color, 16) + Channel(color, 8) + Channel(color, 0) < kDarkBelow;
}

// Columns [source_x, source_x + out.width()) of the picture of `color` into out.
void Tint(platform::Surface& out, int color, int source_x) {
    const uint32_t paint = PageColors[color];
    const uint32_t outline = IsDark(paint) ? kDarkOutline : kOutline;
    const int width = std::min(out.width(), kSwatchPictureWidth - source_x);
    const int height = std::min(out.height(), kSwatchPictureHeight);
    for (int y = 0; y < height; ++y) {
        const uint32_t* well = SwatchLayers.well->row(y) + source_x;
        const uint32_t* masks = SwatchLayers.masks->row(y) + source_x;
        uint32_t* to = out.row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t m = masks[x];
            if (m == kPaintOnly) {  // most of the blob: nothing but paint
                to[x] = paint;
                continue;
            }
            uint32_t pixel = Over(paint, Channel(m, 16), well[x]);
            pixel = Over(outline, Channel(m, 8), pixel);
            to[x] = Over(kStarOutline, Channel(m, 0), pixel);
        }
    }
}

bool Loaded() { return SwatchLayers.well && SwatchLayers.masks; }

}  // namespace

void LoadSwatchArt() {
    SwatchLayers.well = platform::load_bitmap("SwatchWell");
    SwatchLayers.masks = platform::load_bitmap("SwatchMasks");
}

void DeleteSwatchArt() {
    SwatchLayers.well.reset();
    SwatchLayers.masks.reset();
}

std::unique_ptr<platform::Surface> SwatchPicture(int color) {
    if (!Loaded()) return nullptr;
    auto picture = std::make_unique<platform::Surface>(kSwatchPictureWidth, kSwatchPictureHeight);
    Tint(*picture, color, 0);
    return picture;
}

void DrawSwatch(platform::Canvas& canvas, platform::Rect rect, int color, bool highlighted) {
    if (!Loaded()) return;
    constexpr int kHalf = kSwatchPictureWidth / 2;
    // Drawing happens on the user-interface thread only, so one half-sized scratch picture serves all.
    static platform::Surface half(kHalf, kSwatchPictureHeight);
    Tint(half, color, highlighted ? kHalf : 0);
    platform::blit(canvas, rect.x, rect.y, std::min(rect.w, kHalf), rect.h, half, 0, 0);
}
