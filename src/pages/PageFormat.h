// The layout of the page, top and solution files, and which of them the program accepts:
// every check is made on the whole file before anything of it reaches the page model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Dib.h"

// The largest image that each place on the screen can show.
struct ImageBox {
    int width;
    int height;
};
constexpr ImageBox kPageBox{844, 540};
constexpr ImageBox kTopBox{844, 48};
constexpr ImageBox kSolutionBox{232, 218};

constexpr size_t kFileHeaderSize = sizeof(platform::BITMAPFILEHEADER);                  // 14
constexpr size_t kHeadersSize = kFileHeaderSize + sizeof(platform::BITMAPINFOHEADER);  // 54
constexpr size_t kColoredPixelOffset = kHeadersSize + 256 * sizeof(platform::RGBQUAD);   // 1078
// No file of the program comes near this; a larger one is not read at all.
constexpr size_t kLargestImageFile = 4 * 1024 * 1024;

// Bytes of a one-bit row: the width rounded up to whole 32-bit words.
constexpr int MonoBytesPerLine(int width) { return (width + 31) / 32 * 4; }

// The file header of `bytes`; false when the file is too short to hold one.
bool ReadFileHeader(std::span<const uint8_t> bytes, platform::BITMAPFILEHEADER& header);
// The info header that follows the file header; false when the file is too short.
bool ReadInfoHeader(std::span<const uint8_t> bytes, platform::BITMAPINFOHEADER& header);

// A page file in the blank one-bit form or the colored eight-bit form, whose headers tell the
// truth about the bytes of `fileSize`.
bool IsSupportedPage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info, size_t fileSize);
// A true-colour image (16, 24 or 32 bits, no colour table, no compression) that fits `box`
// and whose pixel data lies within the file.
bool IsSupportedTrueColorImage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info,
                               size_t fileSize, ImageBox box);
