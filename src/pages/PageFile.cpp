// Moving pages between their files and the page model: the page file in its blank and colored
// forms, the top and solution images, and writing the colored page back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "common/Log.h"
#include "common/Strings.h"
#include "pages/LoadPages.h"
#include "pages/PageFileIo.h"
#include "pages/PageFormat.h"
#include "platform/MessageBox.h"

namespace {

void ShowFileMissing(const char* path) {
    const char* format = GetResString(IDS_FILE_MISSING, 0);
    std::vector<char> text(std::strlen(format) + std::strlen(path) + 1);
    std::snprintf(text.data(), text.size(), format, path);
    platform::message_box(nullptr, text.data(), GetResString(IDS_COLORING_BOOK, 1), platform::MB_ICONWARNING);
}

void ShowNotAPage() {
    platform::message_box(nullptr, GetResString(IDS_NOT_A_PAGE, 0), GetResString(IDS_COLORING_BOOK, 1),
                          platform::MB_OK);
}

// A one-bit page draws its outline in the darker of its two colours. Most files list black first,
// so that the clear bits are the outline; some image tools write white first, and then the set
// bits are. A file without a colour table is taken as black first.
bool SetBitsAreOutline(std::span<const uint8_t> bytes, const platform::BITMAPFILEHEADER& head) {
    constexpr size_t kTwoColors = kHeadersSize + 2 * sizeof(platform::RGBQUAD);
    if (head.bfOffBits < kTwoColors || bytes.size() < kTwoColors) return false;
    auto brightness = [](const uint8_t* bgr) { return 114 * bgr[0] + 587 * bgr[1] + 299 * bgr[2]; };
    return brightness(bytes.data() + kHeadersSize + sizeof(platform::RGBQUAD)) <
           brightness(bytes.data() + kHeadersSize);
}

// The blank form in memory as the colored form: one byte per pixel, 225 for area pixels and 0
// for outline. The last row's filler spills into a little extra room at the end.
LoadPages::Bytes ExpandBlankPage(std::span<const uint8_t> bytes, const platform::BITMAPFILEHEADER& head,
                                 int width, int height) {
    const int bytesperline = MonoBytesPerLine(width);
    const uint8_t flip = SetBitsAreOutline(bytes, head) ? 0xFF : 0x00;
    const size_t size = static_cast<size_t>(height - 1) * width + static_cast<size_t>(bytesperline) * 8;
    auto pixels = std::make_unique<uint8_t[]>(size);
    std::vector<uint8_t> row(bytesperline);
    for (int r = 0; r < height; ++r) {
        const size_t start = head.bfOffBits + static_cast<size_t>(r) * bytesperline;
        const size_t count = start < bytes.size() ? std::min<size_t>(bytesperline, bytes.size() - start) : 0;
        if (count < static_cast<size_t>(bytesperline)) {
            WriteLog("LoadPages::LoadCOL : cnt %i  bytesperline %i", static_cast<int>(count), bytesperline);
        }
        // What the file lacks reads as outline.
        std::fill(row.begin(), row.end(), flip);
        std::copy_n(bytes.data() + std::min(start, bytes.size()), count, row.begin());
        for (uint8_t& byte : row) byte ^= flip;
        ExpandMonoRow(row.data(), pixels.get() + static_cast<size_t>(r) * width, bytesperline);
    }
    return pixels;
}

LoadPages::Bytes CopyPixels(std::span<const uint8_t> bytes, uint32_t offset, size_t size) {
    auto pixels = std::make_unique_for_overwrite<uint8_t[]>(size);
    std::copy_n(bytes.data() + offset, size, pixels.get());
    return pixels;
}

// Top and solution images: the same procedure on their own fields.
int LoadTrueColorImage(const char* path, ImageBox box, platform::BITMAPFILEHEADER& fileField,
                       platform::BITMAPINFOHEADER& infoField, LoadPages::Bytes& pixelsField) {
    platform::BookFile file = platform::open_book_file(path);
    if (!file.is_open()) {
        ShowFileMissing(path);
        return 0;
    }
    std::vector<uint8_t> bytes;
    platform::BITMAPFILEHEADER head{};
    platform::BITMAPINFOHEADER info{};
    const bool read = ReadWholeFile(file, bytes, LargestTrueColorFile(box));
    file.close();
    if (!read || !ReadFileHeader(bytes, head) || head.bfType != BFTYPE || !ReadInfoHeader(bytes, info) ||
        !IsSupportedTrueColorImage(head, info, bytes.size(), box)) {
        ShowNotAPage();
        return 0;
    }
    info.biSizeImage = static_cast<uint32_t>(TrueColorPixelBytes(info));
    fileField = head;
    infoField = info;
    pixelsField.reset();
    pixelsField = CopyPixels(bytes, head.bfOffBits, info.biSizeImage);
    return 1;
}

// The bytes of the page file at `path`: the copy kept since its save failed, if there is one,
// else the file's. False when the file cannot be read (the last error says why).
bool ReadPageFile(const char* path, const UnsavedPages& unsaved, std::vector<uint8_t>& bytes) {
    if (const std::vector<uint8_t>* kept = unsaved.Find(path)) {
        WriteLog("LoadPages::LoadCOL : the page as it was when its save failed");
        bytes = *kept;
        return true;
    }
    platform::BookFile file = platform::open_book_file(path);
    WriteLog("LoadPages::LoadCOL : hFile %i", file.handle());
    if (!file.is_open()) {
        WriteLog("LoadPages::LoadCOL : error _lopen hFile %i", file.handle());
        return false;
    }
    if (!ReadWholeFile(file, bytes, kLargestPageFile)) {
        WriteLog("LoadPages::LoadCOL : cannot read the whole file hFile %i", file.handle());
        return false;
    }
    return true;
}

}  // namespace

int LoadPages::LoadCOL(const char* pagePath, const char* topPath) {
    WriteLog("LoadPages::LoadCOL : LoadCOL %s", pagePath);
    ClearLastError();

    std::vector<uint8_t> bytes;
    if (!ReadPageFile(pagePath, m_unsaved, bytes)) {
        LogLastError();
        return 0;
    }

    // Everything is read and checked into these first; the model changes only for a good page.
    platform::BITMAPFILEHEADER head{};
    MYBITMAPINFO info{};
    const bool hasHeader = bytes.size() >= kFileHeaderSize;
    if (!bytes.empty()) std::memcpy(&head, bytes.data(), std::min(bytes.size(), kFileHeaderSize));
    WriteLog("LoadPages::LoadCOL : nRead %i  sizeof( BITMAPFILEHEADER ) %i",
             static_cast<int>(std::min(bytes.size(), kFileHeaderSize)), static_cast<int>(kFileHeaderSize));
    if (!hasHeader || head.bfType != BFTYPE) {
        WriteLog("LoadPages::LoadCOL : Wrong file type m_bmfhead.bfType %x BFTYPE %x", head.bfType, BFTYPE);
        return 0;
    }
    WriteLog("LoadPages::LoadCOL : BITMAPFILEHEADER read");
    // The info header and the 1,024 bytes after it: the colour table of the colored form.
    if (bytes.size() > kFileHeaderSize) {
        std::memcpy(&info, bytes.data() + kFileHeaderSize,
                    std::min(sizeof info, bytes.size() - kFileHeaderSize));
    }
    WriteLog("MYBITMAPINFO read m_bmfhead.bfOffBits %i ", static_cast<int>(head.bfOffBits));
    WriteLog("LoadPages::LoadCOL : m_bmp.bmiHeader.biCompression == %i  BI_RGB %i",
             static_cast<int>(info.bmiHeader.biCompression), static_cast<int>(platform::BI_RGB));
    platform::BITMAPINFOHEADER& header = info.bmiHeader;
    if (bytes.size() < kHeadersSize || !IsSupportedPage(head, header, bytes.size())) {
        WriteLog(
            "LoadPages::LoadCOL : not a page the program can show: biBitCount %i  biWidth %i  biHeight %i",
            header.biBitCount, header.biWidth, header.biHeight);
        return 0;
    }

    const size_t pagePixels = static_cast<size_t>(header.biWidth) * static_cast<size_t>(header.biHeight);
    Bytes pixels = header.biBitCount == 1 ? ExpandBlankPage(bytes, head, header.biWidth, header.biHeight)
                                          : CopyPixels(bytes, head.bfOffBits, pagePixels);
    // The fills paint the book's colours by their indexes: a page keeps the book's colour table,
    // whatever table its file held.
    CopyPageColors(info.bmiColors);
    // The headers now describe the colored form as the next save writes it: a colored page whose
    // pixels lay elsewhere, or ran longer, would otherwise be saved into a file it cannot load.
    header.biClrUsed = 0;
    header.biBitCount = 8;
    header.biSizeImage = static_cast<uint32_t>(pagePixels);
    head.bfOffBits = header.biSize + 1038;
    head.bfSize = header.biSizeImage + head.bfOffBits;
    m_lpDib.reset();
    m_bmfhead = head;
    m_bmp = info;
    m_lpDib = std::move(pixels);

    // A page whose heading does not load is shown without one; the heading's loader has said why.
    static_cast<void>(LoadTopBMP(topPath));
    return 1;
}

int LoadPages::LoadTopBMP(const char* path) {
    WriteLog("LoadTopBMP %s", path);
    const int loaded = LoadTrueColorImage(path, kTopBox, m_bmfheadTop, m_bmpTop, m_lpDibTop);
    // A page whose heading does not load is shown without one, not under another page's heading.
    if (!loaded) m_lpDibTop.reset();
    return loaded;
}

int LoadPages::LoadSolveBMP(const char* path) {
    WriteLog("LoadSolveBMP %s", path);
    return LoadTrueColorImage(path, kSolutionBox, m_bmfheadSolve, m_bmpSolve, m_lpDibSolve);
}

int LoadPages::SaveBMP(const char* path) {
    WriteLog("LoadPages::SaveBMP %s", path);
    // With no page loaded there is nothing to keep, and an empty page would replace a good one.
    if (!m_lpDib) return 0;
    const auto* fileHeader = reinterpret_cast<const uint8_t*>(&m_bmfhead);
    const auto* info = reinterpret_cast<const uint8_t*>(&m_bmp);
    const std::span<const uint8_t> pixels(m_lpDib.get(), static_cast<size_t>(Width()) * Height());
    const bool saved = ReplaceFile(path, {{fileHeader, sizeof m_bmfhead}, {info, sizeof m_bmp}, pixels});
    if (saved) {
        m_unsaved.Forget(path);
    } else {
        WriteLog("LoadPages::SaveBMP : the page stays in memory until a save of it succeeds");
        LogLastError();
        std::vector<uint8_t> file(fileHeader, fileHeader + sizeof m_bmfhead);
        file.insert(file.end(), info, info + sizeof m_bmp);
        file.insert(file.end(), pixels.begin(), pixels.end());
        m_unsaved.Keep(path, std::move(file));
    }
    m_unsaved.RetrySaves(path);
    return saved ? 1 : 0;
}

int LoadPages::UnsavedPageCount() const { return static_cast<int>(m_unsaved.Count()); }
