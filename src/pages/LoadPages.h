// The one page model: the page as 8-bit colour indexes with its colour table, the top and
// solution images, the work buffers of the clear and of printing, and the operations on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pages/PageCounter.h"
#include "pages/UnsavedPages.h"
#include "platform/Dib.h"

namespace platform {
class Window;
struct Canvas;
}  // namespace platform

// The signature of every page file: the characters "T1".
constexpr uint16_t BFTYPE = 0x3154;

// An info header followed by a full colour table: the description of an 8-bit page.
struct MYBITMAPINFO {
    platform::BITMAPINFOHEADER bmiHeader;
    platform::RGBQUAD bmiColors[256];
};
static_assert(sizeof(MYBITMAPINFO) == 1064);

class LoadPagesBase {
  public:
    virtual ~LoadPagesBase() = default;
};

class LoadPages : public LoadPagesBase {
  public:
    using Bytes = std::unique_ptr<uint8_t[]>;

    ~LoadPages() override = default;

    // Page model and display.
    int BuildPalette();
    int DrawTop(platform::Canvas& dc);
    int DrawPage(platform::Canvas& dc);
    int RedrawPage(platform::Window* window);
    int DrawSolution(platform::Canvas& dc, int x, int y);
    int IsPointOnDIBFillLocation(int x, int y, int color);
    int IsPageClear() const { return m_bmfhead.bfReserved1; }
    void MarkPageClear() { m_bmfhead.bfReserved1 = 1; }
    // A fill colors the page again, and the picture a clear wiped from it cannot come back.
    void MarkPageColored() {
        m_bmfhead.bfReserved1 = 0;
        ForgetWipedPicture();
    }

    // Page files.
    [[nodiscard]] int LoadCOL(const char* pagePath, const char* topPath);
    [[nodiscard]] int LoadTopBMP(const char* path);
    [[nodiscard]] int LoadSolveBMP(const char* path);
    // A page whose save fails is kept in memory, loaded from there, and written again at every
    // later save until it is on disk.
    int SaveBMP(const char* path);
    // Pages kept in memory because they could not be saved.
    int UnsavedPageCount() const;

    // The fill at a click and the clear animation; both draw straight onto the window.
    void FillArea(platform::Window* window, int x, int y, int color);
    void ClearPage(platform::Window* window);
    // A clear can be taken back: the colored picture it wiped is kept for the page position on
    // screen while the program runs, and the same wave brings it back.
    bool HasWipedPicture() const;
    void BringBackWipedPicture(platform::Window* window);
    void ForgetWipedPicture();

    int Width() const { return m_bmp.bmiHeader.biWidth; }
    int Height() const { return m_bmp.bmiHeader.biHeight; }
    // The byte of page point (x, y): rows are stored bottom row first.
    uint8_t& PixelAt(int x, int y) { return m_lpDib[static_cast<size_t>(Height() - 1 - y) * Width() + x]; }

    Bytes m_lpDibTop;
    platform::BITMAPINFOHEADER m_bmpTop{};
    platform::BITMAPFILEHEADER m_bmfheadTop{};
    Bytes m_lpDibSolve;
    platform::BITMAPINFOHEADER m_bmpSolve{};
    platform::BITMAPFILEHEADER m_bmfheadSolve{};
    platform::BITMAPFILEHEADER m_bmfhead{};  // bfReserved1: the page-clear flag
    MYBITMAPINFO m_bmp{};
    Bytes m_lpDib;
    Bytes m_lpDibWork;   // the clear's visit map, printing's grey-to-white copy
    Bytes m_lpDibPrint;  // the page with its print frame (print/PrintRendering.h)

  private:
    UnsavedPages m_unsaved;

    struct WipedPicture {
        int width = 0;
        int height = 0;
        Bytes pixels;  // width x height, laid out like the page
    };
    WipedPicture* WipedPictureOfThisPage();
    const WipedPicture* WipedPictureOfThisPage() const;
    // Spreads the clear's wave over the page, each pixel it passes becoming blank, or the pixel
    // of `picture` when one is given.
    void SpreadWave(platform::Window* window, const uint8_t* picture);

    std::array<WipedPicture, kPagePositions> m_wipedPictures;
};

LoadPages& GetLoadPages();

// The 256 page colours: PageColors for 0-225, black for 226-254, white for 255.
const platform::RGBQUAD* PageColorTable();
// Writes the red, green and blue bytes of the page colours into `table`, leaving the fourth alone.
void CopyPageColors(platform::RGBQUAD* table);

// Expands one row of a one-bit page: 225 for each set bit, 0 for each clear one, leftmost
// pixel in bit 7; writes 8 x bytesperline bytes.
void ExpandMonoRow(const uint8_t* row, uint8_t* destination, int bytesperline);
