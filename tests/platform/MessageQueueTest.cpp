// The queue: order, filters, the remove flag, paint coalescing, timers and the quit message.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/Clock.h"

namespace testing_platform {
namespace {

using namespace platform;

using MessageQueueTest = WindowTest;

TEST_F(MessageQueueTest, PeekFiltersByRangeAndWindowAndKeepsWhatItDoesNotRemove) {
    Window* child =
        create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {10, 10, 20, 20}, main_, 5);
    drain();
    post_message(main_, WM_USER + 1, 1, 0);
    post_message(child, WM_KEYDOWN, 'A', 0);
    post_message(main_, WM_LBUTTONDOWN, 0, make_point_param(3, 4));
    post_message(main_, WM_KEYDOWN, 'B', 0);

    Message m;
    ASSERT_TRUE(peek_message(m, main_, WM_KEYFIRST, WM_KEYLAST, false));
    EXPECT_EQ(m.window, main_);
    EXPECT_EQ(m.wparam, uintptr_t('B'));
    ASSERT_TRUE(peek_message(m, main_, WM_KEYFIRST, WM_KEYLAST, true));  // still there: it was only looked at
    EXPECT_EQ(m.wparam, uintptr_t('B'));
    EXPECT_FALSE(peek_message(m, main_, WM_KEYFIRST, WM_KEYLAST, true));  // the child's key is not main's

    ASSERT_TRUE(peek_message(m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, true));
    EXPECT_EQ(m.message, uint32_t(WM_LBUTTONDOWN));
    EXPECT_EQ(param_x(m.lparam), 3);
    EXPECT_EQ(param_y(m.lparam), 4);

    ASSERT_TRUE(get_message(m));
    EXPECT_EQ(m.message, uint32_t(WM_USER + 1));
    ASSERT_TRUE(get_message(m));
    EXPECT_EQ(m.window, child);
    EXPECT_EQ(m.message, uint32_t(WM_KEYDOWN));
    EXPECT_FALSE(peek_message(m, nullptr, WM_USER, WM_USER + 10, true));
}

TEST_F(MessageQueueTest, ManyInvalidatesGiveOnePaintAndOnlyWhenNothingElseWaits) {
    for (int i = 0; i < 100; ++i) invalidate(main_);
    post_message(main_, WM_USER, 0, 0);

    Message m;
    ASSERT_TRUE(peek_message(m, nullptr, 0, 0, true));
    EXPECT_EQ(m.message, uint32_t(WM_USER));
    ASSERT_TRUE(peek_message(m, nullptr, 0, 0, true));
    EXPECT_EQ(m.message, uint32_t(WM_PAINT));
    EXPECT_EQ(m.window, main_);
    dispatch_message(m);  // the default procedure validates
    EXPECT_FALSE(peek_message(m, nullptr, WM_PAINT, WM_PAINT, true));
    EXPECT_EQ(recorder().count(WM_PAINT), 1);
}

TEST_F(MessageQueueTest, PaintOfAParentDrawsItsInvalidChildrenAfterIt) {
    create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {100, 100, 30, 20}, main_, 42);
    drain();
    recorder().messages.clear();
    invalidate(main_);
    Message m;
    ASSERT_TRUE(peek_message(m, nullptr, 0, 0, true));
    ASSERT_EQ(m.message, uint32_t(WM_PAINT));
    dispatch_message(m);
    // Main's own paint came first, then the child's drawing request, and nothing is left to paint.
    ASSERT_GE(recorder().messages.size(), 2u);
    EXPECT_EQ(recorder().messages.front().message, uint32_t(WM_PAINT));
    EXPECT_EQ(recorder().count(WM_DRAWITEM), 1);
    EXPECT_FALSE(peek_message(m, nullptr, WM_PAINT, WM_PAINT, false));
    EXPECT_EQ(screen_surface().pixel(110, 110), rgb(0, 0, 200));
}

TEST_F(MessageQueueTest, TimerTicksPeriodicallyWhenTheQueueIsEmpty) {
    ASSERT_TRUE(set_timer(main_, 7, 20));
    Message m;
    post_message(main_, WM_USER, 0, 0);
    sleep_ms(30);
    ASSERT_TRUE(peek_message(m, nullptr, 0, 0, true));
    EXPECT_EQ(m.message, uint32_t(WM_USER));  // a due timer waits behind posted messages

    for (int ticks = 0; ticks < 2;) {
        ASSERT_TRUE(get_message(m));
        if (m.message == WM_TIMER) {
            EXPECT_EQ(m.window, main_);
            EXPECT_EQ(m.wparam, 7u);
            ++ticks;
        }
    }
    kill_timer(main_, 7);
    sleep_ms(30);
    EXPECT_FALSE(peek_message(m, nullptr, WM_TIMER, WM_TIMER, true));
}

// A timer with a tolerance does not end the wait when it falls due; its message comes when the thread
// wakes for something else, here another timer.
TEST_F(MessageQueueTest, ATimerWithAToleranceWaitsForTheThreadToWakeForSomethingElse) {
    const uint32_t start = tick_count();
    ASSERT_TRUE(set_timer(main_, 1, 20, 10'000));
    ASSERT_TRUE(set_timer(main_, 2, 150));
    Message m;
    ASSERT_TRUE(get_message(m));
    EXPECT_GE(tick_count() - start, 140u) << "the tolerant timer woke the thread";
    EXPECT_EQ(m.message, uint32_t(WM_TIMER));
    EXPECT_EQ(m.wparam, 1u) << "the tolerant timer was due and waited";
    ASSERT_TRUE(get_message(m));
    EXPECT_EQ(m.wparam, 2u);
    kill_timer(main_, 1);
    kill_timer(main_, 2);
}

TEST_F(MessageQueueTest, QuitEndsGetMessageWithItsCode) {
    post_message(main_, WM_USER, 0, 0);
    post_quit_message(7);
    Message m;
    ASSERT_TRUE(get_message(m));
    EXPECT_EQ(m.message, uint32_t(WM_USER));
    EXPECT_FALSE(get_message(m));
    EXPECT_EQ(m.wparam, 7u);
}

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOnceAndDestroyedWindowsLoseTheirMessages) {
    recorder().hook = [](Window*, uint32_t message, uintptr_t, intptr_t, bool& handled) -> intptr_t {
        handled = message == WM_USER + 3;
        return 99;
    };
    EXPECT_EQ(send_message(main_, WM_USER + 3, 0, 0), 99);
    Window* child = create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {0, 0, 5, 5}, main_, 1);
    post_message(child, WM_USER, 0, 0);
    destroy_window(child);
    EXPECT_FALSE(is_window(child));
    Message m;
    EXPECT_FALSE(peek_message(m, nullptr, WM_USER, WM_USER, true));
}

TEST_F(MessageQueueTest, ServesPostedThenInputThenPaintThenTimer) {
    ASSERT_TRUE(set_timer(main_, 3, 1));
    sleep_ms(5);
    invalidate(main_);
    inject_key(VK_NEXT, true);
    pump();
    post_message(main_, WM_COMMAND, 1007, 0);  // posted after the key arrived, served before it

    Message m;
    std::vector<uint32_t> order;
    for (int i = 0; i < 4 && get_message(m); ++i) {
        order.push_back(m.message);
        dispatch_message(m);  // the paint validates the window
    }
    kill_timer(main_, 3);
    EXPECT_EQ(order, (std::vector<uint32_t>{WM_COMMAND, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

// Key events as the devices deliver them: 'd' down, 'r' an auto-repeated down, 'u' up, 'o' a
// down of another key, 'm' a pointer move. And what the queue holds for them: the key and its
// repeat count ('D3' a key-down counting 3, 'U' an up, 'O1' the other key, 'M' the move).
struct RepeatCase {
    const char* name;
    const char* events;
    const char* queued;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatTest : public WindowTest, public ::testing::WithParamInterface<RepeatCase> {
  protected:
    // The keys go up again: the system keeps a key that is down for the next test, whose press of it
    // would then count as a repeat.
    void TearDown() override {
        inject_key(VK_NEXT, false);
        inject_key(VK_PRIOR, false);
        pump();
        drain();
        WindowTest::TearDown();
    }
};

TEST_P(RepeatTest, AutoRepeatedKeyDownsWaitingMergeIntoOne) {
    for (const char* e = GetParam().events; *e != 0; ++e) {
        switch (*e) {
            case 'd':
                inject_key(VK_NEXT, true);
                break;
            case 'r':
                inject_key_repeat(VK_NEXT);
                break;
            case 'u':
                inject_key(VK_NEXT, false);
                break;
            case 'o':
                inject_key(VK_PRIOR, true);
                break;
            case 'm':
                inject_mouse_move(300 + int(e - GetParam().events), 300);
                break;
        }
    }
    pump();
    std::string queued;
    Message m;
    while (peek_message(m, main_, 0, 0, true)) {
        if (m.message == WM_KEYDOWN) {
            queued += m.wparam == VK_NEXT ? 'D' : 'O';
            queued += std::to_string(m.lparam & 0xFFFF);
        }
        if (m.message == WM_KEYUP) queued += "U";
        if (m.message == WM_MOUSEMOVE) queued += "M";
    }
    EXPECT_EQ(queued, GetParam().queued);
}

INSTANTIATE_TEST_SUITE_P(Keys, RepeatTest,
                         ::testing::Values(RepeatCase{"HeldKeyLeavesOneKeyDown", "drrrrr", "D6"},
                                           RepeatCase{"ReleaseEndsTheMerging", "drrudr", "D3UD2"},
                                           RepeatCase{"PressesAreNotRepeats", "dd", "D1D1"},
                                           RepeatCase{"AnotherKeyBetweenKeepsThemApart", "drorr", "D2O1D2"},
                                           RepeatCase{"InputBetweenKeepsThemApart", "drmr", "D2MD1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageQueueTest, PumpingLeavesTheSystemErrorAsItWas) {
    errno = 0;
    inject_mouse_move(5, 5);
    pump_events();
    Message m;
    for (int i = 0; i < 5; ++i) peek_message(m, nullptr, 0, 0, true);
    EXPECT_EQ(errno, 0);
}

TEST(ClockTest, TestsDriveTheClockAndNoneRestoresTheRealOne) {
    set_clock_source([]() -> uint32_t { return 0xFFFFFFF0u; });
    EXPECT_EQ(tick_count(), 0xFFFFFFF0u);
    set_clock_source(nullptr);
    uint32_t before = tick_count();
    sleep_ms(15);
    EXPECT_GE(tick_count() - before, 15u);
}

}  // namespace
}  // namespace testing_platform
