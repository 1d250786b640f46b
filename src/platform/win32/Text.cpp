// Fonts: GDI fonts by face name ("arial", "arial bold"). Text is drawn white on black into a
// memory bitmap with grey antialiasing; that coverage is mixed into the canvas by platform/Text.cpp.
#include <memory>

#include "platform/TextCoverage.h"
#include "platform/win32/Backend.h"

namespace platform {

class Font {
  public:
    explicit Font(HFONT handle) : handle_(handle) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() { DeleteObject(handle_); }
    HFONT get() const { return handle_; }

  private:
    HFONT handle_;
};

namespace {

// A memory context with the font selected, for measuring and drawing.
class FontContext {
  public:
    explicit FontContext(const Font* font) : dc_(CreateCompatibleDC(nullptr)) {
        previous_ = SelectObject(dc_, font->get());
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;
    ~FontContext() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    HDC get() const { return dc_; }
    SIZE extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), int(text.size()), &size);
        return size;
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

void FontDeleter::operator()(Font* font) const { std::unique_ptr<Font> owned(font); }

FontPtr create_font(std::string_view face, int height) {
    auto [family, bold] = face_request(face);
    if (family.empty()) family = "arial";
    LOGFONTW spec{};
    // As GDI reads it: a negative height is the character height, a positive one the cell.
    spec.lfHeight = height == 0 ? -13 : height;
    spec.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    spec.lfCharSet = DEFAULT_CHARSET;
    spec.lfQuality = ANTIALIASED_QUALITY;
    std::wstring wide = win32::widen(family);
    wcsncpy(spec.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&spec);
    return handle != nullptr ? FontPtr(new Font(handle)) : nullptr;
}

int text_width(const Font* font, std::string_view utf8) {
    if (font == nullptr || utf8.empty()) return 0;
    return int(FontContext(font).extent(win32::widen(utf8)).cx);
}

TextCoverage render_text(const Font* font, std::string_view utf8) {
    std::wstring text = win32::widen(utf8);
    FontContext context(font);
    SIZE size = context.extent(text);
    if (size.cx <= 0 || size.cy <= 0) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(context.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return {};
    HGDIOBJ previous = SelectObject(context.get(), bitmap);
    SetBkMode(context.get(), TRANSPARENT);
    SetTextColor(context.get(), RGB(255, 255, 255));
    TextOutW(context.get(), 0, 0, text.c_str(), int(text.size()));
    GdiFlush();
    // White on black with grey antialiasing: each colour channel holds the coverage.
    const auto* pixels = static_cast<const uint32_t*>(bits);
    TextCoverage coverage{int(size.cx), int(size.cy),
                          std::vector<uint8_t>(size_t(size.cx) * size_t(size.cy))};
    for (size_t i = 0; i < coverage.alpha.size(); ++i) coverage.alpha[i] = uint8_t((pixels[i] >> 8) & 0xFF);
    SelectObject(context.get(), previous);
    DeleteObject(bitmap);
    return coverage;
}

}  // namespace platform
