#include "app/Input.h"

#include "common/AppState.h"
#include "common/Cursors.h"
#include "pages/LoadPages.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "screen/Palette.h"
#include "screen/ScreenLayout.h"

namespace {

// The pointer area: the page image on the screen. A window point (x, y) in it is the page point
// (x - 90, y - 138).
constexpr platform::Rect kPointerArea{90, 138, 844, 540};

constexpr uint32_t kFlashMs = 125;

struct Shortcut {
    uint32_t code;
    bool on_page_screen;  // accepted on the page screen, else on every other screen
    int command;          // the command of a row of CommandButtons
};

// Letters arrive as characters, in either case.
constexpr Shortcut kCharShortcuts[] = {
    {'C', true, ID_CLEAR}, {'I', true, ID_INFO},  {'P', true, ID_PRINT},
    {'Q', true, ID_QUIT},  {'S', true, ID_SOLVE},
};

constexpr Shortcut kKeyShortcuts[] = {
    {platform::VK_RETURN, false, ID_INTRO_OK}, {platform::VK_SPACE, false, ID_INTRO_OK},
    {platform::VK_PRIOR, true, ID_UP},         {platform::VK_UP, true, ID_UP},
    {platform::VK_NEXT, true, ID_DOWN},        {platform::VK_DOWN, true, ID_DOWN},
};

bool AcceptedNow(const Shortcut& shortcut) { return shortcut.on_page_screen == (ScreenState == SCREEN_PAGE); }

// Shows the button pushed for a moment, then posts its command as if it had been clicked.
void FlashButtonAndPost(platform::Window* window, int command, bool long_pause) {
    platform::Window* button = FindCommandButton(command)->hwnd;
    if (button != nullptr) platform::send_message(button, platform::BM_SETSTATE, 1, 0);
    platform::sleep_ms(kFlashMs);
    if (button != nullptr) platform::send_message(button, platform::BM_SETSTATE, 0, 0);
    if (long_pause) platform::sleep_ms(kFlashMs);
    platform::post_message(window, platform::WM_COMMAND, static_cast<uintptr_t>(command), 0);
}

// After a fill or a clear: the cursor chosen again for where the pointer now is, the focus back.
void EndLongOperation(platform::Window* window) {
    platform::enable_window(window, true);
    DropQueuedInput(window);
}

void RefreshCursorAndFocus(platform::Window* window) {
    LastMousePos = platform::get_cursor_pos();
    platform::post_message(window, platform::WM_MOUSEMOVE, 0,
                           platform::make_point_param(LastMousePos.x, LastMousePos.y));
    platform::set_focus(window);
}

}  // namespace

int OnCreate(platform::Window*) {
    GetLoadPages().BuildPalette();
    LoadCursors();
    return 0;
}

int OnMouseMove(intptr_t lparam) {
    if (ScreenState != SCREEN_PAGE) return 0;
    LastMousePos = {platform::param_x(lparam), platform::param_y(lparam)};
    ShowCursor(kPointerArea.contains(LastMousePos) ? EditCursor : ArrowCursor);
    return 0;
}

int OnLButtonDown(platform::Window* window, intptr_t lparam) {
    int px = platform::param_x(lparam) - kPointerArea.x;
    int py = platform::param_y(lparam) - kPointerArea.y;
    int color = CurrentColor;
    LoadPages& pages = GetLoadPages();
    if (!pages.IsPointOnDIBFillLocation(px, py, color)) return 0;

    ShowCursor(WaitCursor);
    platform::enable_window(window, false);
    PageWorkRunning = 1;
    pages.FillArea(window, px, py, color);
    PageWorkRunning = 0;
    EndLongOperation(window);
    pages.MarkPageColored();
    RefreshCursorAndFocus(window);
    return 0;
}

int OnClear(platform::Window* window) {
    LoadPages& pages = GetLoadPages();
    // Clear pressed again on a page it has just wiped brings the picture back; on a page that
    // holds nothing to bring back it does nothing.
    const bool bringBack = pages.IsPageClear() != 0;
    if (bringBack && !pages.HasWipedPicture()) return 0;

    ShowCursor(WaitCursor);
    platform::enable_window(window, false);
    PageWorkRunning = 1;
    bringBack ? pages.BringBackWipedPicture(window) : pages.ClearPage(window);
    PageWorkRunning = 0;
    EndLongOperation(window);
    bringBack ? pages.MarkPageColored() : pages.MarkPageClear();
    RefreshCursorAndFocus(window);
    return 0;
}

int OnChar(platform::Window* window, uint32_t character) {
    uint32_t upper = (character >= 'a' && character <= 'z') ? character - 'a' + 'A' : character;
    for (const Shortcut& shortcut : kCharShortcuts) {
        if (shortcut.code == upper && AcceptedNow(shortcut)) {
            FlashButtonAndPost(window, shortcut.command, upper == 'Q');
            break;
        }
    }
    platform::set_focus(window);
    return 0;
}

int OnKeyDown(platform::Window* window, uint32_t key) {
    for (const Shortcut& shortcut : kKeyShortcuts) {
        if (shortcut.code == key && AcceptedNow(shortcut)) {
            FlashButtonAndPost(window, shortcut.command, false);
            break;
        }
    }
    return 0;
}
