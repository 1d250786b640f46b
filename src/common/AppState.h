// Program-wide state of the main window: the screen states, the input lock and the private
// messages. The command ids are those of the button table (screen/ScreenLayout.h).
#pragma once

#include <cstdint>

#include "platform/Messages.h"

namespace platform {
class Window;
}

enum : int32_t {
    SCREEN_PAGE = 0,             // border, page, title, command buttons and palette
    SCREEN_LOAD_FIRST_PAGE = 1,  // OK given: the next paint leaves the intro and loads the first page
    SCREEN_INTRO = 2,            // the intro screen with its OK button
    SCREEN_FIRST_PAINT = 3,      // not painted yet
};

extern int32_t ScreenState;
extern int32_t InputLocked;  // 1 while the Ending dialog is up: input to the main window is dropped
// 1 while a fill or a clear works on the page. The work serves waiting messages as it goes: a
// click, key or command among them (a page turn, another fill) would change the page under it,
// so the window procedure drops them, as it drops the input that queued up once the work ends.
extern int32_t PageWorkRunning;
extern platform::Window* MainWindow;

enum : uint32_t {
    WM_CREATECONTROLS = 2024,
    WM_CREATEINTROBUTTON = 2026,
    WM_CLOSEBOOK = 2028,  // no page of the book loads: the window is destroyed without the Ending screen
};

// When no page of the book loads: tells the user (text 9, caption text 5) and ends the program.
void EndWithAllPagesMissing(platform::Window* window);

// The end of every long operation (fill, clear, print): the window enabled again, the keyboard
// (256-264) and mouse (512-521) messages that queued up meanwhile dropped.
void DropQueuedInput(platform::Window* window);
