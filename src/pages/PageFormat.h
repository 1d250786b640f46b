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
// The Solution dialog centres its picture on the mat of its frame, above the OK button.
constexpr ImageBox kSolutionBox{272, 174};

constexpr size_t kFileHeaderSize = sizeof(platform::BITMAPFILEHEADER);                  // 14
constexpr size_t kHeadersSize = kFileHeaderSize + sizeof(platform::BITMAPINFOHEADER);   // 54
constexpr size_t kColoredPixelOffset = kHeadersSize + 256 * sizeof(platform::RGBQUAD);  // 1078

// Bytes of a one-bit row: the width rounded up to whole 32-bit words.
constexpr int MonoBytesPerLine(int width) { return (width + 31) / 32 * 4; }
// Bytes of a true-colour row, likewise in whole 32-bit words.
constexpr uint64_t TrueColorStride(uint64_t width, uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Room beyond the headers, colour table and pixels that a file of an image tool may hold (padding
// after the pixels, a gap before them).
constexpr size_t kFileSlack = 16 * 1024;
// The largest file of each kind that is read at all: what the largest image that the kind accepts
// needs. A larger file is refused from its size, before anything of it is read.
constexpr size_t kLargestPageFile =
    kColoredPixelOffset + size_t{kPageBox.width} * kPageBox.height + kFileSlack;
constexpr size_t LargestTrueColorFile(ImageBox box) {
    return kHeadersSize + TrueColorStride(box.width, 32) * box.height + kFileSlack;
}

// The file header of `bytes`; false when the file is too short to hold one.
bool ReadFileHeader(std::span<const uint8_t> bytes, platform::BITMAPFILEHEADER& header);
// The info header that follows the file header; false when the file is too short.
bool ReadInfoHeader(std::span<const uint8_t> bytes, platform::BITMAPINFOHEADER& header);

// A page file in the blank one-bit form or the colored eight-bit form, whose headers tell the
// truth about the bytes of `fileSize`.
bool IsSupportedPage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info,
                     size_t fileSize);
// A true-colour image (16, 24 or 32 bits, no colour table, no compression) that fits `box`
// and whose pixel data lies within the file.
bool IsSupportedTrueColorImage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info,
                               size_t fileSize, ImageBox box);
// The bytes of a true-colour image's pixels: its rows, whatever larger size biSizeImage claims.
size_t TrueColorPixelBytes(const platform::BITMAPINFOHEADER& info);
