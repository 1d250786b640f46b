// The command buttons and the intro's OK button, and the owner drawing of every control of the
// main window.
#include "screen/Buttons.h"

#include "platform/Messages.h"
#include "screen/Palette.h"

std::array<std::unique_ptr<platform::Surface>, 7> ButtonUpBitmaps;
std::array<std::unique_ptr<platform::Surface>, 7> ButtonDownBitmaps;

namespace {

constexpr int kIntroOkId = 1008;
constexpr int kFirstCommandId = 1001;
constexpr int kFirstTabId = kFirstPaletteId;

struct ButtonImages {
    const char* normal;
    const char* pushed;
};

// The images of the command buttons 1001-1007, in id order.
constexpr std::array<ButtonImages, 7> CommandButtonImages{{
    {"QuitBtn", "QuitBtnDn"},
    {"PrintBtn", "PrintBtnDn"},
    {"ClearBtn", "ClearBtnDn"},
    {"SolveBtn", "SolveBtnDn"},
    {"InfoBtn", "InfoBtnDn"},
    {"UpBtn", "UpBtnDn"},
    {"DownBtn", "DownBtnDn"},
}};

}  // namespace

void CreateControl(platform::Window* main_window, ButtonSlot& slot) {
    slot.hwnd = platform::create_window("button", "", platform::WS_CHILD | platform::WS_VISIBLE | platform::BS_OWNERDRAW,
                                        slot.rect(), main_window, slot.id);
}

int CreateIntroOkButton(platform::Window* main_window) {
    CreateControl(main_window, CommandButtons[0]);
    return 0;
}

void DestroyIntroOkButton() {
    ButtonSlot& ok = CommandButtons[0];
    if (!ok.hwnd) return;
    platform::destroy_window(ok.hwnd);
    ok.hwnd = nullptr;
}

int CreateMainControls(platform::Window* main_window) {
    for (size_t row = 1; row < CommandButtons.size(); ++row) CreateControl(main_window, CommandButtons[row]);
    for (size_t i = 0; i < CommandButtonImages.size(); ++i) {
        ButtonUpBitmaps[i] = platform::load_bitmap(CommandButtonImages[i].normal);
        ButtonDownBitmaps[i] = platform::load_bitmap(CommandButtonImages[i].pushed);
    }
    CreatePaletteTabs(main_window);
    CreatePaletteSwatches(main_window);
    platform::invalidate(main_window);
    return 0;
}

void DeleteControlImages() {
    for (auto& image : ButtonUpBitmaps) image.reset();
    for (auto& image : ButtonDownBitmaps) image.reset();
    for (auto& image : SwatchBitmaps) image.reset();
    for (auto& image : TabBitmaps) image.reset();
}

intptr_t OnDrawItem(const platform::DrawItem* record) {
    const platform::DrawItem& item = *record;
    const int id = item.ctl_id;
    if (id == kIntroOkId) return DrawButtonBitmap(item, "OKButtonDown", "OKButtonUp");

    const bool pushed = item.item_state & platform::ODS_SELECTED;
    const bool focused = item.item_state & platform::ODS_FOCUS;
    const platform::Surface* image = nullptr;
    platform::Point offset;
    if (id >= kFirstCommandId && id < kFirstCommandId + 7) {
        const size_t index = id - kFirstCommandId;
        image = (pushed ? ButtonDownBitmaps[index] : ButtonUpBitmaps[index]).get();
    } else if (id >= kFirstTabId && id < kFirstSwatchId) {
        // A tab shows its lower, highlighted half while it is the selection or has the focus.
        image = TabBitmaps[id - kFirstTabId].get();
        if (id == SelectedTab || focused) offset.y = item.rect.h;
    } else if (id >= kFirstSwatchId && id <= kLastPaletteId) {
        // A swatch shows the color of its position in the selected group; its right half is the highlight.
        image = SwatchBitmaps[GroupBase + id - kFirstSwatchId].get();
        if (id == SelectedSwatch || focused) offset.x = item.rect.w;
    }
    if (image && item.canvas) {
        platform::blit(*item.canvas, item.rect.x, item.rect.y, item.rect.w, item.rect.h, *image, offset.x, offset.y);
    }
    return 1;
}

int DrawButtonBitmap(const platform::DrawItem& item, std::string_view pushed_image, std::string_view normal_image) {
    const bool pushed = item.item_state & platform::ODS_SELECTED;
    const std::unique_ptr<platform::Surface> image = platform::load_bitmap(pushed ? pushed_image : normal_image);
    if (image && item.canvas) platform::blit(*item.canvas, 0, 0, image->width(), image->height(), *image, 0, 0);
    return 0;
}
