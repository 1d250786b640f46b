// What the monitor must show of a 1024 x 768 screen at another size: the picture the shared
// ScreenScaler makes of it, centred between black bars, as the program's display must hold it.
// Usage: windows_scaled_screen SCREEN.ppm WIDTH HEIGHT OUT.ppm (binary PPMs, 8 bits a channel).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/ScreenScaler.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

bool read_screen(const char* path, std::vector<uint32_t>& pixels) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> width >> height >> max;
    in.get();
    if (!in || magic != "P6" || width != kWidth || height != kHeight || max != 255) return false;
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) return false;
    pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

bool write_picture(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (uint32_t pixel : pixels) {
        const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
        out.write(rgb, 3);
    }
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: windows_scaled_screen SCREEN.ppm WIDTH HEIGHT OUT.ppm\n";
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    std::vector<uint32_t> screen;
    if (width <= 0 || height <= 0 || !read_screen(argv[1], screen)) {
        std::cerr << "not a " << kWidth << " x " << kHeight << " screen: " << argv[1] << '\n';
        return 1;
    }
    platform::ScreenScaler scaler;
    scaler.fit(kWidth, kHeight, kWidth, kHeight, width, height);
    std::vector<uint32_t> picture(size_t(width) * height, 0);
    scaler.scale(screen.data(), kWidth, picture.data(), width, scaler.viewport());
    return write_picture(argv[4], picture, width, height) ? 0 : 1;
}
