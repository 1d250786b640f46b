// Message boxes drawn by the backend in the program's own screen: a rounded panel with a soft
// shadow over what lay beneath, the caption, the text wrapped to the panel, an icon for warnings
// and errors, and OK (and Cancel) buttons. Enter answers OK, Escape Cancel (OK when alone).
#include "platform/MessageBox.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/Screen.h"
#include "platform/sdl/Shapes.h"
#include "platform/sdl/Text.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {

// Runs a message box as a modal window in the program's own screen. message_box measures the text,
// copies the screen beneath, creates the window with its buttons and stays in a modal loop until
// message_box_proc ends the dialog. The Box on message_box's stack is shared through window->box
// by painting, button drawing and the procedure, so the window must be gone before that function
// returns. Layout and painting use the same spacing and have to change together.
constexpr int kShadow = 18;  // room around the panel for its shadow
constexpr int kPadding = 28;
constexpr int kTextWidth = 400;
constexpr int kIconSize = 44;
constexpr int kIconGap = 18;
constexpr int kButtonWidth = 116;
constexpr int kButtonHeight = 40;
constexpr int kButtonGap = 12;
constexpr float kPanelRadius = 18.0f;

constexpr uint32_t kPanelColor = rgb(255, 255, 255);
constexpr uint32_t kPanelEdge = rgb(214, 219, 230);
constexpr uint32_t kCaptionColor = rgb(31, 41, 55);
constexpr uint32_t kTextColor = rgb(55, 65, 81);
constexpr uint32_t kPrimary = rgb(47, 111, 235);
constexpr uint32_t kPrimaryPushed = rgb(30, 80, 190);
constexpr uint32_t kSecondary = rgb(232, 235, 242);
constexpr uint32_t kSecondaryPushed = rgb(205, 210, 222);
constexpr uint32_t kErrorColor = rgb(229, 72, 77);
constexpr uint32_t kWarningColor = rgb(245, 165, 36);

enum class Icon { None, Warning, Error };

Icon icon_of(unsigned style) {
    // Bits 4 to 7 of the style choose the icon; the low four choose the buttons and are read in
    // message_box. An icon style not listed here shows none.
    switch (style & 0xF0) {
        case MB_ICONERROR:
            return Icon::Error;
        case MB_ICONWARNING:
            return Icon::Warning;
        default:
            return Icon::None;
    }
}

// Everything one open box needs for repainting itself. The fonts are owned here and must outlive
// the painting that borrows them.
struct Box {
    std::string caption;
    std::vector<std::string> lines;
    Icon icon = Icon::None;
    bool cancel = false;
    FontPtr caption_font, text_font, button_font, glyph_font;
    Rect panel;              // in the box window
    Surface backdrop{0, 0};  // the screen under the box window as it opened
};

MessageBoxObserver& observer() {
    static MessageBoxObserver o;
    return o;
}

// Valid only once message_box has set window->box; callers that may run earlier test it for null
// first.
Box& box_of(Window* window) { return *static_cast<Box*>(window->box); }

// Draws a cross for an error and an exclamation mark for anything else, so the caller must leave
// out Icon::None. The position is the top-left corner of a square of kIconSize, which gives r =
// 22.
void paint_icon(Canvas& canvas, const Box& box, int x, int y) {
    float r = kIconSize * 0.5f, cx = x + r, cy = y + r;
    if (box.icon == Icon::Error) {
        sdl::fill_circle(canvas, cx, cy, r, kErrorColor);
        float arm = r * 0.38f;
        sdl::stroke_line(canvas, cx - arm, cy - arm, cx + arm, cy + arm, 4.5f, kPanelColor);
        sdl::stroke_line(canvas, cx - arm, cy + arm, cx + arm, cy - arm, 4.5f, kPanelColor);
    } else {
        sdl::fill_circle(canvas, cx, cy, r, kWarningColor);
        sdl::stroke_line(canvas, cx, cy - r * 0.5f, cx, cy + r * 0.12f, 5.0f, kPanelColor);
        sdl::fill_circle(canvas, cx, cy + r * 0.45f, 3.0f, kPanelColor);
    }
}

void paint_box(Window* window, Canvas& canvas) {
    Box& box = box_of(window);
    // The saved picture goes down first on every paint. Without it the translucent shadow would be
    // laid over its own earlier result and darken with each repaint.
    blit(canvas, 0, 0, box.backdrop.width(), box.backdrop.height(), box.backdrop, 0, 0);
    Rect shadow = box.panel;
    shadow.y += 4;
    sdl::fill_shadow(canvas, shadow, kPanelRadius, kShadow, 0, 0.28f);
    sdl::fill_rounded_rect(canvas, box.panel, kPanelRadius, kPanelEdge);
    // The edge is a full panel in the border colour with a second one laid over it, one pixel
    // smaller on each side; its radius shrinks by one too, so that the line stays even around the
    // corners.
    Rect inner{box.panel.x + 1, box.panel.y + 1, box.panel.w - 2, box.panel.h - 2};
    sdl::fill_rounded_rect(canvas, inner, kPanelRadius - 1, kPanelColor);

    int x = box.panel.x + kPadding, y = box.panel.y + kPadding;
    if (box.icon != Icon::None) {
        paint_icon(canvas, box, x, y);
        x += kIconSize + kIconGap;
    }
    canvas.text_color = kCaptionColor;
    int caption_height = sdl::line_height(box.caption_font.get());
    draw_text(canvas, box.caption_font.get(), box.caption, {x, y, kTextWidth, caption_height},
              TextAlign::Left);
    // The 8 pixels below the caption are counted in lay_out's content height as well.
    y += caption_height + 8;
    canvas.text_color = kTextColor;
    int text_height = sdl::line_height(box.text_font.get());
    for (const std::string& line : box.lines) {
        draw_text(canvas, box.text_font.get(), line, {x, y, kTextWidth, text_height}, TextAlign::Left);
        y += text_height;
    }
}

// Reached through WM_DRAWITEM, which button_proc sends while it paints, so the canvas and
// rectangle are the button's own and start at (0, 0).
void paint_button(Window* window, const DrawItem& item) {
    Box& box = box_of(window);
    Canvas& canvas = *item.canvas;
    bool primary = item.ctl_id == IDOK;
    bool pushed = (item.item_state & ODS_SELECTED) != 0;
    // The rounded face leaves the corners of the rectangle uncovered, so they are filled with the
    // panel's colour first.
    fill_rect(canvas, item.rect, kPanelColor);
    uint32_t face = primary ? (pushed ? kPrimaryPushed : kPrimary) : (pushed ? kSecondaryPushed : kSecondary);
    sdl::fill_rounded_rect(canvas, item.rect, kButtonHeight * 0.5f, face);
    canvas.text_color = primary ? kPanelColor : kCaptionColor;
    Rect label = item.rect;
    if (pushed) label.y += 1;
    draw_text(canvas, box.button_font.get(), primary ? "OK" : "Cancel", label, TextAlign::Center);
}

// Fonts, lines and the panel's size; returns the box window's rectangle on the screen.
Rect lay_out(Box& box, std::string_view text) {
    box.caption_font = create_font("arial bold", -19);
    box.text_font = create_font("arial", -16);
    box.button_font = create_font("arial bold", -15);
    box.lines = sdl::wrap_text(box.text_font.get(), text, kTextWidth);
    int text_height = sdl::line_height(box.text_font.get()) * int(box.lines.size());
    int content_height = sdl::line_height(box.caption_font.get()) + 8 + text_height;
    // Short text must not make the panel too low for the icon beside it.
    if (box.icon != Icon::None) content_height = std::max(content_height, kIconSize);
    // Without an icon this is 2 * 28 + 400 = 456 pixels, and with one 44 + 18 more, 518.
    int width = 2 * kPadding + kTextWidth + (box.icon != Icon::None ? kIconSize + kIconGap : 0);
    // The fixed part is 114 pixels: padding above, 24 between content and buttons, the buttons'
    // 40, and 22 below them. The 6 taken off here is the 6 that add_buttons adds to its y.
    int height = kPadding + content_height + 24 + kButtonHeight + kPadding - 6;
    box.panel = {kShadow, kShadow, width, height};
    // The window is larger than the panel by the shadow's room on all sides: a panel 456 wide
    // needs a window of 492.
    int outer_w = width + 2 * kShadow, outer_h = height + 2 * kShadow;
    return {(sdl::kScreenWidth - outer_w) / 2, (sdl::kScreenHeight - outer_h) / 2, outer_w, outer_h};
}

// Copies the screen under the box, with area in screen coordinates. It has to run before the box
// is drawn, or the box would become part of its own background.
void take_backdrop(Box& box, Rect area) {
    box.backdrop = Surface(area.w, area.h);
    Canvas canvas = memory_canvas(box.backdrop);
    blit(canvas, 0, 0, area.w, area.h, sdl::screen(), area.x, area.y);
}

void add_buttons(Window* window, const Box& box) {
    int right = box.panel.x + box.panel.w - kPadding + 2;
    int y = box.panel.y + box.panel.h - kPadding - kButtonHeight + 6;
    auto add = [&](int id) {
        // Buttons are placed from right to left. In a panel without an icon, right starts at 18 +
        // 456 - 28 + 2 = 448, so Cancel stands at x = 332 and OK at 204; a lone OK takes the place
        // at 332.
        right -= kButtonWidth;
        create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                      {right, y, kButtonWidth, kButtonHeight}, window, id);
        right -= kButtonGap;
    };
    add(box.cancel ? IDCANCEL : IDOK);
    if (box.cancel) add(IDOK);
}

}  // namespace

namespace sdl {

// Keeps the shadow and round corners right when windows beneath the box have drawn in area, given
// in screen coordinates. The screen must already hold their new picture, because it is copied into
// the backdrop before the box is painted over it.
void shade_box_shadow(Window* window, Rect area) {
    if (window->box == nullptr) return;
    Box& box = box_of(window);
    const Rect where = screen_rect(window);
    // Where the windows beneath could draw: the new picture there is the box's backdrop from now
    // on, and the box paints itself over it again.
    std::vector<Rect> through{area.intersect(where)};
    // Takes the opaque parts of the panel away from the changed area, one after another. Those
    // parts are stored relative to the window, so they are moved to screen coordinates first. The
    // remainder is the shadow's margin and the corners.
    for (const Rect& part : window->opaque) {
        std::vector<Rect> rest;
        for (const Rect& rect : through)
            subtract(rect, {where.x + part.x, where.y + part.y, part.w, part.h}, rest);
        through.swap(rest);
    }
    Canvas backdrop = memory_canvas(box.backdrop);
    Canvas canvas;
    canvas.target = &screen();
    canvas.origin = {where.x, where.y};
    canvas.window = window;
    for (const Rect& rect : through) {
        if (rect.empty()) continue;
        blit(backdrop, rect.x - where.x, rect.y - where.y, rect.w, rect.h, screen(), rect.x, rect.y);
        // Clipping to the changed pieces keeps paint_box off the buttons, which lie wholly within
        // the opaque middle part of the panel.
        canvas.clip.push_back(rect);
    }
    if (!canvas.clip.empty()) paint_box(window, canvas);
}

intptr_t message_box_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // Messages can arrive while create_window is still running, before message_box has attached
    // the Box.
    if (window->box == nullptr) return default_window_proc(window, message, wparam, lparam);
    switch (message) {
        case WM_PAINT: {
            Canvas canvas = begin_paint(window);
            paint_box(window, canvas);
            end_paint(window, canvas);
            return 0;
        }
        case WM_DRAWITEM:
            paint_button(window, *reinterpret_cast<const DrawItem*>(lparam));
            return 1;
        case WM_COMMAND: {
            int id = int(wparam & 0xFFFF);
            if (id == IDOK || id == IDCANCEL)
                end_dialog(window, id == IDCANCEL && box_of(window).cancel ? IDCANCEL : IDOK);
            return 0;
        }
        case WM_CLOSE:
            end_dialog(window, box_of(window).cancel ? IDCANCEL : IDOK);
            return 0;
        default:
            return default_window_proc(window, message, wparam, lparam);
    }
}

}  // namespace sdl

int message_box(Window* owner, std::string_view text, std::string_view caption, unsigned style) {
    // The observer hears of every box, even one that cannot be shown, and before anything waits
    // for an answer.
    if (observer()) observer()(text, caption, style);
    if (!sdl::system().initialized) {
        // No screen to show it on: the text still reaches the person at the terminal.
        std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
                     text.data());
        return IDOK;
    }
    Box box;
    box.caption = std::string(caption);
    box.icon = icon_of(style);
    box.cancel = (style & 0x0F) == MB_OKCANCEL;
    Rect area = lay_out(box, text);
    // The box keeps the picture beneath it for its shadow: that picture must be up to date.
    sdl::paint_invalid_windows();
    take_backdrop(box, area);

    Window* window = create_window("#messagebox", caption, WS_POPUP, area, nullptr, 0);
    if (window == nullptr) return IDOK;
    // Attached before the buttons are added and the window is shown, since painting either one
    // reads the Box.
    window->box = &box;
    // The panel but its round corners.
    const Rect& p = box.panel;
    const int r = int(kPanelRadius);
    // Three pieces cover the panel without its four 18-pixel corner squares: a middle column of
    // full height and two shorter side strips. A panel 456 wide gives a column of 420 and strips
    // of 18. The corners stay out because the backdrop shows through them.
    window->opaque = {{p.x + r, p.y, p.w - 2 * r, p.h},
                      {p.x, p.y + r, r, p.h - 2 * r},
                      {p.x + p.w - r, p.y + r, r, p.h - 2 * r}};
    add_buttons(window, box);
    // Remembered before the box takes the focus, so that it can be given back at the end.
    Window* previous_focus = get_focus();
    // Holds whether the owner was disabled already; such an owner is left disabled when the box
    // closes.
    bool owner_was_disabled = is_window(owner) && enable_window(owner, false);
    sdl::system().modal.push_back(window);
    // A box may come before the main window is shown (a failed start): it must be seen all the same.
    bool screen_was_hidden =
        sdl::sdl_window() != nullptr && (SDL_GetWindowFlags(sdl::sdl_window()) & SDL_WINDOW_SHOWN) == 0;
    if (screen_was_hidden) sdl::show_sdl_window(true);
    show_window(window, true);
    set_focus(window);
    sdl::run_modal_loop(window);
    if (screen_was_hidden) sdl::show_sdl_window(false);

    // The answer is read before the window is destroyed. If the window did not survive the loop,
    // the result is IDCANCEL.
    int result = is_window(window) ? int(window->dialog_result) : IDCANCEL;
    if (is_window(owner) && !owner_was_disabled) enable_window(owner, true);
    destroy_window(window);
    // The modal loop runs other message handlers, so the window that had the focus may be gone by
    // now.
    if (is_window(previous_focus)) set_focus(previous_focus);
    return result;
}

void message_beep() {}

// Replaces any earlier observer; an empty one turns the reports off.
void set_message_box_observer(MessageBoxObserver o) { observer() = std::move(o); }

}  // namespace platform
