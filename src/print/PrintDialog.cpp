#include "print/PrintDialog.h"

#include <algorithm>
#include <cmath>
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
constexpr int FrameWidth = 6;
constexpr int PanelRadius = 28;
constexpr int ButtonRadius = 14;

// Colours of the book.
constexpr uint32_t FrameColor = platform::rgb(0x2B, 0x3D, 0x63);
constexpr uint32_t PanelColor = platform::rgb(0xFF, 0xFD, 0xD0);
constexpr uint32_t InkColor = platform::rgb(0x2B, 0x3D, 0x63);
constexpr uint32_t ChoiceColor = platform::rgb(0xFF, 0xE6, 0xC9);
constexpr uint32_t ChosenColor = platform::rgb(0x97, 0xC1, 0xFF);
constexpr uint32_t PrintColor = platform::rgb(0x32, 0xAE, 0x4C);
constexpr uint32_t CancelColor = platform::rgb(0xDF, 0x30, 0x27);
constexpr uint32_t WhiteColor = platform::rgb(0xFF, 0xFF, 0xFF);

constexpr int TitleFontHeight = -40;
constexpr int LabelFontHeight = -18;
constexpr int ButtonFontHeight = -20;

struct DialogState {
    platform::PrintRequest* request = nullptr;
    std::vector<platform::PrinterInfo> printers;
    PrintDialogLayout layout;
    std::vector<platform::DialogControl> controls;
    int chosen = 0;
    int first_visible = 0;
    platform::PageOrientation orientation = platform::PageOrientation::Landscape;
    platform::FontPtr title_font, label_font, button_font;
};

// The dialog is modal and the program has one user-interface thread: one dialog at a time.
DialogState* Active = nullptr;

// Fills a rectangle with rounded corners of the given radius, one pixel row at a time.
void FillRoundRect(Canvas& canvas, Rect rect, int radius, uint32_t color) {
    radius = std::min({radius, rect.w / 2, rect.h / 2});
    for (int y = 0; y < rect.h; ++y) {
        int inset = 0;
        const int from_edge = std::min(y, rect.h - 1 - y);
        if (from_edge < radius) {
            const double dy = radius - from_edge - 0.5;
            inset = static_cast<int>(std::lround(radius - std::sqrt(double(radius) * radius - dy * dy)));
        }
        platform::fill_rect(canvas, {rect.x + inset, rect.y + y, rect.w - 2 * inset, 1}, color);
    }
}

// A text line, centred top to bottom in `rect`.
void DrawLine(Canvas& canvas, const platform::Font* font, std::string_view text, Rect rect, platform::TextAlign align,
              uint32_t color) {
    canvas.transparent_text = true;
    canvas.text_color = color;
    platform::draw_text(canvas, font, text, rect, align);
}

// A triangle pointing up or down, for the scroll buttons.
void FillTriangle(Canvas& canvas, Rect rect, bool up, uint32_t color) {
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
    FillRoundRect(canvas, whole, PanelRadius, FrameColor);
    FillRoundRect(canvas, {FrameWidth, FrameWidth, whole.w - 2 * FrameWidth, whole.h - 2 * FrameWidth},
                  PanelRadius - FrameWidth, PanelColor);
    DrawLine(canvas, state.title_font.get(), "Print", {0, TitleTop, whole.w, TitleHeight},
             platform::TextAlign::Center, InkColor);
    const int label_width = whole.w - 2 * Margin;
    DrawLine(canvas, state.label_font.get(), "Printer",
             {Margin, state.layout.printer_label_y, label_width, LabelHeight}, platform::TextAlign::Left, InkColor);
    if (state.printers.empty()) {
        DrawLine(canvas, state.button_font.get(), "No printer is set up.", state.layout.row(0),
                 platform::TextAlign::Center, InkColor);
        return;
    }
    DrawLine(canvas, state.label_font.get(), "Orientation",
             {Margin, state.layout.orientation_label_y, label_width, LabelHeight}, platform::TextAlign::Left,
             InkColor);
}

// A choice: a rounded field with a round mark, filled when chosen, and its text.
void DrawChoice(const DialogState& state, Canvas& canvas, Rect rect, std::string_view text, bool chosen,
                bool pushed) {
    FillRoundRect(canvas, rect, ButtonRadius, chosen ? InkColor : ChoiceColor);
    const Rect face{rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 6};
    FillRoundRect(canvas, face, ButtonRadius - 3, pushed ? ChoiceColor : (chosen ? ChosenColor : WhiteColor));
    const int mark = rect.h / 2;
    const Rect ring{rect.x + 12, rect.y + (rect.h - mark) / 2, mark, mark};
    FillRoundRect(canvas, ring, mark / 2, InkColor);
    FillRoundRect(canvas, {ring.x + 3, ring.y + 3, mark - 6, mark - 6}, mark / 2 - 3, WhiteColor);
    if (chosen) FillRoundRect(canvas, {ring.x + 6, ring.y + 6, mark - 12, mark - 12}, mark / 2 - 6, InkColor);
    const int text_x = ring.x + mark + 10;
    DrawLine(canvas, state.button_font.get(), text, {text_x, rect.y, rect.x + rect.w - text_x - 8, rect.h},
             platform::TextAlign::Left, InkColor);
}

// Print, Cancel and the scroll buttons: a coloured rounded button that darkens while pushed.
void DrawPushButton(Canvas& canvas, Rect rect, uint32_t color, bool pushed, bool focused) {
    FillRoundRect(canvas, rect, ButtonRadius, pushed ? FrameColor : color);
    if (focused) {
        FillRoundRect(canvas, {rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8}, ButtonRadius - 4, WhiteColor);
        FillRoundRect(canvas, {rect.x + 6, rect.y + 6, rect.w - 12, rect.h - 12}, ButtonRadius - 6,
                      pushed ? FrameColor : color);
    }
}

void DrawButton(const DialogState& state, const platform::DrawItem& item) {
    Canvas& canvas = *item.canvas;
    const bool pushed = (item.item_state & platform::ODS_SELECTED) != 0;
    const bool focused = (item.item_state & platform::ODS_FOCUS) != 0;
    const Rect rect = item.rect;
    platform::fill_rect(canvas, rect, PanelColor);
    const bool landscape = state.orientation == platform::PageOrientation::Landscape;
    switch (item.ctl_id) {
        case platform::IDOK:
        case platform::IDCANCEL: {
            const bool print = item.ctl_id == platform::IDOK;
            DrawPushButton(canvas, rect, print ? PrintColor : CancelColor, pushed, focused);
            DrawLine(canvas, state.button_font.get(), print ? "Print" : "Cancel", rect,
                     platform::TextAlign::Center, WhiteColor);
            return;
        }
        case ID_SCROLL_UP:
        case ID_SCROLL_DOWN:
            DrawPushButton(canvas, rect, ChosenColor, pushed, focused);
            FillTriangle(canvas, rect, item.ctl_id == ID_SCROLL_UP, pushed ? WhiteColor : InkColor);
            return;
        case ID_LANDSCAPE: DrawChoice(state, canvas, rect, "Landscape", landscape, pushed); return;
        case ID_PORTRAIT: DrawChoice(state, canvas, rect, "Portrait", !landscape, pushed); return;
        default: {
            const int index = state.first_visible + item.ctl_id - ID_FIRST_ROW;
            if (index < 0 || index >= static_cast<int>(state.printers.size())) return;
            DrawChoice(state, canvas, rect, state.printers[index].name, index == state.chosen, pushed);
        }
    }
}

// A button redraws itself at once when its pushed state is set.
void Redraw(platform::Window* dialog, int id) {
    if (platform::Window* button = platform::get_child(dialog, id)) {
        platform::send_message(button, platform::BM_SETSTATE, 0, 0);
    }
}

void RedrawRows(const DialogState& state, platform::Window* dialog) {
    for (int row = 0; row < state.layout.visible_rows; ++row) Redraw(dialog, ID_FIRST_ROW + row);
}

void OnCommand(DialogState& state, platform::Window* dialog, int id) {
    const int count = static_cast<int>(state.printers.size());
    switch (id) {
        case platform::IDOK:
            if (count == 0) return;  // nothing to print on: only Cancel ends this dialog
            state.request->printer = state.printers[state.chosen].name;
            state.request->orientation = state.orientation;
            platform::end_dialog(dialog, 1);
            return;
        case platform::IDCANCEL: platform::end_dialog(dialog, 0); return;
        case ID_LANDSCAPE:
        case ID_PORTRAIT:
            state.orientation =
                id == ID_LANDSCAPE ? platform::PageOrientation::Landscape : platform::PageOrientation::Portrait;
            Redraw(dialog, ID_LANDSCAPE);
            Redraw(dialog, ID_PORTRAIT);
            return;
        case ID_SCROLL_UP:
        case ID_SCROLL_DOWN: {
            const int last_first = std::max(0, count - state.layout.visible_rows);
            state.first_visible = std::clamp(state.first_visible + (id == ID_SCROLL_UP ? -1 : 1), 0, last_first);
            RedrawRows(state, dialog);
            return;
        }
        default: {
            const int index = state.first_visible + id - ID_FIRST_ROW;
            if (id < ID_FIRST_ROW || index >= count) return;
            state.chosen = index;
            RedrawRows(state, dialog);
        }
    }
}

intptr_t PrintDialogProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (Active == nullptr) return 0;
    DialogState& state = *Active;
    switch (message) {
        case platform::WM_INITDIALOG: return 1;
        case platform::WM_ERASEBKGND: PaintBackground(state, *reinterpret_cast<Canvas*>(wparam)); return 1;
        case platform::WM_DRAWITEM: DrawButton(state, *reinterpret_cast<const platform::DrawItem*>(lparam)); return 1;
        case platform::WM_COMMAND: OnCommand(state, dialog, static_cast<int>(wparam & 0xFFFF)); return 1;
        default: return 0;
    }
}

}  // namespace

bool RunPrintDialog(platform::PrintRequest& request) {
    if (Active != nullptr) return false;
    DialogState state;
    state.request = &request;
    state.printers = platform::list_printers();
    const int count = static_cast<int>(state.printers.size());
    for (int i = 0; i < count; ++i) {
        if (state.printers[i].name == request.printer) state.chosen = i;
    }
    state.orientation = request.orientation;
    state.layout = MakePrintDialogLayout(count);
    state.first_visible = std::clamp(state.chosen - state.layout.visible_rows + 1, 0, std::max(0, count - state.layout.visible_rows));
    state.title_font = platform::create_font("arial bold", TitleFontHeight);
    state.label_font = platform::create_font("arial bold", LabelFontHeight);
    state.button_font = platform::create_font("arial", ButtonFontHeight);
    state.controls = PrintDialogControls(state.layout, count);

    const platform::DialogTemplate dialog{state.layout.dialog, state.controls};
    Active = &state;
    const intptr_t result = platform::run_dialog(request.owner, dialog, PrintDialogProc, 0);
    Active = nullptr;
    return result == 1;
}
