// The print dialog's geometry: where its title, labels and buttons stand for a number of printers.
#pragma once

#include <vector>

#include "platform/Dialog.h"
#include "platform/Geometry.h"

namespace print_dialog {

// Control ids besides IDOK (Print) and IDCANCEL (Cancel).
enum : int {
    ID_LANDSCAPE = 10,
    ID_PORTRAIT = 11,
    ID_SCROLL_UP = 12,
    ID_SCROLL_DOWN = 13,
    ID_FIRST_ROW = 100,  // printer rows: ID_FIRST_ROW + visible row
};

// Geometry, in pixels inside the dialog.
constexpr int DialogWidth = 480;
constexpr int Margin = 40;
constexpr int TitleTop = 20;
constexpr int TitleHeight = 56;
constexpr int LabelHeight = 26;
constexpr int RowHeight = 44;
constexpr int RowPitch = 52;
constexpr int MaxVisibleRows = 4;
constexpr int ScrollWidth = 48;
constexpr int SectionGap = 14;
constexpr int ButtonWidth = 128;  // Print and Back are the book's picture buttons
constexpr int ButtonHeight = 50;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// At most MaxVisibleRows printer rows show at once; with more printers two buttons scroll them.
struct PrintDialogLayout {
    int visible_rows = 0;
    platform::Rect dialog;  // on the screen
    int printer_label_y = 0;
    int rows_y = 0;
    int orientation_label_y = 0;
    platform::Rect landscape, portrait, print, cancel, scroll_up, scroll_down;
    platform::Rect message;  // with no printer: the words that say so, between the title and Back
    int row_width = 0;

    platform::Rect row(int index) const { return {Margin, rows_y + index * RowPitch, row_width, RowHeight}; }
};

PrintDialogLayout MakePrintDialogLayout(int printer_count);
// The dialog's buttons: the visible printer rows, the scroll buttons when needed, Landscape,
// Portrait and Print when there is a printer, and Cancel (the way back, shown as Back).
std::vector<platform::DialogControl> PrintDialogControls(const PrintDialogLayout& layout, int printer_count);

}  // namespace print_dialog
