/*
 * Shows a modal dialog for picking a printer and a page orientation, and paints its background and
 * buttons itself. RunPrintDialog builds a DialogState from the request, the printer list and the
 * layout, points Active at it and runs the dialog. PrintDialogProc finds the state through Active
 * and passes painting to PaintBackground and DrawButton, and clicks to OnCommand. Clicks change
 * only the state until Print is pressed; then the choice is written to the request. Drawing and
 * clicking must agree that a row shows the printer at first_visible plus the row number.
 */
#include "print/PrintDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Drawing.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "print/PrintDialogLayout.h"

using platform::Canvas;
using platform::Rect;
using namespace print_dialog;

namespace {

// Drawing, in pixels.
constexpr int ButtonRadius = 14;
// The frame picture is drawn for the tallest dialog; a shorter one shows its top and then its
// last rows, which close the card.
constexpr int FrameBottomRows = 32;
constexpr int WellMargin = 5;  // the cream well around a picture button, as on the book's other dialogs

// Colours of the book.
constexpr uint32_t FrameColor = platform::rgb(0x2B, 0x3D, 0x63);
constexpr uint32_t InkColor = platform::rgb(0x2B, 0x3D, 0x63);
constexpr uint32_t WellColor = platform::rgb(0xFF, 0xF4, 0xD6);
constexpr uint32_t WellEdgeColor = platform::rgb(0xCC, 0xC3, 0xAB);
constexpr uint32_t ChoiceColor = platform::rgb(0xFF, 0xE6, 0xC9);
constexpr uint32_t ChosenColor = platform::rgb(0x97, 0xC1, 0xFF);
constexpr uint32_t WhiteColor = platform::rgb(0xFF, 0xFF, 0xFF);

constexpr int LabelFontHeight = -18;
constexpr int ButtonFontHeight = -20;

// Everything one run of the dialog needs. It lives on the stack of RunPrintDialog, so nothing may
// keep a pointer to it after that function returns.
struct DialogState {
    platform::PrintRequest* request = nullptr;
    std::vector<platform::PrinterInfo> printers;
    PrintDialogLayout layout;
    std::vector<platform::DialogControl> controls;
    // Both this and first_visible are indexes into printers. Scrolling moves only first_visible,
    // so the chosen printer can be out of view and still be the one printed on.
    int chosen = 0;
    int first_visible = 0;
    platform::PageOrientation orientation = platform::PageOrientation::Landscape;
    platform::FontPtr label_font, button_font;
    // The book's pictures: the card with the title, and the Print and Back buttons, up and pushed.
    std::unique_ptr<platform::Surface> frame, print_up, print_down, back_up, back_down;
    uint32_t panel = WhiteColor;  // the card's colour below its title
};

// The dialog is modal and the program has one user-interface thread: one dialog at a time.
DialogState* Active = nullptr;

// Fills a rectangle with rounded corners of the given radius, one pixel row at a time.
void FillRoundRect(Canvas& canvas, Rect rect, int radius, uint32_t color) {
    // Limited to half the shorter side, so that the corner arcs never overlap; a square with a
    // radius of half its side comes out as a disc.
    radius = std::min({radius, rect.w / 2, rect.h / 2});
    for (int y = 0; y < rect.h; ++y) {
        int inset = 0;
        const int from_edge = std::min(y, rect.h - 1 - y);
        if (from_edge < radius) {
            // Measured from the middle of the pixel row to the arc's centre. With radius 14 the
            // top row has dy 13.5 and inset 14 - 3.7, rounded to 10; by the fourteenth row the
            // inset is 0.
            const double dy = radius - from_edge - 0.5;
            inset = static_cast<int>(std::lround(radius - std::sqrt(double(radius) * radius - dy * dy)));
        }
        platform::fill_rect(canvas, {rect.x + inset, rect.y + y, rect.w - 2 * inset, 1}, color);
    }
}

// A text line, centred top to bottom in `rect`.
void DrawLine(Canvas& canvas, const platform::Font* font, std::string_view text, Rect rect,
              platform::TextAlign align, uint32_t color) {
    canvas.transparent_text = true;
    canvas.text_color = color;
    platform::draw_text(canvas, font, text, rect, align);
}

// A triangle pointing up or down, for the scroll buttons.
void FillTriangle(Canvas& canvas, Rect rect, bool up, uint32_t color) {
    // For a 48 x 44 button the triangle is 14 rows high and starts 15 rows down. Its rows are 2, 4
    // and so on up to 28 pixels wide, counted from the top or from the bottom.
    const int height = rect.h / 3;
    const int cx = rect.x + rect.w / 2;
    const int top = rect.y + (rect.h - height) / 2;
    for (int i = 0; i < height; ++i) {
        const int half = up ? i : height - 1 - i;
        platform::fill_rect(canvas, {cx - half - 1, top + i, 2 * half + 2, 1}, color);
    }
}

void PaintBackground(const DialogState& state, Canvas& canvas) {
    const Rect whole{0, 0, state.layout.dialog.w, state.layout.dialog.h};
    if (state.frame) {
        const platform::Surface& frame = *state.frame;
        // With one printer the dialog is 342 high: the picture's first 310 rows are copied, then
        // its last 32 go right below them. Without a picture this step is skipped and the rest is
        // still painted.
        const int bottom = std::min(FrameBottomRows, whole.h);
        platform::blit(canvas, 0, 0, whole.w, whole.h - bottom, frame, 0, 0);
        platform::blit(canvas, 0, whole.h - bottom, whole.w, bottom, frame, 0, frame.height() - bottom);
    }
    for (const Rect& button : {state.layout.print, state.layout.cancel}) {
        if (button.empty()) continue;
        const Rect well{button.x - WellMargin, button.y - WellMargin, button.w + 2 * WellMargin,
                        button.h + 2 * WellMargin};
        // The second fill is 2 pixels smaller on each side, with a radius smaller by 2, which
        // leaves an even rim of the edge colour.
        FillRoundRect(canvas, well, ButtonRadius + WellMargin, WellEdgeColor);
        FillRoundRect(canvas, {well.x + 2, well.y + 2, well.w - 4, well.h - 4}, ButtonRadius + WellMargin - 2,
                      WellColor);
    }
    // With no printer there is nothing to choose: only the words that say so, and the way back.
    if (state.printers.empty()) {
        DrawLine(canvas, state.button_font.get(), "No printer is set up.", state.layout.message,
                 platform::TextAlign::Center, InkColor);
        return;
    }
    const int label_width = whole.w - 2 * Margin;
    DrawLine(canvas, state.label_font.get(), "Printer",
             {Margin, state.layout.printer_label_y, label_width, LabelHeight}, platform::TextAlign::Left,
             InkColor);
    DrawLine(canvas, state.label_font.get(), "Orientation",
             {Margin, state.layout.orientation_label_y, label_width, LabelHeight}, platform::TextAlign::Left,
             InkColor);
}

// A choice: a rounded field with a round mark, filled when chosen, and its text.
void DrawChoice(const DialogState& state, Canvas& canvas, Rect rect, std::string_view text, bool chosen,
                bool pushed) {
    // The shapes are painted over each other from the outside in, so the order matters: the
    // border, the face 3 pixels inside it, the ring, its white middle, then the dot.
    FillRoundRect(canvas, rect, ButtonRadius, chosen ? InkColor : ChoiceColor);
    const Rect face{rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 6};
    // Pushed wins over chosen here, so a chosen field also changes its face while it is held down.
    FillRoundRect(canvas, face, ButtonRadius - 3, pushed ? ChoiceColor : (chosen ? ChosenColor : WhiteColor));
    // In a row 44 high the mark is 22 across, its white middle 16 and the dot 10; the text starts
    // 12 + 22 + 10 = 44 pixels from the left edge.
    const int mark = rect.h / 2;
    const Rect ring{rect.x + 12, rect.y + (rect.h - mark) / 2, mark, mark};
    FillRoundRect(canvas, ring, mark / 2, InkColor);
    FillRoundRect(canvas, {ring.x + 3, ring.y + 3, mark - 6, mark - 6}, mark / 2 - 3, WhiteColor);
    if (chosen) FillRoundRect(canvas, {ring.x + 6, ring.y + 6, mark - 12, mark - 12}, mark / 2 - 6, InkColor);
    const int text_x = ring.x + mark + 10;
    DrawLine(canvas, state.button_font.get(), text, {text_x, rect.y, rect.x + rect.w - text_x - 8, rect.h},
             platform::TextAlign::Left, InkColor);
}

// The scroll buttons: a coloured rounded button that darkens while pushed.
void DrawPushButton(Canvas& canvas, Rect rect, uint32_t color, bool pushed, bool focused) {
    FillRoundRect(canvas, rect, ButtonRadius, pushed ? FrameColor : color);
    // Focus shows as a white ring 2 pixels wide: white is filled 4 pixels in, then the button's
    // colour again 6 pixels in.
    if (focused) {
        FillRoundRect(canvas, {rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8}, ButtonRadius - 4, WhiteColor);
        FillRoundRect(canvas, {rect.x + 6, rect.y + 6, rect.w - 12, rect.h - 12}, ButtonRadius - 6,
                      pushed ? FrameColor : color);
    }
}

// Paints one button from the state alone, so a change to the state shows only once the button is
// redrawn; OnCommand asks for that through Redraw.
void DrawButton(const DialogState& state, const platform::DrawItem& item) {
    Canvas& canvas = *item.canvas;
    const bool pushed = (item.item_state & platform::ODS_SELECTED) != 0;
    const bool focused = (item.item_state & platform::ODS_FOCUS) != 0;
    const Rect rect = item.rect;
    const bool landscape = state.orientation == platform::PageOrientation::Landscape;
    // The rounded shapes leave their corners unpainted, so the card's colour goes under them
    // first. Print and Back stand on the well that PaintBackground drew, and get no such fill.
    if (item.ctl_id != platform::IDOK && item.ctl_id != platform::IDCANCEL)
        platform::fill_rect(canvas, rect, state.panel);
    switch (item.ctl_id) {
        case platform::IDOK:
        case platform::IDCANCEL: {
            const bool print = item.ctl_id == platform::IDOK;
            const auto& picture = print ? (pushed ? state.print_down : state.print_up)
                                        : (pushed ? state.back_down : state.back_up);
            if (picture) platform::blit(canvas, rect.x, rect.y, rect.w, rect.h, *picture, 0, 0);
            return;
        }
        case ID_SCROLL_UP:
        case ID_SCROLL_DOWN:
            DrawPushButton(canvas, rect, ChosenColor, pushed, focused);
            FillTriangle(canvas, rect, item.ctl_id == ID_SCROLL_UP, pushed ? WhiteColor : InkColor);
            return;
        case ID_LANDSCAPE:
            DrawChoice(state, canvas, rect, "Landscape", landscape, pushed);
            return;
        case ID_PORTRAIT:
            DrawChoice(state, canvas, rect, "Portrait", !landscape, pushed);
            return;
        default: {
            // With first_visible at 2, the row with id 101 shows printer 3. An id that leads
            // outside the list draws nothing more than the card's colour.
            const int index = state.first_visible + item.ctl_id - ID_FIRST_ROW;
            if (index < 0 || index >= static_cast<int>(state.printers.size())) return;
            DrawChoice(state, canvas, rect, state.printers[index].name, index == state.chosen, pushed);
        }
    }
}

// A button redraws itself at once when its pushed state is set.
void Redraw(platform::Window* dialog, int id) {
    // An id without a control in this dialog is passed over.
    if (platform::Window* button = platform::get_child(dialog, id)) {
        platform::send_message(button, platform::BM_SETSTATE, 0, 0);
    }
}

// Choosing a printer changes the old and the new row, and scrolling changes what the rows show, so
// the visible rows are all redrawn together.
void RedrawRows(const DialogState& state, platform::Window* dialog) {
    for (int row = 0; row < state.layout.visible_rows; ++row) Redraw(dialog, ID_FIRST_ROW + row);
}

void OnCommand(DialogState& state, platform::Window* dialog, int id) {
    const int count = static_cast<int>(state.printers.size());
    switch (id) {
        case platform::IDOK:
            if (count == 0) return;  // nothing to print on: only Cancel ends this dialog
            // The only place where the request is written, which is why Cancel leaves it as it
            // was. The test above also keeps this index valid, since chosen stays below count.
            state.request->printer = state.printers[state.chosen].name;
            state.request->orientation = state.orientation;
            platform::end_dialog(dialog, 1);
            return;
        case platform::IDCANCEL:
            platform::end_dialog(dialog, 0);
            return;
        case ID_LANDSCAPE:
        case ID_PORTRAIT:
            state.orientation = id == ID_LANDSCAPE ? platform::PageOrientation::Landscape
                                                   : platform::PageOrientation::Portrait;
            // The filled mark moves from one button to the other, so both need redrawing.
            Redraw(dialog, ID_LANDSCAPE);
            Redraw(dialog, ID_PORTRAIT);
            return;
        case ID_SCROLL_UP:
        case ID_SCROLL_DOWN: {
            // The highest first row that still fills the list: 6 printers in 4 rows give 2, so the
            // clamp holds first_visible between 0 and 2. When all printers fit it is 0.
            const int last_first = std::max(0, count - state.layout.visible_rows);
            state.first_visible =
                std::clamp(state.first_visible + (id == ID_SCROLL_UP ? -1 : 1), 0, last_first);
            RedrawRows(state, dialog);
            return;
        }
        default: {
            const int index = state.first_visible + id - ID_FIRST_ROW;
            // first_visible is never negative, so refusing ids below ID_FIRST_ROW is enough to
            // keep index from going below 0.
            if (id < ID_FIRST_ROW || index >= count) return;
            state.chosen = index;
            RedrawRows(state, dialog);
        }
    }
}

intptr_t PrintDialogProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // Active is set only while run_dialog is running; a message that comes outside that time is
    // left unhandled.
    if (Active == nullptr) return 0;
    DialogState& state = *Active;
    switch (message) {
        case platform::WM_INITDIALOG:
            return 1;
        case platform::WM_ERASEBKGND:
            PaintBackground(state, *reinterpret_cast<Canvas*>(wparam));
            return 1;
        case platform::WM_DRAWITEM:
            DrawButton(state, *reinterpret_cast<const platform::DrawItem*>(lparam));
            return 1;
        case platform::WM_COMMAND:
            // The control's id is in the low 16 bits; the notification code above them is dropped.
            OnCommand(state, dialog, static_cast<int>(wparam & 0xFFFF));
            return 1;
        default:
            return 0;
    }
}

}  // namespace

bool RunPrintDialog(platform::PrintRequest& request) {
    // A second call while a dialog is open returns as if cancelled, with its request untouched,
    // and leaves Active pointing to the first dialog's state.
    if (Active != nullptr) return false;
    DialogState state;
    state.request = &request;
    state.printers = platform::list_printers();
    const int count = static_cast<int>(state.printers.size());
    // When no name matches, chosen stays 0 and the first printer is preset; among equal names the
    // last one wins.
    for (int i = 0; i < count; ++i) {
        if (state.printers[i].name == request.printer) state.chosen = i;
    }
    state.orientation = request.orientation;
    state.layout = MakePrintDialogLayout(count);
    // Scrolls just far enough to show the chosen printer in the last row. With 6 printers, 4 rows
    // and printer 5 chosen this is 5 - 4 + 1 = 2; with printer 1 chosen it would be -2 and becomes
    // 0.
    state.first_visible = std::clamp(state.chosen - state.layout.visible_rows + 1, 0,
                                     std::max(0, count - state.layout.visible_rows));
    // A picture may come back empty; the painting code tests each one before it draws it.
    state.frame = platform::load_bitmap("PrintFrame");
    state.print_up = platform::load_bitmap("PrintButtonUp");
    state.print_down = platform::load_bitmap("PrintButtonDown");
    state.back_up = platform::load_bitmap("BackButtonUp");
    state.back_down = platform::load_bitmap("BackButtonDown");
    // The colour is taken from the middle of the picture, so that the fill behind the rows and
    // scroll buttons matches the card.
    if (state.frame) state.panel = state.frame->pixel(state.frame->width() / 2, state.frame->height() / 2);
    state.label_font = platform::create_font("arial bold", LabelFontHeight);
    state.button_font = platform::create_font("arial", ButtonFontHeight);
    state.controls = PrintDialogControls(state.layout, count);

    const platform::DialogTemplate dialog{state.layout.dialog, state.controls};
    // The window procedure sees no state before this line. Active is cleared as soon as the dialog
    // ends, because state goes away with this function.
    Active = &state;
    const intptr_t result = platform::run_dialog(request.owner, dialog, PrintDialogProc, 0);
    Active = nullptr;
    // OnCommand ends the dialog with 1 for Print and 0 for Cancel; a result other than 1 counts as
    // not printing.
    return result == 1;
}
