// Fonts: GDI fonts by face name ("arial", "arial bold"). Text is drawn white on black into a
// memory bitmap with grey antialiasing, and that coverage mixes the text colour into the canvas.
#include <memory>

#include "platform/CanvasClip.h"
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

uint32_t mix(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        result |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return result;
}

}  // namespace

void FontDeleter::operator()(Font* font) const { std::unique_ptr<Font> owned(font); }

FontPtr create_font(std::string_view face, int height) {
    std::string name(face);
    for (char& c : name) c = char(tolower(static_cast<unsigned char>(c)));
    const bool bold = name.find("bold") != std::string::npos;
    std::string family = name.substr(0, name.find(" bold"));
    if (family.empty() || family == "bold") family = "arial";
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

void draw_text(Canvas& dst, const Font* font, std::string_view utf8, Rect rect, TextAlign align) {
    if (font == nullptr || utf8.empty() || !dst.valid()) return;
    std::wstring text = win32::widen(utf8);
    FontContext context(font);
    SIZE size = context.extent(text);
    if (size.cx <= 0 || size.cy <= 0) return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(context.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return;
    HGDIOBJ previous = SelectObject(context.get(), bitmap);
    SetBkMode(context.get(), TRANSPARENT);
    SetTextColor(context.get(), RGB(255, 255, 255));
    TextOutW(context.get(), 0, 0, text.c_str(), int(text.size()));
    GdiFlush();
    const auto* coverage = static_cast<const uint32_t*>(bits);

    int x = rect.x;
    if (align == TextAlign::Center) x += (rect.w - size.cx) / 2;
    if (align == TextAlign::Right) x += rect.w - size.cx;
    int y = rect.y + (rect.h - size.cy) / 2;
    Rect bounds{dst.origin.x + rect.x, dst.origin.y + rect.y, rect.w, rect.h};
    Rect area = bounds.intersect({dst.origin.x + x, dst.origin.y + y, size.cx, size.cy});
    for_each_visible(dst, area, [&](Rect part) {
        for (int row = part.y; row < part.y + part.h; ++row) {
            const uint32_t* in = coverage + size_t(row - dst.origin.y - y) * size.cx;
            uint32_t* out = dst.target->row(row);
            for (int col = part.x; col < part.x + part.w; ++col) {
                uint32_t alpha = (in[col - dst.origin.x - x] >> 8) & 0xFF;
                if (alpha != 0) out[col] = mix(out[col], dst.text_color, alpha);
            }
        }
    });
    SelectObject(context.get(), previous);
    DeleteObject(bitmap);
}

}  // namespace platform
