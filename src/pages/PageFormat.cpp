// The checks of the page file formats.
#include "pages/PageFormat.h"

#include <cstring>

namespace {

bool FitsBox(const platform::BITMAPINFOHEADER& info, ImageBox box) {
    return info.biWidth > 0 && info.biHeight > 0 && info.biWidth <= box.width && info.biHeight <= box.height;
}

// The pixel data of `size` bytes from bfOffBits lies within the file.
bool PixelsWithinFile(const platform::BITMAPFILEHEADER& file, uint64_t size, size_t fileSize) {
    return file.bfOffBits >= kHeadersSize && uint64_t{file.bfOffBits} + size <= fileSize;
}

}  // namespace

bool ReadFileHeader(std::span<const uint8_t> bytes, platform::BITMAPFILEHEADER& header) {
    if (bytes.size() < kFileHeaderSize) return false;
    std::memcpy(&header, bytes.data(), kFileHeaderSize);
    return true;
}

bool ReadInfoHeader(std::span<const uint8_t> bytes, platform::BITMAPINFOHEADER& header) {
    if (bytes.size() < kHeadersSize) return false;
    std::memcpy(&header, bytes.data() + kFileHeaderSize, sizeof header);
    return true;
}

bool IsSupportedPage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info,
                     size_t fileSize) {
    // The colour table and the rewritten pixel offset assume the 40-byte header.
    if (info.biSize != sizeof(platform::BITMAPINFOHEADER) || info.biCompression != platform::BI_RGB)
        return false;
    // Rows of the colored form carry no filler, and the page is drawn as an image whose rows are
    // whole 32-bit words: a page of another width could be shown, and saved, but not read back.
    if (!FitsBox(info, kPageBox) || info.biWidth % 4 != 0) return false;
    const uint64_t pixels = uint64_t(info.biWidth) * uint64_t(info.biHeight);
    switch (info.biBitCount) {
        case 1:
            // Short rows read as outline: only the start of the pixel data must be in the file.
            return PixelsWithinFile(file, 0, fileSize);
        case 8:
            return info.biSizeImage >= pixels && fileSize >= kColoredPixelOffset &&
                   PixelsWithinFile(file, info.biSizeImage, fileSize);
        default:
            return false;
    }
}

bool IsSupportedTrueColorImage(const platform::BITMAPFILEHEADER& file, const platform::BITMAPINFOHEADER& info,
                               size_t fileSize, ImageBox box) {
    if (info.biBitCount != 16 && info.biBitCount != 24 && info.biBitCount != 32) return false;
    if (info.biCompression != platform::BI_RGB || !FitsBox(info, box)) return false;
    return info.biSizeImage >= TrueColorPixelBytes(info) &&
           PixelsWithinFile(file, info.biSizeImage, fileSize);
}

size_t TrueColorPixelBytes(const platform::BITMAPINFOHEADER& info) {
    return static_cast<size_t>(TrueColorStride(uint32_t(info.biWidth), info.biBitCount) *
                               uint32_t(info.biHeight));
}
