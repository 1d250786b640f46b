// The main window on the real window system (offscreen driver): its screen states, the cursor
// regions, the input lock, and which shortcuts post which command in which state.
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/Cursors.h"
#include "app/Input.h"
#include "app/MainWndProc.h"
#include "app/StartUp.h"
#include "pages/PageCounter.h"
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
        {true, platform::VK_RETURN, ID_INTRO_OK}, {true, platform::VK_SPACE, ID_INTRO_OK},
        {true, platform::VK_NEXT, 0},             {true, platform::VK_UP, 0},
        {false, 'q', 0},                          {false, 'C', 0},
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

TEST_F(MainWindowTest, PageScreenShortcutsPostTheirCommands) {
    ToPageScreen();
    struct Case {
        bool is_key;
        uint32_t code;
        int posted;
    };
    const Case cases[] = {
        {false, 'c', ID_CLEAR},  {false, 'I', ID_INFO}, {false, 'p', ID_PRINT},
        {false, 'S', ID_SOLVE},  {false, 'x', 0},       {true, platform::VK_PRIOR, ID_UP},
        {true, platform::VK_UP, ID_UP}, {true, platform::VK_NEXT, ID_DOWN}, {true, platform::VK_DOWN, ID_DOWN},
        {true, platform::VK_RETURN, 0}, {true, platform::VK_SPACE, 0},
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

}  // namespace
