/*
 * Computes where the dialog's parts stand and turns that into its list of controls.
 * MakePrintDialogLayout works downwards with a running y, so each section starts below the one
 * before and the dialog's height follows from the last. PrintDialogControls must get the same
 * printer count, because the count decides which rectangles were filled in.
 */
#include "print/PrintDialogLayout.h"

#include <algorithm>

#include "platform/Messages.h"

namespace print_dialog {

PrintDialogLayout MakePrintDialogLayout(int printer_count) {
    PrintDialogLayout layout;
    // With no printer, one row's height is still kept, which makes room for the message.
    layout.visible_rows = std::clamp(printer_count, 1, MaxVisibleRows);
    const int inner_width = DialogWidth - 2 * Margin;
    const bool scrolls = printer_count > MaxVisibleRows;
    layout.row_width = scrolls ? inner_width - ScrollWidth - 8 : inner_width;
    layout.printer_label_y = TitleTop + TitleHeight + 4;
    layout.rows_y = layout.printer_label_y + LabelHeight + 4;
    // The pitch includes the gap below a row, so the last row's gap is taken off: one printer
    // gives 110 + 52 - 8 + 14 = 168.
    int y = layout.rows_y + layout.visible_rows * RowPitch - (RowPitch - RowHeight) + SectionGap;
    layout.scroll_up = {DialogWidth - Margin - ScrollWidth, layout.rows_y, ScrollWidth, RowHeight};
    layout.scroll_down = {DialogWidth - Margin - ScrollWidth,
                          layout.rows_y + (layout.visible_rows - 1) * RowPitch, ScrollWidth, RowHeight};
    // Two columns of (400 - 16) / 2 = 192 pixels; a button 128 wide is inset by 32 to stand in the
    // middle of its column.
    const int half = (inner_width - 16) / 2;
    const int button_inset = (half - ButtonWidth) / 2;
    if (printer_count > 0) {
        layout.orientation_label_y = y;
        y += LabelHeight + 4;
        layout.landscape = {Margin, y, half, RowHeight};
        layout.portrait = {DialogWidth - Margin - half, y, half, RowHeight};
        y += RowHeight + SectionGap + 8;
        layout.print = {Margin + button_inset, y, ButtonWidth, ButtonHeight};
        layout.cancel = {DialogWidth - Margin - half + button_inset, y, ButtonWidth, ButtonHeight};
    } else {
        y += 8;
        layout.cancel = {(DialogWidth - ButtonWidth) / 2, y, ButtonWidth, ButtonHeight};
        const int below_title = TitleTop + TitleHeight;
        layout.message = {Margin, below_title, inner_width, y - below_title - SectionGap};
    }
    const int height = y + ButtonHeight + 28;
    layout.dialog = {(ScreenWidth - DialogWidth) / 2, (ScreenHeight - height) / 2, DialogWidth, height};
    return layout;
}

std::vector<platform::DialogControl> PrintDialogControls(const PrintDialogLayout& layout, int printer_count) {
    std::vector<platform::DialogControl> controls;
    if (printer_count > 0) {
        for (int row = 0; row < layout.visible_rows; ++row)
            controls.push_back({ID_FIRST_ROW + row, layout.row(row)});
        if (printer_count > MaxVisibleRows) {
            controls.push_back({ID_SCROLL_UP, layout.scroll_up});
            controls.push_back({ID_SCROLL_DOWN, layout.scroll_down});
        }
        controls.push_back({ID_LANDSCAPE, layout.landscape});
        controls.push_back({ID_PORTRAIT, layout.portrait});
        controls.push_back({platform::IDOK, layout.print});
    }
    // Added for any count, so the dialog can be left even with no printer.
    controls.push_back({platform::IDCANCEL, layout.cancel});
    return controls;
}

}  // namespace print_dialog
