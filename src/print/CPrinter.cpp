/*
 * Runs one print job from start to end: it asks for a printer, sizes two images for the sheet,
 * draws them and closes the document. PrintJob sets the order, and m_printDlg is the shared state:
 * GetPrinterDC fills it and puts the printer context in it, BitmapSizing reads that context, and
 * PrintJob releases it at the end. The rectangles start as image sizes from GetPageRects and
 * become places on the sheet in BitmapSizing, which has to happen before the drawing calls use
 * them.
 */
#include "print/CPrinter.h"

#include <cstdint>

#include "common/AppState.h"
#include "common/Cursors.h"
#include "common/Log.h"
#include "pages/LoadPages.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "print/PrintDialog.h"
#include "print/PrintLayout.h"
#include "print/PrintRendering.h"

namespace {

// Handles and addresses go to the log as numbers, as the log lines always had them.
int AsNumber(const void* pointer) { return static_cast<int>(reinterpret_cast<intptr_t>(pointer)); }

}  // namespace

// The call to GetPageRects inside the job reaches this class's own version, even for a derived
// class, because the derived part does not exist yet while this constructor runs.
CPrinter::CPrinter(platform::Window* window, const char* docName) {
    if (PrintJob(window, docName) == 1) WriteLog("CPrinter::CPrinter error trying to print");
}

void CPrinter::GetPageRects(RECT& rcDraw, RECT& rcDrawTop) {
    rcDraw = {0, 0, 844, 540};
    rcDrawTop = {0, 0, 844, 48};
}

platform::PrinterDC* CPrinter::GetPrinterDC(platform::Window* window) {
    // The default printer's settings first, then turned to landscape, then the dialog with them.
    m_printDlg = {};
    m_printDlg.owner = window;
    m_printDlg.printer = platform::default_printer();
    m_printDlg.orientation = platform::PageOrientation::Landscape;
    // The dialog replaces printer and orientation with the user's choice, so the context can only
    // be made after it has returned true.
    if (!RunPrintDialog(m_printDlg)) return nullptr;
    m_printDlg.dc = platform::create_printer_dc(m_printDlg.printer, m_printDlg.orientation);
    return m_printDlg.dc.get();
}

void CPrinter::BitmapSizing(RECT& rcBMPBottom, RECT& rcBMPTop) {
    WriteLog("CPrinter::BitmapSizing BEGIN");
    WriteLog("rcBMPTop-> left %i top %i right %i bottom %i ", rcBMPTop.left, rcBMPTop.top, rcBMPTop.right,
             rcBMPTop.bottom);
    WriteLog("rcBMPBottom-> left %i top %i right %i bottom %i ", rcBMPBottom.left, rcBMPBottom.top,
             rcBMPBottom.right, rcBMPBottom.bottom);
    // GetPrinterDC must have succeeded before this, since the context is read from m_printDlg
    // here.
    const platform::PrinterDC& dc = *m_printDlg.dc;
    const int xPage = platform::get_device_caps(dc, platform::HORZRES);
    const int yPage = platform::get_device_caps(dc, platform::VERTRES);
    WriteLog("GetDeviceCaps : xPage %i  yPage %i", xPage, yPage);
    PlaceOnSheet(xPage, yPage, rcBMPBottom, rcBMPTop);
}

int CPrinter::PrintJob(platform::Window* window, const char* docName) {
    int result = 0;
    platform::PrinterDC* dc = GetPrinterDC(window);
    if (dc == nullptr) {
        WriteLog("CPrinter::CPrinter: Unable to get a printer DC");
        return 1;
    }
    WriteLog("Pinter: m_printDlg.hDC %i", AsNumber(dc));
    m_docInfo = {};
    m_docInfo.doc_name = docName;

    ShowCursor(WaitCursor);
    platform::enable_window(window, false);
    ClearLastError();

    if (platform::start_doc(*dc, m_docInfo) <= 0) {
        WriteLog("Printer error: StartDoc failed");
        LogLastError();
        result = 1;
    } else if (platform::start_page(*dc) <= 0) {
        WriteLog("CPrinter::CPrinter: StartPage failed");
        result = 1;
    } else {
        RECT rcDraw{};
        RECT rcDrawTop{};
        GetPageRects(rcDraw, rcDrawTop);
        BitmapSizing(rcDraw, rcDrawTop);
        LoadPages& pages = GetLoadPages();
        PrintTop(pages, dc->canvas(), rcDraw, rcDrawTop);
        PrintPicDib(pages, dc->canvas(), rcDraw, rcDrawTop);
    }

    ClearLastError();
    // end_doc stands first in the inner condition, so it runs even when result is already 1;
    // result only decides whether its failure is logged.
    if (platform::end_page(*dc) > 0) {
        // A document that never reaches the printer is a failed job, not a printed one.
        if (platform::end_doc(*dc) <= 0 && result == 0) {
            LogLastError();
            WriteLog("Printer error: EndDoc failed");
            result = 1;
        }
    } else {
        LogLastError();
        WriteLog("Printer error: EndPage failed");
        result = 1;
    }

    platform::enable_window(window, true);
    DropQueuedInput(window);
    const platform::Point position = platform::get_cursor_pos();
    platform::post_message(window, platform::WM_MOUSEMOVE, 0,
                           platform::make_point_param(position.x, position.y));

    // Released last: dc points to this context, and end_page and end_doc above still need it.
    m_printDlg.dc.reset();
    return result;
}
