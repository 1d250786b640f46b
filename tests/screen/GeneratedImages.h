// Images made in code for the screen tests: each half of a control image in a colour of its own,
// so that a read-back pixel tells which image and which half was drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Drawing.h"
#include "platform/PackedSurface.h"

namespace screen_test {

inline std::unique_ptr<platform::Surface> Filled(int w, int h, uint32_t color) {
    auto surface = std::make_unique<platform::Surface>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) surface->row(y)[x] = color;
    }
    return surface;
}

// First half (left, or top when `stacked`) `first`, second half `second`.
inline std::unique_ptr<platform::Surface> Halves(int w, int h, bool stacked, uint32_t first,
                                                 uint32_t second) {
    auto surface = Filled(w, h, first);
    for (int y = stacked ? h / 2 : 0; y < h; ++y) {
        for (int x = stacked ? 0 : w / 2; x < w; ++x) surface->row(y)[x] = second;
    }
    return surface;
}

// The image as the screen code keeps its control images.
inline std::unique_ptr<platform::PackedSurface> Packed(const platform::Surface& image) {
    return std::make_unique<platform::PackedSurface>(image);
}

// Colours that name an image: tab t, button i, in the normal or highlighted look.
inline uint32_t TabColor(int tab, bool lit) { return 0x200000u | (lit ? 0x8000u : 0) | uint32_t(tab); }
inline uint32_t ButtonColor(int index, bool pushed) {
    return 0x300000u | (pushed ? 0x8000u : 0) | uint32_t(index);
}

}  // namespace screen_test
