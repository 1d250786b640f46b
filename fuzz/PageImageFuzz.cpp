// Feeds arbitrary bytes to LoadTopBMP and LoadSolveBMP. An image either loads, silently, with
// all the pixel data its header describes inside the buffer, or it is refused with exactly one
// message and no image of it is held.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "pages/LoadPages.h"
#include "pages/PageFormat.h"

namespace {

const std::string& ImagePath() {
    static const std::string path = ScratchPath("image.tl1");
    return path;
}

// Every byte of the pixel data that a drawing of the image reads: rows of whole 32-bit words.
void TouchPixels(const LoadPages::Bytes& pixels, const platform::BITMAPINFOHEADER& info, ImageBox box) {
    Require(info.biWidth > 0 && info.biHeight > 0 && info.biWidth <= box.width &&
            info.biHeight <= box.height);
    const size_t stride = (static_cast<size_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
    const size_t size = stride * static_cast<size_t>(info.biHeight);
    Require(size <= info.biSizeImage);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += pixels[i];
    // Keeps the reads from being optimised away.
    asm volatile("" : : "r"(sum));
}

template <typename Load>
void CheckLoader(Load load, const LoadPages::Bytes& pixels, const platform::BITMAPINFOHEADER& info,
                 ImageBox box) {
    const int boxes = MessageBoxesShown();
    const uint8_t* before = pixels.get();
    if (load() == 1) {
        Require(MessageBoxesShown() == boxes);
        TouchPixels(pixels, info, box);
    } else {
        Require(MessageBoxesShown() == boxes + 1);
        Require(pixels.get() == before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    QuietMessageBoxes(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratch(ImagePath(), data, size);
    LoadPages pages;
    const char* path = ImagePath().c_str();
    CheckLoader([&] { return pages.LoadTopBMP(path); }, pages.m_lpDibTop, pages.m_bmpTop, kTopBox);
    CheckLoader([&] { return pages.LoadSolveBMP(path); }, pages.m_lpDibSolve, pages.m_bmpSolve, kSolutionBox);
    return 0;
}
