// Composing a full frame of the page screen, in its fixed order.
#include "screen/FullFrame.h"

#include "common/AppState.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "screen/Border.h"
#include "screen/Buttons.h"
#include "screen/OffscreenBuffer.h"
#include "screen/ScreenBitmaps.h"
#include "screen/ScreenLayout.h"

void ComposeFullFrame(platform::Window* window, platform::Canvas& paint_canvas) {
    DestroyIntroOkButton();
    platform::enable_window(window, false);
    OffscreenBuffer buffer(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The border must come first: it also fills the page area with black, which would wipe out a
    // page drawn earlier.
    DrawBorder(buffer.GetMemDC());
    GetLoadPages().DrawPage(buffer.GetMemDC());
    DrawTitleTile(buffer.GetMemDC(), GetPageCounter().GetBookPageNumber());
    buffer.BlitTo(paint_canvas, 0, 0);

    platform::enable_window(window, true);
    // Dropping the input last, just before the focus is set, also discards what was queued while
    // the buffer was being copied.
    DropQueuedInput(window);
    platform::set_focus(window);
}
