// Building the dialogs from their tables, showing them and centring them.
#include "screen/Dialogs.h"

#include "common/Log.h"
#include "common/Strings.h"
#include "platform/MessageBox.h"
#include "screen/Fonts.h"
#include "screen/ScreenLayout.h"

namespace {

constexpr int kPixelsPerUnit = 2;
constexpr int kDialogFontEntry = 1;  // 10 points

// For example, the About button at (57, 148), 64 by 25 units, becomes (114, 296), 128 by 50
// pixels.
platform::Rect ToPixels(int x, int y, int cx, int cy) {
    return {x * kPixelsPerUnit, y * kPixelsPerUnit, cx * kPixelsPerUnit, cy * kPixelsPerUnit};
}

}  // namespace

std::optional<DialogTemplateBlock> BuildDialogTemplate(int index) {
    // DialogHeaders and DialogItemTables both have four entries, so this one check covers both
    // lookups.
    if (index < 0 || index >= int(DialogHeaders.size())) return std::nullopt;
    const DialogHeader& header = DialogHeaders[index];
    DialogTemplateBlock block{ToPixels(header.x, header.y, header.cx, header.cy), {}};
    for (const DialogItem& item : DialogItemTables[index]) {
        block.controls.push_back({item.id, ToPixels(item.x, item.y, item.cx, item.cy)});
    }
    return block;
}

intptr_t RunDialog(platform::Window* owner, int index, platform::DialogProc proc, intptr_t param) {
    const std::optional<DialogTemplateBlock> block = BuildDialogTemplate(index);
    // Only an index outside 0 to 3 leads here. The 0 returned differs from the results 1, 2 and 6
    // that the dialog procedures end with.
    if (!block) {
        platform::message_box(owner, "Insufficient memory.", GetResString(IDS_COLORING_BOOK, 1),
                              platform::MB_OK);
        return 0;
    }
    const intptr_t result = platform::run_dialog(owner, block->view(), proc, param);
    LogLastError();
    return result;
}

// The window keeps its size and only its position changes: a 360 x 360 dialog on the 1024 x 768
// screen goes to (332, 204) with offset 0.
void CenterDialog(platform::Window* dialog, int index, int offset) {
    const platform::Rect rect = platform::get_window_rect(dialog);
    platform::move_window(
        dialog, {(SCREEN_WIDTH - rect.w) / 2, offset + (SCREEN_HEIGHT - rect.h) / 2, rect.w, rect.h}, false);
    LogLastError();
    // An index of -1 asks for centring alone, so the controls keep their font.
    if (index < 0 || index >= int(DialogItemTables.size())) return;
    // The font is created at its first request and may be null, in which case the message carries
    // 0.
    platform::Font* font = BoldFonts.GetFont(kDialogFontEntry);
    for (const DialogItem& item : DialogItemTables[index]) {
        platform::Window* control = platform::get_child(dialog, item.id);
        if (control)
            platform::send_message(control, platform::WM_SETFONT, reinterpret_cast<uintptr_t>(font), 0);
    }
}
