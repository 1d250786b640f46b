// One print job: the page on screen with its top image above it, on one sheet, on the printer
// the user chooses. The whole job runs inside the constructor.
#pragma once

#include "platform/PrintSpool.h"
#include "print/PrintRect.h"

namespace platform {
class Window;
}

class CPrinter {
  public:
    // Runs the job for `window` under the document name `docName`; logs a failed job.
    CPrinter(platform::Window* window, const char* docName);
    virtual ~CPrinter() = default;
    // The sizes of the page (rcDraw) and of the top image (rcDrawTop) of every page of the book.
    virtual void GetPageRects(RECT& rcDraw, RECT& rcDrawTop);

    // Asks the user for a printer, preset to the default printer in landscape. Returns the chosen
    // printer's context (owned by m_printDlg), or none when cancelled or there is no printer.
    platform::PrinterDC* GetPrinterDC(platform::Window* window);
    // Places the top image and the page on the job's sheet (device pixels: left, top, width, height).
    void BitmapSizing(RECT& rcBMPBottom, RECT& rcBMPTop);

    platform::PrintRequest m_printDlg;
    platform::DocInfo m_docInfo;

  private:
    // Steps of the job; 0 printed, 1 failed.
    [[nodiscard]] int PrintJob(platform::Window* window, const char* docName);
};
