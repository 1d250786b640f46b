// The palette: its controls, their images and the selection of group and color.
#include "screen/Palette.h"

#include "platform/Messages.h"
#include "screen/Buttons.h"
#include "screen/PaletteSwatch.h"
#include "screen/ScreenLayout.h"
#include "sound/SoundEffects.h"

std::array<std::unique_ptr<platform::PackedSurface>, 8> TabBitmaps;

// At start the second group is selected with its first swatch: color 29.
int SelectedTab = 2001;
int GroupBase = 28;
int SelectedSwatch = 2008;
int CurrentColor = 29;

namespace {

constexpr int kFirstTabId = kFirstPaletteId;
constexpr int kSwatchesPerGroup = 28;
constexpr int kFirstTabResource = 91;
constexpr int kPaletteClickSound = 38;

// Setting the pushed state on and off makes the platform draw the control at once, and leaves it
// not pushed, drawn after the new selection.
void RedrawNow(platform::Window* control) {
    if (!control) return;
    platform::send_message(control, platform::BM_SETSTATE, 1, 0);
    platform::send_message(control, platform::BM_SETSTATE, 0, 0);
}

ButtonSlot& TabSlot(int id) { return PaletteTabs[id - kFirstTabId]; }
ButtonSlot& SwatchSlot(int id) { return PaletteSwatches[id - kFirstSwatchId]; }

void ChooseGroup(int tab) {
    const int previous = SelectedTab;
    PlaySoundOnce(kPaletteClickSound);
    SelectedTab = tab;
    GroupBase = (tab - kFirstTabId) * kSwatchesPerGroup;
    CurrentColor = GroupBase + SelectedSwatch - (kFirstSwatchId - 1);
    RedrawNow(TabSlot(previous).hwnd);
    for (const ButtonSlot& swatch : PaletteSwatches) RedrawNow(swatch.hwnd);
}

void ChooseColor(int swatch) {
    const int previous = SelectedSwatch;
    PlaySoundOnce(kPaletteClickSound);
    SelectedSwatch = swatch;
    CurrentColor = GroupBase + swatch - (kFirstSwatchId - 1);
    RedrawNow(SwatchSlot(previous).hwnd);
}

}  // namespace

void CreatePaletteTabs(platform::Window* main_window) {
    for (ButtonSlot& tab : PaletteTabs) CreateControl(main_window, tab);
    for (size_t i = 0; i < TabBitmaps.size(); ++i)
        TabBitmaps[i] = platform::load_packed_bitmap(kFirstTabResource + int(i));
}

void CreatePaletteSwatches(platform::Window* main_window) {
    for (ButtonSlot& swatch : PaletteSwatches) CreateControl(main_window, swatch);
    LoadSwatchArt();
}

int OnPaletteCommand(int id) {
    if (id >= kFirstTabId && id < kFirstSwatchId) {
        ChooseGroup(id);
    } else if (id >= kFirstSwatchId && id <= kLastPaletteId) {
        ChooseColor(id);
    }
    return 0;
}
