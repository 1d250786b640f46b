// Feeds arbitrary bytes to LoadCOL as a page file. A page it refuses leaves the model as it was;
// a page it takes has a whole pixel buffer of the page's size, and what SaveBMP then writes
// loads again into the same page, so that a page once shown is never lost by being saved.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "pages/LoadPages.h"
#include "pages/PageFormat.h"

namespace {

const std::string& PagePath() {
    static const std::string path = ScratchPath("page.tl1");
    return path;
}
const std::string& SavedPath() {
    static const std::string path = ScratchPath("saved.tl1");
    return path;
}
const std::string& TopPath() {
    static const std::string path = ScratchPath("top.tl1");
    return path;
}

// A good top image, so that every page load ends with a top image that loads.
void WriteTopImage() {
    constexpr int kWidth = 4, kHeight = 2, kBits = 24;
    constexpr uint32_t kPixelBytes = (kWidth * kBits + 31) / 32 * 4 * kHeight;
    platform::BITMAPFILEHEADER file{BFTYPE, uint32_t(kHeadersSize + kPixelBytes), 0, 0,
                                    uint32_t(kHeadersSize)};
    platform::BITMAPINFOHEADER info{40, kWidth, kHeight, 1, kBits, platform::BI_RGB, kPixelBytes, 0, 0, 0, 0};
    uint8_t bytes[kHeadersSize + kPixelBytes] = {};
    std::memcpy(bytes, &file, sizeof file);
    std::memcpy(bytes + sizeof file, &info, sizeof info);
    WriteScratch(TopPath(), bytes, sizeof bytes);
}

bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

void CheckLoadedPage(LoadPages& pages, bool blankForm) {
    const int width = pages.Width();
    const int height = pages.Height();
    Require(width > 0 && height > 0 && width <= kPageBox.width && height <= kPageBox.height);
    Require(pages.m_bmp.bmiHeader.biBitCount == 8);
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        // A blank page is only outline and blank area.
        Require(!blankForm || pages.m_lpDib[i] == 0 || pages.m_lpDib[i] == 225);
    }
    Require(pages.m_lpDibTop != nullptr);

    Require(pages.SaveBMP(SavedPath().c_str()) == 1);
    LoadPages again;
    Require(again.LoadCOL(SavedPath().c_str(), TopPath().c_str()) == 1);
    Require(SameBytes(&again.m_bmfhead, &pages.m_bmfhead, sizeof pages.m_bmfhead));
    Require(SameBytes(&again.m_bmp, &pages.m_bmp, sizeof pages.m_bmp));
    Require(SameBytes(again.m_lpDib.get(), pages.m_lpDib.get(), count));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    QuietMessageBoxes(argc, argv);
    WriteTopImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratch(PagePath(), data, size);
    const int boxes = MessageBoxesShown();
    LoadPages pages;
    if (pages.LoadCOL(PagePath().c_str(), TopPath().c_str()) == 1) {
        platform::BITMAPINFOHEADER info{};
        Require(ReadInfoHeader({data, size}, info));
        CheckLoadedPage(pages, info.biBitCount == 1);
    } else {
        Require(pages.m_lpDib == nullptr && pages.m_lpDibTop == nullptr && pages.m_bmfhead.bfType == 0);
    }
    // The page file itself never brings up a message, and the top image here always loads.
    Require(MessageBoxesShown() == boxes);
    return 0;
}
