// The print spool over CUPS: destinations and their default media and resolution, jobs created
// and fed with the CUPS API (never through a command line), and the page made into a PDF by cairo.
// The order of a job's steps is PrinterDC's (platform/PrinterDC.cpp).
#include "platform/PrintSpool.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "platform/LastError.h"

namespace platform {

namespace {

// Asks CUPS about a printer and turns its default media into a SheetSetup, then takes a finished
// raster to the queue: print_sheet renders it to a PDF in memory, and send_job streams those bytes
// into the job that open_job created. CUPS and cairo objects sit in unique_ptrs whose deleters
// call the matching free function. A job step that fails leaves an errno value through
// set_last_error, while the sheet query just returns false.
struct DestsDeleter {
    // One suits a single destination from cupsGetNamedDest. A list from cupsGetDests2 must bring
    // its own count, because cupsFreeDests releases that many entries.
    int count = 1;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using DestsPtr = std::unique_ptr<cups_dest_t, DestsDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// CUPS measures media in hundredths of millimetres.
constexpr double HundredthsMmPerInch = 2540.0;
constexpr int DefaultDpi = 300;  // for printers that advertise no resolution

// A width of 21000 gives about 595.28 points.
double to_points(int hundredths_mm) { return hundredths_mm * 72.0 / HundredthsMmPerInch; }
// Multiplies in 64 bits before dividing, so a large sheet at a high resolution does not overflow
// int. The result is rounded down, which keeps the raster within the printable area: 21000 at 300
// dpi is 2480 pixels, not 2481.
int to_pixels(int hundredths_mm, int dpi) {
    return static_cast<int>(static_cast<long long>(hundredths_mm) * dpi /
                            static_cast<long long>(HundredthsMmPerInch));
}

std::vector<PrinterInfo> all_printers() {
    cups_dest_t* raw = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &raw);
    DestsPtr dests(raw, DestsDeleter{count});
    std::vector<PrinterInfo> printers;
    for (int i = 0; i < count; ++i) {
        if (raw[i].instance != nullptr) continue;  // a saved set of options, not a printer of its own
        printers.push_back({raw[i].name, raw[i].is_default != 0});
    }
    return printers;
}

// The default media of the destination: its "media-default", or CUPS's own choice without one.
bool default_media(cups_dest_t* dest, cups_dinfo_t* info, std::string* name, cups_size_t* size) {
    // A default name for which CUPS finds no size is not an error here; the search goes on to the
    // choice below.
    if (ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA)) {
        const char* value = ippGetString(media, 0, nullptr);
        if (value != nullptr &&
            cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, value, CUPS_MEDIA_FLAGS_DEFAULT, size)) {
            *name = value;
            return true;
        }
    }
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, size)) {
        *name = size->media;
        return true;
    }
    return false;
}

// Leaves both values at DefaultDpi unless the printer gives a resolution with two positive
// numbers, so callers can divide by them.
void default_resolution(cups_dest_t* dest, cups_dinfo_t* info, int* dpi_x, int* dpi_y) {
    *dpi_x = *dpi_y = DefaultDpi;
    ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (attr == nullptr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION) return;
    ipp_res_t units = IPP_RES_PER_INCH;
    int y = 0;
    int x = ippGetResolution(attr, 0, &y, &units);
    // Converted to dots per inch and rounded: 118 per centimetre is 299.72, which becomes 300.
    if (units == IPP_RES_PER_CM) {
        x = static_cast<int>(std::lround(x * 2.54));
        y = static_cast<int>(std::lround(y * 2.54));
    }
    if (x > 0 && y > 0) {
        *dpi_x = x;
        *dpi_y = y;
    }
}

void set_print_error() {
    set_last_error(cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? ECONNREFUSED : EIO);
}

// Cairo calls this with successive pieces of the PDF, so it appends. The vector passed as closure
// must outlive the surface that writes to it.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// One PDF page of the sheet's size with the raster on its printable area, one raster pixel per
// device pixel.
bool make_pdf(Surface& raster, const SheetSetup& sheet, const std::string& title, std::vector<uint8_t>* pdf) {
    pdf->clear();
    CairoSurfacePtr page(
        cairo_pdf_surface_create_for_stream(append_bytes, pdf, sheet.width_pt, sheet.height_pt));
    cairo_pdf_surface_set_metadata(page.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    // Cairo reads the raster's own memory here rather than a copy. RGB24 is a 32-bit pixel with an
    // unused top byte, which matches the layer's 0x00RRGGBB colours, hence four bytes a pixel in
    // the stride.
    CairoSurfacePtr image(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(raster.data()),
                                                              CAIRO_FORMAT_RGB24, raster.width(),
                                                              raster.height(), raster.width() * 4));
    {
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(page.get()));
        // Moves before scaling, so that the offset counts in points. After the scaling one unit is
        // one raster pixel: at 300 dpi that is 0.24 points.
        cairo_translate(cr.get(), sheet.area_x_pt, sheet.area_y_pt);
        cairo_scale(cr.get(), 72.0 / sheet.dpi_x, 72.0 / sheet.dpi_y);
        cairo_set_source_surface(cr.get(), image.get(), 0, 0);
        // Applies to the source pattern just set, so it has to follow that call. Nearest keeps
        // pixel edges hard where a smoothing filter would blur text and thin lines.
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
        cairo_paint(cr.get());
        cairo_show_page(cr.get());
        // A cairo context keeps its first error and ignores later drawing, so one check covers all
        // the calls above.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    // Finishing writes out the rest of the PDF, so the status and the byte count mean something
    // only after it.
    cairo_surface_finish(page.get());
    return cairo_surface_status(page.get()) == CAIRO_STATUS_SUCCESS && !pdf->empty();
}

}  // namespace

std::vector<PrinterInfo> list_printers() { return all_printers(); }

std::string default_printer() {
    for (const PrinterInfo& printer : all_printers()) {
        if (printer.is_default) return printer.name;
    }
    return {};
}

// Writes *sheet only on success; every failure leaves the caller's value alone.
bool printer_sheet(const std::string& printer, PageOrientation orientation, SheetSetup* sheet) {
    if (printer.empty()) return false;
    DestsPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
    if (!dest) return false;
    std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) return false;

    SheetSetup result;
    cups_size_t size{};
    if (!default_media(dest.get(), info.get(), &result.media, &size)) return false;
    default_resolution(dest.get(), info.get(), &result.dpi_x, &result.dpi_y);

    const int area_width = size.width - size.left - size.right;
    const int area_length = size.length - size.top - size.bottom;
    // Margins that use up the whole sheet leave nothing to print on.
    if (area_width <= 0 || area_length <= 0) return false;
    if (orientation == PageOrientation::Portrait) {
        result.width_pt = to_points(size.width);
        result.height_pt = to_points(size.length);
        result.area_x_pt = to_points(size.left);
        result.area_y_pt = to_points(size.top);
        result.width_px = to_pixels(area_width, result.dpi_x);
        result.height_px = to_pixels(area_length, result.dpi_y);
    } else {
        // The portrait sheet turned a quarter anticlockwise: its top edge lies on the left.
        result.width_pt = to_points(size.length);
        // Width and length swap, and the margins move round with the edges: the old top margin is
        // now on the left and the old right margin on top. With a top margin of 500 and a right
        // one of 300, the area starts 500 from the left and 300 from the top.
        result.height_pt = to_points(size.width);
        result.area_x_pt = to_points(size.top);
        result.area_y_pt = to_points(size.right);
        result.width_px = to_pixels(area_length, result.dpi_x);
        result.height_px = to_pixels(area_width, result.dpi_y);
    }
    // A very narrow area can still round down to no pixels: 8 hundredths of a millimetre at 300
    // dpi is 0.
    if (result.width_px <= 0 || result.height_px <= 0) return false;
    *sheet = std::move(result);
    return true;
}

PrinterDC::~PrinterDC() {
    // A job created by start_doc but not sent would otherwise stay in the queue waiting for its
    // document.
    if (job_id_ > 0 && !sent_) cupsCancelJob2(CUPS_HTTP_DEFAULT, printer_.c_str(), job_id_, 0);
}

int open_job(PrinterDC& dc, const std::string& doc_name) {
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dc.printer_.c_str(), doc_name.c_str(), 0, nullptr);
    if (job <= 0) set_print_error();
    return job;
}

// The sheet is the context's raster until the page ends.
bool open_sheet(PrinterDC&) { return true; }

bool print_sheet(PrinterDC& dc) {
    if (!make_pdf(dc.surface_, dc.sheet_, dc.doc_name_, &dc.document_)) {
        // A failed make_pdf may have left part of a PDF behind. Emptying it makes send_job refuse
        // the job instead of sending a broken document.
        dc.document_.clear();
        set_last_error(ENOMEM);
        return false;
    }
    return true;
}

bool send_job(PrinterDC& dc) {
    if (dc.document_.empty()) {
        set_last_error(EINVAL);
        return false;
    }
    const char* printer = dc.printer_.c_str();
    // HTTP_STATUS_CONTINUE means that CUPS is ready for more data, and the write is tried only
    // after a start that got it. The final 1 marks this as the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer, dc.job_id_, dc.doc_name_.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(dc.document_.data()),
                             dc.document_.size()) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer);
        set_print_error();
        return false;
    }
    // The printer's side accepts or rejects the document only here, so bytes written without error
    // are not yet a success.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer) != IPP_STATUS_OK) {
        set_print_error();
        return false;
    }
    return true;
}

}  // namespace platform
