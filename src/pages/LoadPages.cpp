// The page model's colour table, its drawing on the screen and its hit test.
#include "pages/LoadPages.h"

#include <array>
#include <cstring>

#include "common/Log.h"
#include "pages/PageColors.h"
#include "platform/Drawing.h"
#include "platform/Window.h"

namespace {

// Where the top image and the page sit on the screen.
constexpr platform::Point kTopOrigin{90, 90};
constexpr platform::Point kPageOrigin{90, 138};

constexpr std::array<platform::RGBQUAD, 256> MakePageColorTable() {
    std::array<platform::RGBQUAD, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        // An index past the end of PageColors falls back to black, except 255, which is white.
        uint32_t color = i < PageColors.size() ? PageColors[i] : (i == 255 ? 0xFFFFFF : 0x000000);
        // The low byte goes in first because the quad is stored blue, green, red: 0xFF8000 becomes
        // blue 0x00, green 0x80, red 0xFF.
        table[i] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                    static_cast<uint8_t>(color >> 16), 0};
    }
    return table;
}

constexpr std::array<platform::RGBQUAD, 256> kPageColorTable = MakePageColorTable();

// Draws a bottom-up image 1:1 with its top-left corner at `origin`.
int DrawImage(platform::Canvas& dc, platform::Point origin, const uint8_t* bits,
              const platform::BITMAPINFOHEADER& info, const platform::RGBQUAD* colors) {
    const int width = info.biWidth;
    const int height = info.biHeight;
    // Source and destination rectangles have the same size, so no pixel is scaled.
    int result = platform::stretch_dib(dc, {origin.x, origin.y, width, height}, {0, 0, width, height}, bits,
                                       info, colors);
    if (result == platform::GDI_ERROR) {
        LogLastError();
        return 0;
    }
    return 1;
}

}  // namespace

LoadPages& GetLoadPages() {
    // Built on the first call and kept until the program exits, so all callers share one page.
    static LoadPages pages;
    return pages;
}

const platform::RGBQUAD* PageColorTable() { return kPageColorTable.data(); }

// The table must have room for 256 entries.
void CopyPageColors(platform::RGBQUAD* table) {
    for (size_t i = 0; i < kPageColorTable.size(); ++i) {
        table[i].rgbBlue = kPageColorTable[i].rgbBlue;
        table[i].rgbGreen = kPageColorTable[i].rgbGreen;
        table[i].rgbRed = kPageColorTable[i].rgbRed;
    }
}

int LoadPages::BuildPalette() {
    // DrawPage draws with this table, which starts zeroed: left unfilled, it would show every
    // index as black.
    CopyPageColors(m_bmp.bmiColors);
    return 1;
}

int LoadPages::DrawTop(platform::Canvas& dc) {
    if (!m_lpDibTop) return 0;
    return DrawImage(dc, kTopOrigin, m_lpDibTop.get(), m_bmpTop, nullptr);
}

int LoadPages::DrawPage(platform::Canvas& dc) {
    // The result is ignored, so a page without a heading is still drawn and the return value tells
    // of the page alone.
    DrawTop(dc);
    if (!m_lpDib) return 0;
    return DrawImage(dc, kPageOrigin, m_lpDib.get(), m_bmp.bmiHeader, m_bmp.bmiColors);
}

int LoadPages::RedrawPage(platform::Window* window) {
    platform::Canvas dc = platform::get_dc(window);
    int result = DrawPage(dc);
    platform::release_dc(window, dc);
    return result;
}

int LoadPages::DrawSolution(platform::Canvas& dc, int x, int y) {
    if (!m_lpDibSolve) return 0;
    return DrawImage(dc, {x, y}, m_lpDibSolve.get(), m_bmpSolve, nullptr);
}

// Takes page coordinates, with y 0 as the top row. The bounds are tested first because PixelAt
// checks nothing. Outline (0) and pixels already in the colour are refused: with colour 12, a
// pixel of 225 gives 1, a pixel of 12 gives 0.
int LoadPages::IsPointOnDIBFillLocation(int x, int y, int color) {
    if (m_lpDib && x >= 0 && x < Width() && y >= 0 && y < Height()) {
        uint8_t value = PixelAt(x, y);
        if (value != 0 && value != color) return 1;
    }
    WriteLog("LoadPages::IsPointOnDIBFillLocation NOT x %i y %i", x, y);
    return 0;
}

namespace {

// The eight pixels of every byte of a one-bit row, the leftmost (bit 7) first.
using EightPixels = std::array<uint8_t, 8>;
constexpr std::array<EightPixels, 256> MakeMonoExpansion() {
    std::array<EightPixels, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        // Shifting 128 right walks from bit 7 down, so byte 0xA0 becomes 225, 0, 225, 0, 0, 0, 0,
        // 0.
        for (int bit = 0; bit < 8; ++bit) table[byte][bit] = (byte & (128 >> bit)) ? 225 : 0;
    }
    return table;
}
constexpr std::array<EightPixels, 256> kMonoExpansion = MakeMonoExpansion();

}  // namespace

// Bytes are expanded whole, so the destination needs room for the last byte's eight pixels even
// where the image is narrower.
void ExpandMonoRow(const uint8_t* row, uint8_t* destination, int bytesperline) {
    for (int i = 0; i < bytesperline; ++i, destination += 8)
        std::memcpy(destination, kMonoExpansion[row[i]].data(), 8);
}
