// The print spool: the system's printers, a printer's drawing context (a raster the size of the
// printable area at the printer's resolution) and a one-page document sent to the printer as a PDF.
//
// Semantics the program relies on:
// - A printer's context draws into white paper of HORZRES x VERTRES device pixels, the printable
//   area of the printer's default media in the orientation asked for.
// - start_doc opens a job on the printer and start_page a page; end_page closes the page and
//   end_doc sends the document. Each returns more than 0 for success; on failure 0 or less with
//   the last system error set. A job that is started and never ended is cancelled when its
//   context is deleted.
// - The page reaches the printer as a PDF page of the media's size that is itself landscape or
//   portrait, with the raster placed on its printable area, so that no filter has to rotate it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Drawing.h"

namespace platform {

class Window;

enum class PageOrientation { Portrait, Landscape };

struct PrinterInfo {
    std::string name;
    bool is_default = false;
};

// The print system's printers, in its order; empty when there are none or no print service runs.
std::vector<PrinterInfo> list_printers();
// The default printer's name; empty when there is none.
std::string default_printer();

// A sheet as it lies in its orientation: its size and the printable area on it, in points
// (1/72 inch) from the top-left corner, and the resolution of the printer's device pixels.
struct SheetSetup {
    std::string media;  // the media's name in the print system, e.g. "iso_a4_210x297mm"
    double width_pt = 0;
    double height_pt = 0;
    double area_x_pt = 0;
    double area_y_pt = 0;
    int dpi_x = 300;
    int dpi_y = 300;
    int width_px = 0;  // the printable area in device pixels
    int height_px = 0;
};

// The sheet of the printer's default media in the given orientation; false when the printer is
// unknown or the print service does not answer.
[[nodiscard]] bool printer_sheet(const std::string& printer, PageOrientation orientation, SheetSetup* sheet);

// The document's description for start_doc.
struct DocInfo {
    std::string doc_name;  // the job's name in the printer queue
};

class PrinterDC {
  public:
    // A context for `printer` with the sheet given; no job is opened until start_doc.
    PrinterDC(std::string printer, const SheetSetup& sheet);
    ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    const std::string& printer() const { return printer_; }
    const SheetSetup& sheet() const { return sheet_; }
    Canvas& canvas() { return canvas_; }
    const Surface& surface() const { return surface_; }
    int job_id() const { return job_id_; }
    // The PDF made by the last end_page; empty before.
    const std::vector<uint8_t>& document() const { return document_; }

  private:
    friend int start_doc(PrinterDC&, const DocInfo&);
    friend int start_page(PrinterDC&);
    friend int end_page(PrinterDC&);
    friend int end_doc(PrinterDC&);
    // The print system's side of the steps, in the order and with the checks those keep (each
    // system's spool gives them). Each sets the last error when it fails.
    friend int open_job(PrinterDC&, const std::string& doc_name);  // the job's id, or 0 or less
    friend bool open_sheet(PrinterDC&);
    friend bool print_sheet(PrinterDC&);
    friend bool send_job(PrinterDC&);

    std::string printer_;
    SheetSetup sheet_;
    Surface surface_;
    Canvas canvas_;
    std::string doc_name_;
    int job_id_ = 0;
    bool page_open_ = false;
    bool sent_ = false;
    std::vector<uint8_t> document_;
    // The system's device context of the open job, where jobs print through one (not on every backend).
    [[maybe_unused]] void* device_ = nullptr;
};

// A context for the printer's default media in the orientation given; none when the printer is
// unknown or the print service does not answer.
std::unique_ptr<PrinterDC> create_printer_dc(const std::string& printer, PageOrientation orientation);

enum : int { HORZRES = 8, VERTRES = 10 };
// HORZRES: the printable width, VERTRES: the printable height, in device pixels; 0 for others.
int get_device_caps(const PrinterDC& dc, int index);

int start_doc(PrinterDC& dc, const DocInfo& info);  // the job's id
int start_page(PrinterDC& dc);
int end_page(PrinterDC& dc);
int end_doc(PrinterDC& dc);

// The print request and its answer, the layer's counterpart of a print dialog's record: the
// owner of the dialog, the printer and orientation asked for and chosen, and the context of the
// chosen printer once the dialog has succeeded.
struct PrintRequest {
    Window* owner = nullptr;
    std::string printer;
    PageOrientation orientation = PageOrientation::Portrait;
    std::unique_ptr<PrinterDC> dc;
};

}  // namespace platform
