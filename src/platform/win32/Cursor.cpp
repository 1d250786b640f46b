// Cursors: the system's arrow and wait cursors, cursors made from the 32 x 32 CURSOR resources
// (hot spot at the top-left pixel), and the window icon, all as icon handles from 32-bit pictures.
#include <memory>

#include "platform/NativeCursor.h"
#include "platform/win32/Backend.h"
#include "platform/win32/Pictures.h"

namespace platform {

class Cursor {
  public:
    Cursor(HCURSOR handle, bool owned) : handle_(handle), owned_(owned) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor() {
        if (owned_ && handle_ != nullptr) DestroyCursor(handle_);
    }
    HCURSOR get() const { return handle_; }

  private:
    HCURSOR handle_;
    bool owned_;
};

namespace {

// An icon or cursor from a picture with its transparency; none when the picture is empty.
HICON icon_from(const win32::Picture& picture, bool is_icon) {
    if (picture.pixels.empty()) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = picture.width;
    header.bV5Height = -picture.height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen_dc = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen_dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                     nullptr, 0);
    ReleaseDC(nullptr, screen_dc);
    if (color == nullptr) return nullptr;
    std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = is_icon ? TRUE : FALSE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

}  // namespace

void CursorDeleter::operator()(Cursor* cursor) const { std::unique_ptr<Cursor> owned(cursor); }

CursorPtr make_system_cursor(SystemCursor which) {
    return CursorPtr(
        new Cursor(LoadCursorW(nullptr, which == SystemCursor::Arrow ? IDC_ARROW : IDC_WAIT), false));
}

CursorPtr make_resource_cursor(std::string_view resource_name) {
    HCURSOR handle = icon_from(win32::decode_png_resource("CURSOR", resource_name), false);
    if (handle == nullptr) return nullptr;
    return CursorPtr(new Cursor(handle, true));
}

void show_cursor(const Cursor* cursor) { SetCursor(cursor != nullptr ? cursor->get() : nullptr); }

Point get_cursor_pos() {
    POINT point{};
    GetCursorPos(&point);
    return win32::state().letterbox.logical(point);
}

namespace win32 {

void set_window_icon(HWND hwnd, const std::string& resource_name) {
    // The system keeps using the icon for as long as the window lives: it is never freed.
    HICON icon = icon_from(decode_png_resource("ICON", resource_name), true);
    if (icon == nullptr) return;
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

}  // namespace win32
}  // namespace platform
