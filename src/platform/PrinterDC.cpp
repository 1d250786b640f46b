// A printer's context and the steps of its one-page job, whatever the print system: the state a
// job goes through and the errors of steps taken out of order; the system's spool does the rest.
#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/LastError.h"
#include "platform/PrintSpool.h"

namespace platform {

// Keeps a one-page job in step through job_id_, page_open_ and sent_. The order is start_doc,
// start_page, drawing on the canvas, end_page, end_doc; the spool's functions do the work at each
// step. The canvas draws into surface_, which must therefore be constructed first, and a side of
// zero or less becomes one pixel.
PrinterDC::PrinterDC(std::string printer, const SheetSetup& sheet)
    : printer_(std::move(printer)),
      sheet_(sheet),
      surface_(sheet.width_px > 0 ? sheet.width_px : 1, sheet.height_px > 0 ? sheet.height_px : 1),
      canvas_(memory_canvas(surface_)) {}

std::unique_ptr<PrinterDC> create_printer_dc(const std::string& printer, PageOrientation orientation) {
    SheetSetup sheet;
    if (!printer_sheet(printer, orientation, &sheet)) return nullptr;
    return std::make_unique<PrinterDC>(printer, sheet);
}

int get_device_caps(const PrinterDC& dc, int index) {
    switch (index) {
        case HORZRES:
            return dc.surface().width();
        case VERTRES:
            return dc.surface().height();
        default:
            return 0;
    }
}

int start_doc(PrinterDC& dc, const DocInfo& info) {
    // The id is never cleared, even after sending, so a context serves one job.
    if (dc.job_id_ > 0) {
        set_last_error(EBUSY);
        return 0;
    }
    const int job = open_job(dc, info.doc_name);
    if (job <= 0) return 0;
    dc.job_id_ = job;
    dc.doc_name_ = info.doc_name;
    return job;
}

int start_page(PrinterDC& dc) {
    if (dc.job_id_ <= 0 || dc.page_open_ || !open_sheet(dc)) {
        set_last_error(EINVAL);
        return 0;
    }
    // Wipes the entire raster, so anything drawn before start_page is lost.
    uint32_t* pixels = dc.surface_.data();
    std::fill(pixels, pixels + static_cast<size_t>(dc.surface_.width()) * dc.surface_.height(),
              rgb(255, 255, 255));
    dc.page_open_ = true;
    return 1;
}

int end_page(PrinterDC& dc) {
    if (!dc.page_open_) {
        set_last_error(EINVAL);
        return 0;
    }
    // Closed even if making the PDF fails; another attempt has to begin with start_page.
    dc.page_open_ = false;
    return print_sheet(dc) ? 1 : 0;
}

int end_doc(PrinterDC& dc) {
    if (dc.job_id_ <= 0 || dc.sent_) {
        set_last_error(EINVAL);
        return 0;
    }
    // On failure sent_ stays false, so end_doc may be tried again, and the destructor cancels the
    // job otherwise.
    if (!send_job(dc)) return 0;
    dc.sent_ = true;
    return 1;
}

}  // namespace platform
