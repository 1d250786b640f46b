// Moving pages between their files and the page model: the page file in its blank and colored
// forms, the top and solution images, and writing the colored page back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/Strings.h"
#include "pages/LoadPages.h"
#include "pages/PageFileIo.h"
#include "pages/PageFormat.h"
#include "platform/MessageBox.h"

namespace {

constexpr uint8_t kOutline = 0;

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

// The blank form in memory as the colored form: one byte per pixel, 225 for area pixels and 0
// for outline. The last row's filler spills into a little extra room at the end.
LoadPages::Bytes ExpandBlankPage(std::span<const uint8_t> bytes, uint32_t offset, int width, int height) {
    const int bytesperline = MonoBytesPerLine(width);
    const size_t size = static_cast<size_t>(height - 1) * width + static_cast<size_t>(bytesperline) * 8;
    auto pixels = std::make_unique<uint8_t[]>(size);
    std::vector<uint8_t> row(bytesperline);
    for (int r = 0; r < height; ++r) {
        const size_t start = offset + static_cast<size_t>(r) * bytesperline;
        const size_t count = start < bytes.size() ? std::min<size_t>(bytesperline, bytes.size() - start) : 0;
        if (count < static_cast<size_t>(bytesperline)) {
            WriteLog("LoadPages::LoadCOL : cnt %i  bytesperline %i", static_cast<int>(count), bytesperline);
        }
        // What the file lacks reads as outline.
        std::fill(row.begin(), row.end(), kOutline);
        std::copy_n(bytes.data() + std::min(start, bytes.size()), count, row.begin());
        ExpandMonoRow(row.data(), pixels.get() + static_cast<size_t>(r) * width, bytesperline);
    }
    return pixels;
}

LoadPages::Bytes CopyPixels(std::span<const uint8_t> bytes, uint32_t offset, uint32_t size) {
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
    const bool read = ReadWholeFile(file, bytes, kLargestImageFile);
    file.close();
    if (!read || !ReadFileHeader(bytes, head) || head.bfType != BFTYPE || !ReadInfoHeader(bytes, info) ||
        !IsSupportedTrueColorImage(head, info, bytes.size(), box)) {
        ShowNotAPage();
        return 0;
    }
    fileField = head;
    infoField = info;
    pixelsField.reset();
    pixelsField = CopyPixels(bytes, head.bfOffBits, info.biSizeImage);
    return 1;
}

}  // namespace

int LoadPages::LoadCOL(const char* pagePath, const char* topPath) {
    WriteLog("LoadPages::LoadCOL : LoadCOL %s", pagePath);
    ClearLastError();

    platform::BookFile file = platform::open_book_file(pagePath);
    WriteLog("LoadPages::LoadCOL : hFile %i", file.handle());
    if (!file.is_open()) {
        WriteLog("LoadPages::LoadCOL : error _lopen hFile %i", file.handle());
        LogLastError();
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes, kLargestImageFile)) {
        WriteLog("LoadPages::LoadCOL : cannot read the whole file hFile %i", file.handle());
        LogLastError();
        return 0;
    }
    file.close();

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

    Bytes pixels;
    if (header.biBitCount == 1) {
        pixels = ExpandBlankPage(bytes, head.bfOffBits, header.biWidth, header.biHeight);
        CopyPageColors(info.bmiColors);
    } else {
        pixels = CopyPixels(bytes, head.bfOffBits, header.biSizeImage);
    }
    // The headers now describe the colored form as the next save writes it: a colored page whose
    // pixels lay elsewhere, or ran longer, would otherwise be saved into a file it cannot load.
    header.biClrUsed = 0;
    header.biBitCount = 8;
    header.biSizeImage = static_cast<uint32_t>(header.biWidth) * static_cast<uint32_t>(header.biHeight);
    head.bfOffBits = header.biSize + 1038;
    head.bfSize = header.biSizeImage + head.bfOffBits;
    m_lpDib.reset();
    m_bmfhead = head;
    m_bmp = info;
    m_lpDib = std::move(pixels);

    LoadTopBMP(topPath);
    return 1;
}

int LoadPages::LoadTopBMP(const char* path) {
    WriteLog("LoadTopBMP %s", path);
    return LoadTrueColorImage(path, kTopBox, m_bmfheadTop, m_bmpTop, m_lpDibTop);
}

int LoadPages::LoadSolveBMP(const char* path) {
    WriteLog("LoadSolveBMP %s", path);
    return LoadTrueColorImage(path, kSolutionBox, m_bmfheadSolve, m_bmpSolve, m_lpDibSolve);
}

int LoadPages::SaveBMP(const char* path) {
    WriteLog("LoadPages::SaveBMP %s", path);
    // With no page loaded there is nothing to keep, and an empty page would replace a good one.
    if (!m_lpDib) return 0;
    const size_t pixels = static_cast<size_t>(Width()) * static_cast<size_t>(Height());
    const bool saved = ReplaceFile(path, {{reinterpret_cast<const uint8_t*>(&m_bmfhead), sizeof m_bmfhead},
                                          {reinterpret_cast<const uint8_t*>(&m_bmp), sizeof m_bmp},
                                          {m_lpDib.get(), pixels}});
    if (!saved) {
        WriteLog("LoadPages::SaveBMP : the page file keeps its last save");
        LogLastError();
    }
    return saved ? 1 : 0;
}
