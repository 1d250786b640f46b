// The print spool over GDI: the system's printers (winspool), a printer device context opened in
// the orientation asked for, and the page raster stretched onto the printable area of that
// context. The printer's driver turns the page into what the printer takes. The order of a job's
// steps is PrinterDC's (platform/PrinterDC.cpp).
#include "platform/PrintSpool.h"

#include <algorithm>
#include <cerrno>

#include "platform/LastError.h"
#include "platform/win32/Backend.h"

namespace platform {

namespace {

// A device context for the printer with its default settings turned to the orientation; none
// when the printer is unknown.
HDC open_printer_dc(const std::string& printer, PageOrientation orientation) {
    // The string is not const because OpenPrinterW and DocumentPropertiesW take the name through a
    // writable pointer.
    std::wstring name = win32::widen(printer);
    HANDLE handle = nullptr;
    if (!OpenPrinterW(name.data(), &handle, nullptr)) return nullptr;
    // With a size of 0 the call only tells how many bytes the settings need. Drivers append
    // private data to DEVMODEW, so the buffer takes this size and not sizeof(DEVMODEW).
    LONG size = DocumentPropertiesW(nullptr, handle, name.data(), nullptr, nullptr, 0);
    std::vector<std::byte> buffer(size > 0 ? size_t(size) : 0);
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (size <= 0 ||
        DocumentPropertiesW(nullptr, handle, name.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK) {
        ClosePrinter(handle);
        return nullptr;
    }
    // The driver looks at dmOrientation only when its bit in dmFields is set.
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = orientation == PageOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The changed settings go through the driver once more, in and out of the same buffer, so that
    // it can bring its other fields and private data into line with the orientation.
    DocumentPropertiesW(nullptr, handle, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
    ClosePrinter(handle);
    // The caller owns the context and must end it with DeleteDC.
    return CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
}

void set_print_error() { set_last_error(EIO); }

}  // namespace

std::vector<PrinterInfo> list_printers() {
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    // This call is expected to fail: it has no buffer and only fills in the size needed, which
    // stays 0 when there is nothing to list.
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<std::byte> buffer(needed);
    if (needed == 0 ||
        !EnumPrintersW(flags, nullptr, 4, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &count))
        return {};
    const std::string chosen = default_printer();
    std::vector<PrinterInfo> printers;
    // The entries sit at the front of the buffer and their name pointers lead into the same
    // buffer, so it has to outlive the loop.
    const auto* entries = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        std::string name = win32::narrow(entries[i].pPrinterName);
        printers.push_back({name, name == chosen});
    }
    return printers;
}

std::string default_printer() {
    wchar_t name[512];
    // The size counts characters, not bytes, and includes the terminating null.
    DWORD size = DWORD(std::size(name));
    return GetDefaultPrinterW(name, &size) ? win32::narrow(name) : std::string();
}

// Fills the sheet only on success; on failure the caller's value stays as it was.
bool printer_sheet(const std::string& printer, PageOrientation orientation, SheetSetup* sheet) {
    HDC dc = open_printer_dc(printer, orientation);
    if (dc == nullptr) return false;
    SheetSetup result;
    result.dpi_x = GetDeviceCaps(dc, LOGPIXELSX);
    result.dpi_y = GetDeviceCaps(dc, LOGPIXELSY);
    // HORZRES and VERTRES measure the printable area, while the PHYSICAL values below measure the
    // whole sheet and the offset of that area from its corner.
    result.width_px = GetDeviceCaps(dc, HORZRES);
    result.height_px = GetDeviceCaps(dc, VERTRES);
    // A point is 1/72 inch: 4960 pixels at 600 dpi give 4960 * 72 / 600 = 595.2 points.
    auto points = [](int pixels, int dpi) { return dpi > 0 ? pixels * 72.0 / dpi : 0.0; };
    result.width_pt = points(GetDeviceCaps(dc, PHYSICALWIDTH), result.dpi_x);
    result.height_pt = points(GetDeviceCaps(dc, PHYSICALHEIGHT), result.dpi_y);
    result.area_x_pt = points(GetDeviceCaps(dc, PHYSICALOFFSETX), result.dpi_x);
    result.area_y_pt = points(GetDeviceCaps(dc, PHYSICALOFFSETY), result.dpi_y);
    DeleteDC(dc);
    if (result.width_px <= 0 || result.height_px <= 0) return false;
    *sheet = std::move(result);
    return true;
}

PrinterDC::~PrinterDC() {
    if (HDC dc = static_cast<HDC>(device_)) {
        // A job that was started but not sent is thrown away, and this has to come before the
        // context it runs on is deleted.
        if (job_id_ > 0 && !sent_) AbortDoc(dc);
        DeleteDC(dc);
    }
}

int open_job(PrinterDC& dc, const std::string& doc_name) {
    // The orientation is read back from the sheet's size: 842 by 595 points is landscape, and a
    // square sheet counts as portrait.
    const PageOrientation orientation =
        dc.sheet_.width_pt > dc.sheet_.height_pt ? PageOrientation::Landscape : PageOrientation::Portrait;
    HDC device = open_printer_dc(dc.printer_, orientation);
    if (device == nullptr) {
        set_print_error();
        return 0;
    }
    std::wstring name = win32::widen(doc_name);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = name.c_str();
    int job = StartDocW(device, &doc);
    if (job <= 0) {
        DeleteDC(device);
        set_print_error();
        return 0;
    }
    // The context is handed over only once the job has started; from here PrinterDC's destructor
    // deletes it. The failing paths above leave device_ untouched.
    dc.device_ = device;
    return job;
}

bool open_sheet(PrinterDC& dc) { return StartPage(static_cast<HDC>(dc.device_)) > 0; }

bool print_sheet(PrinterDC& dc) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = dc.surface_.width();
    // A negative height tells GDI that the rows run from the top down; a positive one would print
    // the page upside down.
    info.bmiHeader.biHeight = -dc.surface_.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC device = static_cast<HDC>(dc.device_);
    const int width = GetDeviceCaps(device, HORZRES), height = GetDeviceCaps(device, VERTRES);
    // Width and height are stretched separately, so the page keeps its proportions only if the
    // surface has those of the printable area.
    const int drawn = StretchDIBits(device, 0, 0, width, height, 0, 0, dc.surface_.width(),
                                    dc.surface_.height(), dc.surface_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // EndPage is reached only when the raster was drawn.
    if (drawn <= 0 || EndPage(device) <= 0) {
        set_print_error();
        return false;
    }
    return true;
}

bool send_job(PrinterDC& dc) {
    // A page still open is a mistake in the caller's order of steps, so it gets EINVAL, apart from
    // the EIO of a failing spooler. The job is then left as it is.
    if (dc.page_open_) {
        set_last_error(EINVAL);
        return false;
    }
    if (EndDoc(static_cast<HDC>(dc.device_)) <= 0) {
        set_print_error();
        return false;
    }
    return true;
}

}  // namespace platform
