/*
 * Holds the main window's shared state, from the first paint onward, and two helpers that work on
 * its message queue: one posts a close request, the other empties out stale input.
 */
#include "common/AppState.h"

#include "common/Strings.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

int32_t ScreenState = SCREEN_FIRST_PAINT;
int32_t InputLocked = 0;
int32_t PageWorkRunning = 0;
platform::Window* MainWindow = nullptr;

void EndWithAllPagesMissing(platform::Window* window) {
    // Caption and text use different buffers: loaded into the same one, the second would overwrite
    // the first before the box shows them.
    const char* caption = GetResString(IDS_COLORING_BOOK, 1);
    const char* text = GetResString(IDS_ALL_PAGES_MISSING, 0);
    platform::message_box(window, text, caption, platform::MB_ICONWARNING | platform::MB_OK);
    // The window is destroyed from the queue, not here: the caller is still inside its procedure.
    platform::post_message(window, WM_CLOSEBOOK, 0, 0);
}

void DropQueuedInput(platform::Window* window) {
    platform::Message message;
    while (platform::peek_message(message, window, platform::WM_KEYFIRST, platform::WM_KEYLAST, true)) {
    }
    while (platform::peek_message(message, window, platform::WM_MOUSEFIRST, platform::WM_MOUSELAST, true)) {
    }
}
