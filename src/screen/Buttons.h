// The picture buttons of the main window: creating them, their kept images, and drawing every
// owner-drawn control of the main window when the platform asks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Drawing.h"
#include "platform/PackedSurface.h"
#include "platform/Window.h"
#include "screen/ScreenLayout.h"

// Normal and pushed images of the command buttons, by row of CommandButtons. The intro's OK button
// (row 0) has none kept: it loads its images each time it is drawn.
extern std::array<std::unique_ptr<platform::PackedSurface>, CommandButtons.size()> ButtonUpBitmaps;
extern std::array<std::unique_ptr<platform::PackedSurface>, CommandButtons.size()> ButtonDownBitmaps;

// Creates the owner-drawn button of a table row on the main window and keeps its handle in the row.
void CreateControl(platform::Window* main_window, ButtonSlot& slot);

// The intro's OK button (row kIntroOkRow of CommandButtons). Returns 0.
int CreateIntroOkButton(platform::Window* main_window);
// Destroys the intro's OK button if it exists; does nothing once it is gone.
void DestroyIntroOkButton();
// The command buttons, their images, the palette, then a full frame asked for. Returns 0.
int CreateMainControls(platform::Window* main_window);
// Deletes every kept control image: command buttons, swatches, tabs.
void DeleteControlImages();

// WM_DRAWITEM of the main window. Returns 1, or 0 for the intro's OK button.
intptr_t OnDrawItem(const platform::DrawItem* item);
// Draws a button from images loaded for this drawing only (the intro's OK button, dialog
// buttons): the pushed image while pushed, else the normal one. Returns 0.
int DrawButtonBitmap(const platform::DrawItem& item, std::string_view pushed_image,
                     std::string_view normal_image);
