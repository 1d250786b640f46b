// PNG images through the Windows Imaging Component: resources decoded to 32-bit pixels, surfaces
// written as files.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::win32 {

// Straight (not premultiplied) 0xAARRGGBB pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Empty when the resource is missing or cannot be decoded.
Picture decode_png_resource(std::string_view type, std::string_view name);

}  // namespace platform::win32
