// The print job on the real window system with no print service: the dialog, in the book's look,
// says so and offers only the way back, and the job ends having touched nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NoPrintService.h"
#include "PrintTestFolder.h"
#include "common/Cursors.h"
#include "platform/Cursor.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "print/CPrinter.h"
#include "print/PrintDialogLayout.h"

namespace {

constexpr int TimerId = 7;
// The step the running test wants done on each tick. It outlives the test, so a test that captures
// its own locals must clear it before it returns.
std::function<void()> OnTimer;

// The dialog runs its own message loop inside the CPrinter constructor, so a timer on the main
// window is the way for the test to act while that call blocks. A tick with no OnTimer set goes to
// the default procedure.
intptr_t TestMainProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == platform::WM_TIMER && wparam == TimerId && OnTimer) {
        OnTimer();
        return 0;
    }
    return platform::default_window_proc(window, message, wparam, lparam);
}

platform::Window* TestMainWindow() {
    // Built on the first call and kept for the whole program. A failed start is kept too: later
    // calls return the same null without trying again.
    static platform::Window* main = [] {
        std::string error;
        if (!platform::initialize(&error)) return static_cast<platform::Window*>(nullptr);
        platform::register_class({"PrintTestMain", TestMainProc, ""});
        platform::Window* window = platform::create_window("PrintTestMain", "print tests", platform::WS_POPUP,
                                                           {0, 0, 1024, 768}, nullptr, 0);
        platform::show_window(window, true);
        return window;
    }();
    return main;
}

void PressKey(uint32_t key) {
    platform::inject_key(key, true);
    platform::inject_key(key, false);
}

class PrintJobTest : public print_test::FolderTest {};

// Whether the w x h rectangle at (x, y) of `screen` is the same rectangle of `picture` at (px, py).
bool ShowsPicture(const platform::Surface& screen, int x, int y, int w, int h,
                  const platform::Surface& picture, int px, int py) {
    // Stops at the first pixel that differs; an empty rectangle counts as a match. Nothing here
    // checks bounds, so callers pass rectangles that lie inside both surfaces.
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            if (screen.pixel(x + dx, y + dy) != picture.pixel(px + dx, py + dy)) return false;
        }
    }
    return true;
}

TEST_F(PrintJobTest, WithNoPrinterTheDialogSaysSoAndOnlyTheWayBackEndsIt) {
    platform::Window* main = TestMainWindow();
    ASSERT_NE(main, nullptr);
    LoadCursors();
    ShowCursor(ArrowCursor);
    // Made for 0 printers, as the dialog under test must be; the pixel checks below rely on both
    // having the same layout.
    const print_dialog::PrintDialogLayout layout = print_dialog::MakePrintDialogLayout(0);
    const platform::Rect d = layout.dialog;

    int ticks = 0;
    std::optional<platform::Surface> seen;
    // Tick 1 takes the picture and presses Enter, tick 2 leaves time for that key to be handled,
    // and tick 3 presses Escape. Had Enter closed the dialog, the timer would be stopped before
    // the count reached 3.
    OnTimer = [&] {
        ++ticks;
        if (ticks == 1) {
            // Kept as a surface of its own, because the dialog is gone from the screen by the time
            // the pixels are compared.
            seen = platform::screen_surface();
            EXPECT_TRUE(platform::save_png(*seen, (old_ / "print_dialog_no_printer.png").c_str()));
            PressKey(platform::VK_RETURN);  // Print: there is nothing to print on
        } else if (ticks == 3) {
            PressKey(platform::VK_ESCAPE);
        }
    };
    // Must be set before the job is made, since the constructor returns only after the dialog ends
    // and nothing else here would press a key.
    platform::set_timer(main, TimerId, 40);
    { CPrinter job(main, "Tallyhue: Printing"); }
    platform::kill_timer(main, TimerId);
    // The lambda refers to ticks, seen and the fixture, none of which outlive this test.
    OnTimer = nullptr;

    EXPECT_GE(ticks, 3);  // the dialog was still up after Enter
    // The comparisons below dereference the picture, so the test stops here if no tick ever came.
    ASSERT_TRUE(seen.has_value());
    // The book's card with its title, no "Printer" heading over the message, and the Back button.
    const std::unique_ptr<platform::Surface> frame = platform::load_bitmap("PrintFrame");
    const std::unique_ptr<platform::Surface> back = platform::load_bitmap("BackButtonUp");
    ASSERT_TRUE(frame && back);
    const int below_title = print_dialog::TitleTop + print_dialog::TitleHeight;
    // The top strip over the full dialog width, title included, must be the frame bitmap
    // unchanged.
    EXPECT_TRUE(ShowsPicture(*seen, d.x, d.y, d.w, below_title, *frame, 0, 0));
    // Bare frame where the printer heading would stand shows that the heading was not drawn.
    EXPECT_TRUE(ShowsPicture(*seen, d.x + print_dialog::Margin, d.y + layout.printer_label_y, 120,
                             print_dialog::LabelHeight, *frame, print_dialog::Margin,
                             layout.printer_label_y));
    // Control rectangles are relative to the dialog, hence the added d.x and d.y.
    EXPECT_TRUE(ShowsPicture(*seen, d.x + layout.cancel.x, d.y + layout.cancel.y, layout.cancel.w,
                             layout.cancel.h, *back, 0, 0));
    const std::vector<std::string> expected = {"CPrinter::CPrinter: Unable to get a printer DC",
                                               "CPrinter::CPrinter error trying to print"};
    EXPECT_EQ(LogMessages(), expected);
    // After the job the main window must take input again, with the arrow cursor back and no mouse
    // move left in its queue.
    EXPECT_TRUE(platform::is_window_enabled(main));
    EXPECT_EQ(CurrentCursor, ArrowCursor);
    platform::Message message;
    EXPECT_FALSE(platform::peek_message(message, main, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE, true));
}

TEST(PrintDialogLayoutTest, ControlsFollowThePrinters) {
    struct Case {
        int printers;
        size_t controls;
        bool scrolls;
    };
    // One printer gives 5 controls and four give 8, so each adds one to a fixed 4. Nine would make
    // 13 that way, but the list scrolls instead and the total stays at 10. Without printers a
    // single control is left.
    constexpr Case cases[] = {{0, 1, false}, {1, 5, false}, {4, 8, false}, {9, 10, true}};
    for (const Case& c : cases) {
        const auto layout = print_dialog::MakePrintDialogLayout(c.printers);
        const auto controls = print_dialog::PrintDialogControls(layout, c.printers);
        EXPECT_EQ(controls.size(), c.controls) << c.printers;
        bool scroll = false;
        for (const auto& control : controls) {
            scroll |= control.id == print_dialog::ID_SCROLL_UP;
            // Every button lies inside the dialog, clear of the others.
            EXPECT_EQ(control.rect.intersect({0, 0, layout.dialog.w, layout.dialog.h}), control.rect);
            // Compared by address, so a control skips only itself and two controls with the same
            // id are still checked against each other.
            for (const auto& other : controls) {
                if (&other != &control) {
                    EXPECT_TRUE(control.rect.intersect(other.rect).empty()) << control.id;
                }
            }
        }
        EXPECT_EQ(scroll, c.scrolls);
        // Centred on the 1024 x 768 window; an odd remainder rounds down, so a width of 501 would
        // give 523 / 2 = 261.
        EXPECT_EQ(layout.dialog.x, (1024 - layout.dialog.w) / 2);
        EXPECT_EQ(layout.dialog.y, (768 - layout.dialog.h) / 2);
    }
}

}  // namespace
