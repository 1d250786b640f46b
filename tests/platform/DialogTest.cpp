// Modal dialogs: a nested loop inside a handler, Enter and Escape, the disabled owner, clipping of
// the window below and its repaint when the dialog closes.
#include <gtest/gtest.h>

#include <vector>

#include "WindowFixture.h"
#include "platform/Dialog.h"

namespace testing_platform {
namespace {

using namespace platform;

struct DialogLog {
    uint32_t key_after_paint = 0;  // pressed once the dialog has painted, when set
    std::vector<uint32_t> commands;
    bool owner_enabled_inside = true;
    uint32_t under_dialog = 0, beside_dialog = 0;
    bool posted_probe = false;
    bool focus_stayed = false;
    Window* main = nullptr;
};
DialogLog dialog_log;

constexpr uint32_t kProbe = WM_USER + 5;
constexpr Rect kDialogRect{312, 234, 400, 300};
constexpr DialogControl kControls[] = {{IDOK, {20, 226, 128, 50}}};

intptr_t dialog_proc(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t) {
    switch (message) {
        case WM_INITDIALOG:
            dialog_log.owner_enabled_inside = is_window_enabled(dialog_log.main);
            return 1;
        case WM_ERASEBKGND:
            fill_rect(*reinterpret_cast<Canvas*>(wparam), {0, 0, kDialogRect.w, kDialogRect.h},
                      rgb(0, 0, 255));
            if (!dialog_log.posted_probe) post_message(dialog, kProbe, 0, 0);
            dialog_log.posted_probe = true;
            return 1;
        case kProbe: {
            // A window below that asks for the focus while it repaints does not take it.
            set_focus(dialog_log.main);
            dialog_log.focus_stayed = get_focus() == dialog;
            // The window below draws everywhere; what the dialog covers must stay the dialog's.
            Canvas canvas = get_dc(dialog_log.main);
            fill_rect(canvas, {0, 0, 1024, 768}, rgb(0, 255, 0));
            release_dc(dialog_log.main, canvas);
            dialog_log.under_dialog = screen_surface().pixel(kDialogRect.x + 5, kDialogRect.y + 5);
            dialog_log.beside_dialog = screen_surface().pixel(kDialogRect.x - 1, kDialogRect.y + 5);
            if (dialog_log.key_after_paint != 0) inject_key(dialog_log.key_after_paint, true);
            return 1;
        }
        case WM_COMMAND:
            dialog_log.commands.push_back(uint32_t(wparam & 0xFFFF));
            end_dialog(dialog, intptr_t(wparam & 0xFFFF) + 100);
            return 1;
        default:
            return 0;
    }
}

class DialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        dialog_log = DialogLog{};
        dialog_log.main = main_;
    }
    // Runs the dialog from inside the main window's handler of `trigger`, pressing `key` once it is up.
    intptr_t run_from_handler(uint32_t key) {
        static uint32_t pressed;
        static intptr_t result;
        pressed = key;
        result = -99;
        recorder().hook = [](Window* window, uint32_t message, uintptr_t, intptr_t,
                             bool& handled) -> intptr_t {
            if (message != WM_USER) return 0;
            handled = true;
            DialogTemplate dialog{kDialogRect, kControls};
            // The key waits in SDL's queue until the dialog's loop pumps it, with the dialog in front.
            if (pressed != 0) inject_key(pressed, true);
            result = run_dialog(window, dialog, dialog_proc, 0);
            return 0;
        };
        post_message(main_, WM_USER, 0, 0);
        Message m;
        while (result == -99 && get_message(m)) {
            translate_message(m);
            dispatch_message(m);
        }
        return result;
    }
};

TEST_F(DialogTest, EscapeEndsANestedDialogWithCancel) {
    EXPECT_EQ(run_from_handler(VK_ESCAPE), IDCANCEL + 100);
    EXPECT_EQ(dialog_log.commands, std::vector<uint32_t>{IDCANCEL});
    EXPECT_FALSE(dialog_log.owner_enabled_inside);
    EXPECT_TRUE(is_window_enabled(main_));
}

TEST_F(DialogTest, EnterSendsOk) {
    EXPECT_EQ(run_from_handler(VK_RETURN), IDOK + 100);
    EXPECT_EQ(dialog_log.commands, std::vector<uint32_t>{IDOK});
}

TEST_F(DialogTest, WindowBelowIsClippedAndRepaintedWhenTheDialogCloses) {
    dialog_log.key_after_paint = VK_ESCAPE;
    EXPECT_EQ(run_from_handler(0), IDCANCEL + 100);
    EXPECT_TRUE(dialog_log.posted_probe);
    EXPECT_TRUE(dialog_log.focus_stayed);
    EXPECT_EQ(dialog_log.under_dialog, rgb(0, 0, 255));
    EXPECT_EQ(dialog_log.beside_dialog, rgb(0, 255, 0));
    Message m;
    ASSERT_TRUE(peek_message(m, main_, WM_PAINT, WM_PAINT, false));  // what the dialog uncovered repaints
}

TEST_F(DialogTest, AWindowShownRightAfterADialogClosesStandsOverTheRepaintedWindowBelow) {
    static uint32_t beside_next;
    beside_next = 0;
    recorder().hook = [](Window* window, uint32_t message, uintptr_t, intptr_t, bool& handled) -> intptr_t {
        if (message == WM_PAINT) {
            handled = true;
            Canvas canvas = begin_paint(window);
            fill_rect(canvas, {0, 0, 1024, 768}, rgb(0, 255, 0));
            end_paint(window, canvas);
            return 0;
        }
        if (message != WM_USER) return 0;
        handled = true;
        dialog_log.key_after_paint = VK_ESCAPE;
        DialogTemplate dialog{kDialogRect, kControls};
        run_dialog(window, dialog, dialog_proc, 0);
        // At once, as a second dialog or a message box would be: nothing has run the queue.
        Window* next = create_window("#dialog", "", WS_POPUP,
                                     {kDialogRect.x + 100, kDialogRect.y + 100, 100, 100}, nullptr, 0);
        show_window(next, true);
        beside_next = screen_surface().pixel(kDialogRect.x + 5, kDialogRect.y + 5);
        destroy_window(next);
        post_message(window, WM_USER + 1, 0, 0);
        return 0;
    };
    post_message(main_, WM_USER, 0, 0);
    Message m;
    while (get_message(m) && m.message != WM_USER + 1) dispatch_message(m);
    EXPECT_EQ(beside_next, rgb(0, 255, 0));  // not the closed dialog's blue
}

TEST_F(DialogTest, ClickOnTheDialogButtonCommandsTheDialogAndTheOwnerGetsNoClick) {
    static bool clicked_behind;
    clicked_behind = false;
    recorder().hook = [](Window* window, uint32_t message, uintptr_t, intptr_t, bool& handled) -> intptr_t {
        if (message == WM_LBUTTONDOWN) clicked_behind = true;
        if (message != WM_USER) return 0;
        handled = true;
        inject_mouse_button(10, 10, true);  // on the owner, outside the dialog
        inject_mouse_button(10, 10, false);
        Point button{kDialogRect.x + 30, kDialogRect.y + 240};
        inject_mouse_button(button.x, button.y, true);
        inject_mouse_button(button.x, button.y, false);
        DialogTemplate dialog{kDialogRect, kControls};
        post_message(window, WM_USER + 1, uintptr_t(run_dialog(window, dialog, dialog_proc, 0)), 0);
        return 0;
    };
    post_message(main_, WM_USER, 0, 0);
    Message m;
    while (get_message(m) && m.message != WM_USER + 1) dispatch_message(m);
    EXPECT_EQ(m.wparam, uintptr_t(IDOK + 100));
    EXPECT_FALSE(clicked_behind);
}

}  // namespace
}  // namespace testing_platform
