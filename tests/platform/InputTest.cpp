// Input through SDL's queue: where mouse and keys arrive, what is dropped, characters, activation.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/Cursor.h"
#include "platform/Display.h"

namespace testing_platform {
namespace {

using namespace platform;

using InputTest = WindowTest;

TEST_F(InputTest, ClickAtLogicalPointArrivesThereOnFullScreen) {
    DisplayMode display;
    ASSERT_TRUE(display.create());
    EXPECT_TRUE(display.set_exclusive(main_));
    EXPECT_TRUE(display.set_mode(1024, 768, 32));
    // Switching the mode may queue messages of its own; they are cleared before the clicks are
    // looked for.
    drain();
    // The first and last points are opposite corners of the logical screen, where a mapping that
    // is off by one would show first.
    for (Point p : {Point{0, 0}, Point{517, 333}, Point{1023, 767}}) {
        inject_mouse_button(p.x, p.y, true);
        inject_mouse_button(p.x, p.y, false);
        pump();
        Message m = take(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
        EXPECT_EQ(m.window, main_);
        EXPECT_EQ(param_x(m.lparam), p.x);
        EXPECT_EQ(param_y(m.lparam), p.y);
        EXPECT_EQ(get_cursor_pos(), p);
        drain();
    }
    // A logical size other than the window's: input is still mapped back to logical points.
    ASSERT_TRUE(display.set_mode(512, 384, 32));
    // Both logical sizes have the same 4 to 3 shape, so only the scale changes. Forgetting it
    // would deliver a point other than (100, 50).
    inject_mouse_button(100, 50, true);
    pump();
    Message m = take(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
    EXPECT_EQ(param_x(m.lparam), 100);
    EXPECT_EQ(param_y(m.lparam), 50);
    // Releases the button so that it is not still held when the mode changes.
    inject_mouse_button(100, 50, false);
    pump();
    drain();
    EXPECT_TRUE(display.set_mode(1024, 768, 32));
    display.restore();
    EXPECT_FALSE(display.active());
}

TEST_F(InputTest, DisabledWindowGetsNoInputAndEnabledAgainDoes) {
    // The result tells whether the window was disabled before: false here, true when it is enabled
    // again below.
    EXPECT_FALSE(enable_window(main_, false));
    inject_mouse_button(50, 60, true);
    inject_key('Q', true);
    pump();
    Message m;
    // A null window asks about every window's messages, so the input must not have gone elsewhere
    // either. The false at the end leaves a found message in the queue.
    EXPECT_FALSE(peek_message(m, nullptr, WM_KEYFIRST, WM_KEYLAST, false));
    EXPECT_FALSE(peek_message(m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, false));

    EXPECT_TRUE(enable_window(main_, true));
    inject_key('Q', true);
    pump();
    m = take(WM_KEYDOWN, WM_KEYDOWN);
    EXPECT_EQ(m.wparam, uintptr_t('Q'));
}

TEST_F(InputTest, KeyPressesMakeCharactersThroughTranslation) {
    struct Case {
        uint32_t vk;
        bool shift;
        uint32_t character;  // 0: none
    };
    // Return and Escape make the control characters 13 and 27, while Up and Page Down make key
    // messages but no character.
    const Case cases[] = {{'C', false, 'c'},      {'C', true, 'C'},       {'7', false, '7'},
                          {VK_SPACE, false, ' '}, {VK_RETURN, false, 13}, {VK_ESCAPE, false, 27},
                          {VK_UP, false, 0},      {VK_NEXT, false, 0}};
    for (const Case& c : cases) {
        // Shift is held around the whole press and let go before the next case, which would
        // otherwise get capitals.
        if (c.shift) inject_key(VK_SHIFT, true);
        inject_key(c.vk, true);
        inject_key(c.vk, false);
        if (c.shift) inject_key(VK_SHIFT, false);
        pump();
        Message m;
        bool got_key = false;
        uint32_t character = 0;
        // Translating a key press queues its WM_CHAR, which lies in the same range and is found by
        // a later turn of this loop. Character stays 0 when none comes.
        while (peek_message(m, main_, WM_KEYFIRST, WM_KEYLAST, true)) {
            // Shift sends key messages too, so the key is compared as well as the message.
            if (m.message == WM_KEYDOWN && m.wparam == c.vk) got_key = true;
            if (m.message == WM_CHAR) character = uint32_t(m.wparam);
            translate_message(m);
        }
        EXPECT_TRUE(got_key) << c.vk;
        EXPECT_EQ(character, c.character) << "key " << c.vk << " shift " << c.shift;
    }
}

TEST_F(InputTest, MouseGoesToTheChildUnderThePointerAndKeysToTheFocus) {
    Window* child =
        create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {200, 100, 64, 60}, main_, 1003);
    drain();
    inject_mouse_move(210, 130);
    pump();
    Message m = take(WM_MOUSEMOVE, WM_MOUSEMOVE);
    EXPECT_EQ(m.window, child);
    // Positions are relative to the window that gets the message: 210 - 200 = 10 and 130 - 100 =
    // 30.
    EXPECT_EQ(param_x(m.lparam), 10);
    EXPECT_EQ(param_y(m.lparam), 30);

    set_focus(child);
    inject_key(VK_DOWN, true);
    pump();
    m = take(WM_KEYDOWN, WM_KEYDOWN);
    EXPECT_EQ(m.window, child);
}

TEST_F(InputTest, ActivationAndCloseRequestsReachTheMainWindow) {
    // Both changes are queued before anything is taken, so the test also checks their order:
    // wparam 0 for losing activation, then 1 for gaining it.
    inject_activation(false);
    inject_activation(true);
    inject_close_request();
    pump();
    Message m = take(WM_ACTIVATEAPP, WM_ACTIVATEAPP);
    EXPECT_EQ(m.window, main_);
    EXPECT_EQ(m.wparam, 0u);
    m = take(WM_ACTIVATEAPP, WM_ACTIVATEAPP);
    EXPECT_EQ(m.wparam, 1u);
    m = take(WM_CLOSE, WM_CLOSE);
    EXPECT_EQ(m.window, main_);
}

TEST_F(InputTest, TypedTextArrivesAsCharacters) {
    inject_text("hé!");
    pump();
    EXPECT_EQ(take(WM_CHAR, WM_CHAR).wparam, uintptr_t('h'));
    // The é takes two bytes in UTF-8 but must arrive as one character, 0xE9. Passing bytes through
    // would give two messages and push the '!' back.
    EXPECT_EQ(take(WM_CHAR, WM_CHAR).wparam, 0xE9u);
    EXPECT_EQ(take(WM_CHAR, WM_CHAR).wparam, uintptr_t('!'));
}

}  // namespace
}  // namespace testing_platform
