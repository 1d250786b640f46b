/*
 * Exercises the print layer where no printer can be reached, then a device context built by hand
 * from a fixed sheet. Such a context needs no spooler to report its raster, but a job on it must
 * fail at the start and at each later step.
 */
#include <gtest/gtest.h>

#include "NoPrintService.h"
#include "platform/LastError.h"
#include "platform/PrintSpool.h"

namespace {

using platform::PageOrientation;

// A4 on its side at 300 pixels per inch: 842 / 72 * 300 = 3508.3 and 595 / 72 * 300 = 2479.2, both
// cut to whole pixels.
platform::SheetSetup A4Landscape() {
    platform::SheetSetup sheet;
    sheet.media = "iso_a4_210x297mm";
    sheet.width_pt = 842.0;
    sheet.height_pt = 595.0;
    sheet.width_px = 3508;
    sheet.height_px = 2479;
    return sheet;
}

TEST(PrintSpoolTest, WithoutAPrintServiceThereIsNoPrinter) {
    EXPECT_TRUE(platform::list_printers().empty());
    EXPECT_EQ(platform::default_printer(), "");
    platform::SheetSetup sheet;
    EXPECT_FALSE(platform::printer_sheet("PDF", PageOrientation::Landscape, &sheet));
    EXPECT_EQ(platform::create_printer_dc("PDF", PageOrientation::Landscape), nullptr);
    EXPECT_EQ(platform::create_printer_dc("", PageOrientation::Portrait), nullptr);
}

TEST(PrintSpoolTest, DeviceCapsAreTheRasterSize) {
    platform::PrinterDC dc("PDF", A4Landscape());
    EXPECT_EQ(platform::get_device_caps(dc, platform::HORZRES), 3508);
    EXPECT_EQ(platform::get_device_caps(dc, platform::VERTRES), 2479);
    // An index that is neither of the two sizes yields 0.
    EXPECT_EQ(platform::get_device_caps(dc, 12), 0);
    EXPECT_EQ(dc.canvas().target, &dc.surface());
}

TEST(PrintSpoolTest, JobThatCannotStartReportsFailureWithTheSystemError) {
    platform::PrinterDC dc("PDF", A4Landscape());
    // Cleared first, so a non-zero value afterwards must come from start_doc.
    platform::set_last_error(0);
    EXPECT_LE(platform::start_doc(dc, {"Tallyhue: Printing"}), 0);
    EXPECT_NE(platform::last_error(), 0);
    EXPECT_EQ(dc.job_id(), 0);
    // Without a document nothing else of it can happen.
    EXPECT_LE(platform::start_page(dc), 0);
    EXPECT_LE(platform::end_page(dc), 0);
    EXPECT_LE(platform::end_doc(dc), 0);
    EXPECT_TRUE(dc.document().empty());
}

}  // namespace
