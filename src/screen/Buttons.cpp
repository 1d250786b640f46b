// The command buttons and the intro's OK button, and the owner drawing of every control of the
// main window.
#include "screen/Buttons.h"

#include "platform/Messages.h"
#include "screen/Palette.h"
#include "screen/PaletteSwatch.h"

// Both arrays share the row index of CommandButtons, so a row found there selects its two images
// directly. A null entry means that nothing is drawn for that button state.
std::array<std::unique_ptr<platform::PackedSurface>, CommandButtons.size()> ButtonUpBitmaps;
std::array<std::unique_ptr<platform::PackedSurface>, CommandButtons.size()> ButtonDownBitmaps;

namespace {

// Tab ids run from here up to kFirstSwatchId - 1, and swatch ids from kFirstSwatchId to
// kLastPaletteId; OnDrawItem tells the two apart by these ranges alone.
constexpr int kFirstTabId = kFirstPaletteId;

}  // namespace

// The new handle overwrites the one in the slot, so a row whose window still exists must be
// destroyed first or its handle is lost.
void CreateControl(platform::Window* main_window, ButtonSlot& slot) {
    slot.hwnd = platform::create_window("button", "",
                                        platform::WS_CHILD | platform::WS_VISIBLE | platform::BS_OWNERDRAW,
                                        slot.rect(), main_window, slot.id);
}

int CreateIntroOkButton(platform::Window* main_window) {
    CreateControl(main_window, CommandButtons[kIntroOkRow]);
    return 0;
}

void DestroyIntroOkButton() {
    ButtonSlot& ok = CommandButtons[kIntroOkRow];
    // ComposeFullFrame calls this for every frame, so the handle is tested here and cleared after
    // the destruction; later calls then return at once.
    if (!ok.hwnd) return;
    platform::destroy_window(ok.hwnd);
    ok.hwnd = nullptr;
}

int CreateMainControls(platform::Window* main_window) {
    // Starting after the intro row leaves that row's image entries null, which is why OnDrawItem
    // handles the intro button separately.
    for (size_t row = kIntroOkRow + 1; row < CommandButtons.size(); ++row) {
        CreateControl(main_window, CommandButtons[row]);
        ButtonUpBitmaps[row] = platform::load_packed_bitmap(CommandButtons[row].normal_image);
        ButtonDownBitmaps[row] = platform::load_packed_bitmap(CommandButtons[row].pushed_image);
    }
    CreatePaletteTabs(main_window);
    CreatePaletteSwatches(main_window);
    platform::invalidate(main_window);
    return 0;
}

// A command button or tab drawn after this finds a null image and leaves its canvas untouched.
void DeleteControlImages() {
    for (auto& image : ButtonUpBitmaps) image.reset();
    for (auto& image : ButtonDownBitmaps) image.reset();
    DeleteSwatchArt();
    for (auto& image : TabBitmaps) image.reset();
}

intptr_t OnDrawItem(const platform::DrawItem* record) {
    const platform::DrawItem& item = *record;
    const int id = item.ctl_id;
    // This test has to come before the table lookup, which would pick the empty image entries of
    // this row.
    if (id == ID_INTRO_OK) {
        const CommandButtonSlot& ok = CommandButtons[kIntroOkRow];
        return DrawButtonBitmap(item, ok.pushed_image, ok.normal_image);
    }

    const bool pushed = item.item_state & platform::ODS_SELECTED;
    const bool focused = item.item_state & platform::ODS_FOCUS;
    const platform::PackedSurface* image = nullptr;
    platform::Point offset;
    if (const CommandButtonSlot* button = FindCommandButton(id)) {
        // The subtraction gives a row only because the pointer refers to an element of
        // CommandButtons itself, not to a copy.
        const size_t row = button - CommandButtons.data();
        image = (pushed ? ButtonDownBitmaps[row] : ButtonUpBitmaps[row]).get();
    } else if (id >= kFirstTabId && id < kFirstSwatchId) {
        // A tab shows its lower, highlighted half while it is the selection or has the focus.
        image = TabBitmaps[id - kFirstTabId].get();
        if (id == SelectedTab || focused) offset.y = item.rect.h;
    } else if (id >= kFirstSwatchId && id <= kLastPaletteId) {
        // A swatch shows the color of its position in the selected group; its right half is the highlight.
        const bool lit = id == SelectedSwatch || focused;
        // Colors count from 1 within a group: the first swatch shows GroupBase + 1, the third
        // GroupBase + 3.
        if (item.canvas) DrawSwatch(*item.canvas, item.rect, GroupBase + id - kFirstSwatchId + 1, lit);
        return 1;
    }
    // An id outside all the ranges also arrives here with a null image, and is still answered with
    // 1.
    if (image && item.canvas) {
        platform::blit(*item.canvas, item.rect.x, item.rect.y, item.rect.w, item.rect.h, *image, offset.x,
                       offset.y);
    }
    return 1;
}

int DrawButtonBitmap(const platform::DrawItem& item, std::string_view pushed_image,
                     std::string_view normal_image) {
    const bool pushed = item.item_state & platform::ODS_SELECTED;
    // Only the image for the current state is loaded, and it is freed on return.
    const std::unique_ptr<platform::Surface> image =
        platform::load_bitmap(pushed ? pushed_image : normal_image);
    if (image && item.canvas)
        platform::blit(*item.canvas, 0, 0, image->width(), image->height(), *image, 0, 0);
    return 0;
}
