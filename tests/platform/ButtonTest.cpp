// Owner-drawn buttons: pushed look while pressed, a command on release inside only, focus, BM_SETSTATE.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WindowFixture.h"

namespace testing_platform {
namespace {

using namespace platform;

// Drives one owner-drawn child of the main window with injected mouse and key input, then checks
// what it draws and which commands it sends. Injected input has no effect on the recorder until it
// is pumped and drained, so checks come after both. The recorder collects messages and draw
// requests for the whole fixture; SetUp empties it once the button exists, so a test counts only
// what it caused. The button covers x 400 to 463 and y 300 to 359, which decides whether a test's
// point is inside.
class ButtonTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        button_ = create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {400, 300, 64, 60}, main_,
                                1004);
        ASSERT_NE(button_, nullptr);
        drain();
        recorder().messages.clear();
        recorder().draw_items.clear();
    }
    void click(int x, int y, bool down) {
        inject_mouse_button(x, y, down);
        pump();
        drain();
    }
    // The low word of wparam holds the control's identifier, 1004 here. The high word, the
    // notification code, is masked off and does not affect the count.
    int commands() const {
        int n = 0;
        for (const Received& r : recorder().messages)
            n += (r.message == WM_COMMAND && (r.wparam & 0xFFFF) == 1004) ? 1 : 0;
        return n;
    }
    // Needs at least one recorded draw, since back() on an empty vector is undefined.
    uint32_t last_state() const { return recorder().draw_items.back().item_state; }
    Window* button_ = nullptr;
};

TEST_F(ButtonTest, PressShowsPushedAndTakesFocusReleaseInsideSendsTheCommand) {
    click(420, 330, true);
    ASSERT_FALSE(recorder().draw_items.empty());
    // Compared whole, not masked: any further state bit would fail the test too.
    EXPECT_EQ(last_state(), uint32_t(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(recorder().draw_items.back().item, button_);
    EXPECT_EQ(recorder().draw_items.back().rect, (Rect{0, 0, 64, 60}));
    EXPECT_EQ(get_focus(), button_);
    EXPECT_EQ(recorder().count(WM_KILLFOCUS), 1);  // the main window lost the focus to the button
    // This point is (30, 40) inside the button. Red stands for the pushed look and blue for the
    // released one.
    EXPECT_EQ(screen_surface().pixel(430, 340), rgb(200, 0, 0));
    EXPECT_EQ(commands(), 0);

    click(421, 331, false);
    EXPECT_EQ(last_state(), uint32_t(ODS_FOCUS));
    EXPECT_EQ(commands(), 1);
    EXPECT_EQ(screen_surface().pixel(430, 340), rgb(0, 0, 200));
}

TEST_F(ButtonTest, MovingOutShowsNotPushedAndReleaseOutsideSendsNothing) {
    click(420, 330, true);
    // (600, 600) lies beyond the button's right and bottom edges, with the mouse button still
    // held.
    inject_mouse_move(600, 600);
    pump();
    drain();
    EXPECT_EQ(last_state() & ODS_SELECTED, 0u);
    inject_mouse_move(410, 310);  // back in while still held: pushed again
    pump();
    drain();
    EXPECT_EQ(last_state() & ODS_SELECTED, uint32_t(ODS_SELECTED));
    // Released over the main window but outside the button, so the press that began inside is
    // dropped.
    click(10, 10, false);
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(last_state() & ODS_SELECTED, 0u);
}

TEST_F(ButtonTest, SetStateRedrawsAtOnce) {
    // Sent, not posted: the drawing must be done when the call returns, so nothing is pumped or
    // drained before the checks.
    send_message(button_, BM_SETSTATE, 1, 0);
    ASSERT_EQ(recorder().draw_items.size(), 1u);
    EXPECT_EQ(last_state() & ODS_SELECTED, uint32_t(ODS_SELECTED));
    EXPECT_EQ(screen_surface().pixel(463, 359), rgb(200, 0, 0));
    send_message(button_, BM_SETSTATE, 0, 0);
    ASSERT_EQ(recorder().draw_items.size(), 2u);
    EXPECT_EQ(screen_surface().pixel(463, 359), rgb(0, 0, 200));
    // Column 464 is the first one to the right of the button: 400 + 64.
    EXPECT_EQ(screen_surface().pixel(464, 359), 0u);  // nothing outside the button
    EXPECT_EQ(commands(), 0);
}

TEST_F(ButtonTest, SpaceClicksTheButtonThatHasTheFocus) {
    set_focus(button_);
    inject_key(VK_SPACE, true);
    pump();
    drain();
    EXPECT_EQ(last_state(), uint32_t(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(commands(), 0);
    inject_key(VK_SPACE, false);
    pump();
    drain();
    EXPECT_EQ(last_state(), uint32_t(ODS_FOCUS));
    EXPECT_EQ(commands(), 1);
}

// The button keeps the focus after a click but uses only Space: the parent's keys still reach it.
TEST_F(ButtonTest, OtherKeysGoOnToTheParentAfterAClick) {
    click(420, 330, true);
    click(420, 330, false);
    ASSERT_EQ(get_focus(), button_);
    // The click has sent a command of its own; without this the count at the end would be 1
    // instead of 0.
    recorder().messages.clear();
    inject_key('Q', true);
    inject_key('Q', false);
    pump();
    drain();
    std::vector<std::pair<uint32_t, uintptr_t>> keys;
    for (const Received& r : recorder().messages) {
        if (r.message == WM_KEYDOWN || r.message == WM_CHAR || r.message == WM_KEYUP) {
            EXPECT_EQ(r.window, main_);
            keys.emplace_back(r.message, r.wparam);
        }
    }
    // Key messages carry the virtual key, 'Q' in either case, while the character is 'q' because
    // Shift is up. The order counts as well: the character comes between press and release.
    const std::vector<std::pair<uint32_t, uintptr_t>> expected{
        {WM_KEYDOWN, 'Q'}, {WM_CHAR, 'q'}, {WM_KEYUP, 'Q'}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(commands(), 0);
}

// Disabling the parent may redraw the button as it loses the focus (Windows does), never pushed.
TEST_F(ButtonTest, DisabledParentMeansNoClick) {
    enable_window(main_, false);
    click(420, 330, true);
    click(420, 330, false);
    for (const DrawItem& item : recorder().draw_items) EXPECT_EQ(item.item_state & ODS_SELECTED, 0u);
    EXPECT_EQ(commands(), 0);
    enable_window(main_, true);
}

}  // namespace
}  // namespace testing_platform
