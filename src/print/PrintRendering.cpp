#include "print/PrintRendering.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/Log.h"
#include "pages/LoadPages.h"
#include "platform/Drawing.h"

namespace {

constexpr uint8_t BlankIndex = 225;
constexpr uint8_t WhiteIndex = 56;
constexpr int FrameWidth = 6;  // on the left, on the right and at the bottom

int AsNumber(const void* pointer) { return static_cast<int>(reinterpret_cast<intptr_t>(pointer)); }

void LogRects(const RECT& rcDraw, const RECT& rcDrawTop) {
    WriteLog("rcDraw.left %i top %i right %i bottom %i", rcDraw.left, rcDraw.top, rcDraw.right,
             rcDraw.bottom);
    WriteLog("rcDrawTop.left %i top %i right %i bottom %i", rcDrawTop.left, rcDrawTop.top, rcDrawTop.right,
             rcDrawTop.bottom);
}

// After the layout the third and fourth numbers are the width and the height.
platform::Rect Area(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

int NonNegative(int32_t value) { return value > 0 ? value : 0; }

}  // namespace

int PrintTop(LoadPages& page, platform::Canvas& dc, RECT& rcDraw, RECT& rcDrawTop) {
    LogRects(rcDraw, rcDrawTop);
    try {
        // With no top image there is nothing to draw: it counts as a failed drawing call.
        const int nError = page.m_lpDibTop == nullptr
                               ? platform::GDI_ERROR
                               : platform::stretch_dib(dc, Area(rcDrawTop),
                                                       {0, 0, page.m_bmpTop.biWidth, page.m_bmpTop.biHeight},
                                                       page.m_lpDibTop.get(), page.m_bmpTop, nullptr);
        WriteLog("after StretchDIBits nError %i  GDI_ERROR %i", nError, platform::GDI_ERROR);
        return 1;
    } catch (...) {
        WriteLog("LoadPages::PrintPicDib ERROR3: StretchDIBits %i  GDI_ERROR %i", 0, platform::GDI_ERROR);
        return 0;
    }
}

int PrintPicDib(LoadPages& page, platform::Canvas& dc, RECT& rcDraw, RECT& rcDrawTop) {
    LogRects(rcDraw, rcDrawTop);
    const int width = NonNegative(page.m_bmp.bmiHeader.biWidth);
    const int height = NonNegative(page.m_bmp.bmiHeader.biHeight);
    const int printWidth = width + 2 * FrameWidth;
    const int printHeight = height + FrameWidth;
    const size_t pagePixels = static_cast<size_t>(width) * height;

    page.m_lpDibPrint.reset();
    const size_t imageSize = static_cast<size_t>(printWidth) * printHeight;
    page.m_lpDibPrint = std::make_unique<uint8_t[]>(imageSize);
    WriteLog("LoadPages::m_lpDibPrint : m_lpDibPrint %i  imageSize %i  m_bmp.bmiHeader.biSizeImage %i",
             AsNumber(page.m_lpDibPrint.get()), static_cast<int>(imageSize),
             static_cast<int>(page.m_bmp.bmiHeader.biSizeImage));

    // The work copy holds the whole page even when the header's image size says less.
    page.m_lpDibWork.reset();
    page.m_lpDibWork =
        std::make_unique<uint8_t[]>(std::max<size_t>(page.m_bmp.bmiHeader.biSizeImage, pagePixels));
    WriteLog("LoadPages::PrintPicDib : ZeroMemory");

    if (page.m_lpDib == nullptr) {
        WriteLog("LoadPages::PrintPicDib : !m_lpDib : no bitmap loaded");
        return 0;
    }

    for (size_t i = 0; i < pagePixels; ++i)
        page.m_lpDibWork[i] = page.m_lpDib[i] == BlankIndex ? WhiteIndex : page.m_lpDib[i];
    WriteLog("LoadPages::PrintPicDib : CONVERT GREY TO WHITE");

    // Buffer rows run bottom row first. What is not copied stays 0, the black of the outline: the
    // first six rows are the bottom edge of the frame, six columns on each side its left and right.
    for (int j = 0; j < height; ++j) {
        std::memcpy(&page.m_lpDibPrint[static_cast<size_t>(j + FrameWidth) * printWidth + FrameWidth],
                    &page.m_lpDibWork[static_cast<size_t>(j) * width], width);
    }
    WriteLog("LoadPages::PrintPicDib : COPY TO PRINTER DIB FOR BORDER");

    MYBITMAPINFO description = page.m_bmp;
    description.bmiHeader.biWidth = printWidth;
    description.bmiHeader.biHeight = printHeight;
    description.bmiHeader.biSizeImage = 0;
    WriteLog("LoadPages::PrintPicDib : MODIFY BMP STRUCTURE");

    try {
        const int nError =
            platform::stretch_dib(dc, Area(rcDraw), {0, 0, printWidth, printHeight}, page.m_lpDibPrint.get(),
                                  description.bmiHeader, description.bmiColors);
        WriteLog("after StretchDIBits nError %i (lines)  GDI_ERROR %i", nError, platform::GDI_ERROR);
        return 1;
    } catch (...) {
        WriteLog("LoadPages::PrintPicDib ERROR3: StretchDIBits %i  GDI_ERROR %i", 0, platform::GDI_ERROR);
        return 0;
    }
}
