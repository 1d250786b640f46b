// The print job on the real window system with no print service: the dialog says so, offers only
// Cancel, and the job ends having touched nothing.
#include <gtest/gtest.h>

#include <functional>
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
std::function<void()> OnTimer;

intptr_t TestMainProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == platform::WM_TIMER && wparam == TimerId && OnTimer) {
        OnTimer();
        return 0;
    }
    return platform::default_window_proc(window, message, wparam, lparam);
}

platform::Window* TestMainWindow() {
    static platform::Window* main = [] {
        std::string error;
        if (!platform::initialize(&error)) return static_cast<platform::Window*>(nullptr);
        platform::register_class({"PrintTestMain", TestMainProc, ""});
        platform::Window* window =
            platform::create_window("PrintTestMain", "print tests", platform::WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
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

TEST_F(PrintJobTest, WithNoPrinterTheDialogSaysSoAndOnlyCancelEndsIt) {
    platform::Window* main = TestMainWindow();
    ASSERT_NE(main, nullptr);
    LoadCursors();
    ShowCursor(ArrowCursor);
    const print_dialog::PrintDialogLayout layout = print_dialog::MakePrintDialogLayout(0);
    const platform::Rect d = layout.dialog;

    int ticks = 0;
    std::vector<uint32_t> seen;
    OnTimer = [&] {
        ++ticks;
        if (ticks == 1) {
            const platform::Surface& screen = platform::screen_surface();
            EXPECT_TRUE(platform::save_png(screen, (old_ / "print_dialog_no_printer.png").c_str()));
            seen = {screen.pixel(d.x + d.w / 2, d.y + 2), screen.pixel(d.x + 20, d.y + d.h / 2),
                    screen.pixel(d.x + layout.cancel.x + 6, d.y + layout.cancel.y + layout.cancel.h / 2)};
            PressKey(platform::VK_RETURN);  // Print: there is nothing to print on
        } else if (ticks == 3) {
            PressKey(platform::VK_ESCAPE);
        }
    };
    platform::set_timer(main, TimerId, 40);
    { CPrinter job(main, "Tallyhue: Printing"); }
    platform::kill_timer(main, TimerId);
    OnTimer = nullptr;

    EXPECT_GE(ticks, 3);  // the dialog was still up after Enter
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0x2B3D63u);  // the frame of the panel
    EXPECT_EQ(seen[1], 0xFFFDD0u);  // the panel
    EXPECT_EQ(seen[2], 0xDF3027u);  // Cancel
    const std::vector<std::string> expected = {"CPrinter::CPrinter: Unable to get a printer DC",
                                               "CPrinter::CPrinter error trying to print"};
    EXPECT_EQ(LogMessages(), expected);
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
            for (const auto& other : controls) {
                if (&other != &control) {
                    EXPECT_TRUE(control.rect.intersect(other.rect).empty()) << control.id;
                }
            }
        }
        EXPECT_EQ(scroll, c.scrolls);
        EXPECT_EQ(layout.dialog.x, (1024 - layout.dialog.w) / 2);
        EXPECT_EQ(layout.dialog.y, (768 - layout.dialog.h) / 2);
    }
}

}  // namespace
