// The procedures of the four dialogs and the drawing they share: a background picture, picture
// buttons, black text on the picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Drawing.h"
#include "platform/Window.h"

// What the dialogs answer to WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: the hollow brush, which
// paints nothing behind the text, so that the background picture alone shows.
inline constexpr intptr_t HOLLOW_BRUSH = 1;

intptr_t AboutDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t SolveAskDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t SolutionDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t EndingDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Copies the named bitmap whole to (x, y). Returns 1.
int DrawBitmapAt(platform::Canvas& canvas, std::string_view bitmap_name, int x, int y);
// The solution picture of the current page is loaded once per opening of the Solution dialog:
// a file that fails to load is reported once, not at every repaint of the dialog.
// Returns the page model's result: 1 loaded, 0 not.
[[nodiscard]] int LoadSolutionPicture();
// Draws the solution picture loaded last at (x, y), at its own size. Returns 1.
int DrawSolutionPicture(platform::Canvas& canvas, int x, int y);
// Transparent text in black on the dialog's picture. Returns HOLLOW_BRUSH.
intptr_t SetDialogColors(platform::Canvas& canvas);
