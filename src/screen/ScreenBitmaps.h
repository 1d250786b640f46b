// The three screen bitmaps, loaded once at start-up and kept, packed, until the program ends.
#pragma once

#include <memory>

#include "platform/PackedSurface.h"

namespace platform {
class Window;
}

extern std::unique_ptr<platform::PackedSurface> TopBottomBorder;  // 1024 x 180: top strip, bottom strip
extern std::unique_ptr<platform::PackedSurface> LeftRightBorder;  // 180 x 588: left column, right column
extern std::unique_ptr<platform::PackedSurface> Titles;           // 196 x 2040: 51 title tiles of 196 x 40

// Loads the three bitmaps from the program's resources; a missing one stays empty and draws nothing.
void LoadScreenBitmaps();

// Copies tile `book_page` of Titles to the title strip at (414, 705) of the canvas.
void DrawTitleTile(platform::Canvas& canvas, int book_page);

// Draws the title tile of the page on screen straight onto the window.
void ShowPageTitle(platform::Window* window);
