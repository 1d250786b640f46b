// The color palette: 8 group tabs and 28 swatches, the selection they make and its color index.
#pragma once

#include <array>
#include <memory>

#include "platform/PackedSurface.h"
#include "platform/Window.h"

// The palette's control ids: tabs 2000-2007, swatches 2008-2035.
inline constexpr int kFirstPaletteId = 2000;
inline constexpr int kFirstSwatchId = 2008;
inline constexpr int kLastPaletteId = 2035;

// Tab images (resources 91-98), index id - 2000: rows 0-64 normal, rows 65-129 highlighted.
extern std::array<std::unique_ptr<platform::PackedSurface>, 8> TabBitmaps;

extern int SelectedTab;     // 2000-2007
extern int GroupBase;       // (SelectedTab - 2000) x 28
extern int SelectedSwatch;  // 2008-2035
extern int CurrentColor;    // 1-224: GroupBase + SelectedSwatch - 2007, the color of the next fill

void CreatePaletteTabs(platform::Window* main_window);
void CreatePaletteSwatches(platform::Window* main_window);

// Commands 2000-2035: a tab chooses the group, a swatch the color within it. Returns 0.
int OnPaletteCommand(int id);
