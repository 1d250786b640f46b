// The main window on the real window system (offscreen driver): its screen states, the cursor
// regions, the input lock, and which shortcuts post which command in which state.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/Input.h"
#include "app/MainWndProc.h"
#include "app/StartUp.h"
#include "common/AppState.h"
#include "common/Cursors.h"
#include "pages/PageCounter.h"
#include "platform/Clock.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "support/BookWindow.h"

namespace {

using platform::Message;

class MainWindowTest : public BookWindowTest {
  protected:
    // The command that the next queued WM_COMMAND carries, or 0.
    static int PostedCommand() {
        Message message;
        int id = 0;
        while (platform::peek_message(message, MainWindow, platform::WM_COMMAND, platform::WM_COMMAND, true))
            id = static_cast<int>(message.wparam & 0xFFFF);
        return id;
    }
};

TEST_F(MainWindowTest, IntroKeysPostOkAndLettersDoNothing) {
    PaintUntilSettled();
    ASSERT_EQ(ScreenState, SCREEN_INTRO);
    struct Case {
        bool is_key;
        uint32_t code;
        int posted;
    };
    const Case cases[] = {
        {true, platform::VK_RETURN, ID_INTRO_OK},
        {true, platform::VK_SPACE, ID_INTRO_OK},
        {true, platform::VK_NEXT, 0},
        {true, platform::VK_UP, 0},
        {false, 'q', 0},
        {false, 'C', 0},
    };
    for (const Case& c : cases) {
        c.is_key ? OnKeyDown(MainWindow, c.code) : OnChar(MainWindow, c.code);
        EXPECT_EQ(PostedCommand(), c.posted) << "code " << c.code;
    }
}

TEST_F(MainWindowTest, MovingThePointerOnTheIntroLeavesTheCursor) {
    PaintUntilSettled();
    ASSERT_NE(ScreenState, SCREEN_PAGE);
    platform::Cursor* before = CurrentCursor;
    OnMouseMove(platform::make_point_param(500, 300));
    EXPECT_EQ(CurrentCursor, before);
}

// Here no message loop finishes the start-up once the intro stands drawn: OK must load what the page
// screen draws, the page's title among it.
TEST_F(MainWindowTest, OkGivenBeforeTheStartUpFinishedStillShowsThePageTitle) {
    ToPageScreen();
    auto titles = platform::load_bitmap("Titles");
    ASSERT_NE(titles, nullptr);
    const platform::Surface& screen = platform::screen_surface();
    const int tile_top = TitleStrip.h * GetPageCounter().GetBookPageNumber();
    int wrong = 0;
    // The strip's edge columns may lie under the page-turn buttons.
    for (int y = 0; y < TitleStrip.h; ++y) {
        for (int x = 2; x < TitleStrip.w - 2; ++x) {
            wrong += (screen.pixel(TitleStrip.x + x, TitleStrip.y + y) & 0xFFFFFFu) !=
                     (titles->pixel(x, tile_top + y) & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MainWindowTest, PageScreenShortcutsPostTheirCommands) {
    ToPageScreen();
    struct Case {
        bool is_key;
        uint32_t code;
        int posted;
    };
    const Case cases[] = {
        {false, 'c', ID_CLEAR},
        {false, 'I', ID_INFO},
        {false, 'p', ID_PRINT},
        {false, 'S', ID_SOLVE},
        {false, 'x', 0},
        {true, platform::VK_PRIOR, ID_UP},
        {true, platform::VK_UP, ID_UP},
        {true, platform::VK_NEXT, ID_DOWN},
        {true, platform::VK_DOWN, ID_DOWN},
        {true, platform::VK_RETURN, 0},
        {true, platform::VK_SPACE, 0},
    };
    for (const Case& c : cases) {
        c.is_key ? OnKeyDown(MainWindow, c.code) : OnChar(MainWindow, c.code);
        EXPECT_EQ(PostedCommand(), c.posted) << "code " << c.code;
    }
}

TEST_F(MainWindowTest, TheCursorFollowsThePointerArea) {
    ToPageScreen();
    struct Case {
        int x, y;
        bool edit;
    };
    const Case cases[] = {{90, 138, true},   {933, 677, true},  {89, 138, false},
                          {934, 300, false}, {500, 137, false}, {500, 678, false}};
    for (const Case& c : cases) {
        OnMouseMove(platform::make_point_param(c.x, c.y));
        EXPECT_EQ(CurrentCursor, c.edit ? EditCursor : ArrowCursor) << c.x << "," << c.y;
        EXPECT_EQ(LastMousePos, (platform::Point{c.x, c.y}));
    }
}

TEST_F(MainWindowTest, WhileInputIsLockedCommandsAndCharactersAreDropped) {
    ToPageScreen();
    const int page = GetPageCounter().GetPageNumber();
    InputLocked = 1;
    EXPECT_EQ(MainWndProc(MainWindow, platform::WM_COMMAND, ID_DOWN, 0), 0);
    MainWndProc(MainWindow, platform::WM_CHAR, 'c', 0);
    EXPECT_EQ(PostedCommand(), 0);
    InputLocked = 0;
    EXPECT_EQ(GetPageCounter().GetPageNumber(), page);
    MainWndProc(MainWindow, platform::WM_COMMAND, ID_DOWN, 0);
    EXPECT_NE(GetPageCounter().GetPageNumber(), page);
}

// Six turns one way, then six the other: after each, the screen shows the title tile of the
// position turned to, every position's in both directions, wrap included.
TEST_F(MainWindowTest, EachTurnShowsTheTitleOfThePageTurnedTo) {
    ToPageScreen();
    Drain();
    const auto titles = platform::load_bitmap("Titles");
    ASSERT_TRUE(titles);
    auto shows_title = [&](int position) {
        const platform::Surface& screen = platform::screen_surface();
        const int tile_top = TitleStrip.h * PageNumbers[position];
        for (int y = 0; y < TitleStrip.h; ++y)
            for (int x = 0; x < TitleStrip.w; ++x)
                if (screen.pixel(TitleStrip.x + x, TitleStrip.y + y) != titles->pixel(x, tile_top + y))
                    return false;
        return true;
    };
    for (int command : {ID_DOWN, ID_UP}) {
        for (int turn = 0; turn < kPagePositions; ++turn) {
            EXPECT_EQ(MainWndProc(MainWindow, platform::WM_COMMAND, command, 0), 0);
            Drain();
            const int position = GetPageCounter().GetPageNumber();
            EXPECT_TRUE(shows_title(position)) << (command == ID_DOWN ? "down" : "up") << " to " << position;
        }
    }
}

TEST_F(MainWindowTest, TheTimerChangesNothingAndUnknownCommandsGoToTheDefault) {
    ToPageScreen();
    const int page = GetPageCounter().GetPageNumber();
    const int32_t state = ScreenState;
    EXPECT_EQ(MainWndProc(MainWindow, platform::WM_TIMER, 1, 0), 0);
    EXPECT_EQ(MainWndProc(MainWindow, platform::WM_COMMAND, 1234, 0),
              platform::default_window_proc(MainWindow, platform::WM_COMMAND, 1234, 0));
    EXPECT_EQ(ScreenState, state);
    EXPECT_EQ(GetPageCounter().GetPageNumber(), page);
}

// The keyboard holds Page Down for 1.5 s, repeating 30 times a second, on a thread of its own as
// a device would, while the message loop turns the pages. Each key-down flashes the button for
// 125 ms, during which repeats pile up; they wait behind the command the flash posts and merge into
// one key-down, so that turns follow the key while it is held and stop with it.
TEST_F(MainWindowTest, AHeldPageDownTurnsAfterEachFlashAndAtMostOnceAfterItsRelease) {
    using namespace std::chrono_literals;
    ToPageScreen();
    Drain();
    std::atomic<bool> released{false};
    std::thread keyboard([&] {
        platform::inject_key(platform::VK_NEXT, true);
        for (int i = 0; i < 45; ++i) {
            std::this_thread::sleep_for(33ms);
            platform::inject_key_repeat(platform::VK_NEXT);
        }
        platform::inject_key(platform::VK_NEXT, false);
        released = true;
    });
    // 'K' the key-down reaching the window, 'C' the Down command; in order, before and after release.
    std::string held;
    std::string afterRelease;
    auto lastSeen = std::chrono::steady_clock::now();
    Message message;
    while (!released || std::chrono::steady_clock::now() - lastSeen < 600ms) {
        if (!platform::peek_message(message, nullptr, 0, 0, true)) {
            platform::sleep_ms(1);
            continue;
        }
        const bool key = message.message == platform::WM_KEYDOWN && message.wparam == platform::VK_NEXT;
        const bool turn = message.message == platform::WM_COMMAND && (message.wparam & 0xFFFF) == ID_DOWN;
        if (key || turn) {
            (released ? afterRelease : held) += key ? 'K' : 'C';
            lastSeen = std::chrono::steady_clock::now();
        }
        platform::translate_message(message);
        platform::dispatch_message(message);
    }
    keyboard.join();

    const std::string all = held + afterRelease;
    ASSERT_GE(held.size(), 6u) << all;  // three turns at least while held
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], i % 2 == 0 ? 'K' : 'C') << all;
    EXPECT_LE(std::count(afterRelease.begin(), afterRelease.end(), 'K'), 1) << held << " | " << afterRelease;
}

}  // namespace
