// The three screen bitmaps, loaded once at start-up and kept until the program ends.
#pragma once

#include <memory>

#include "platform/Drawing.h"

extern std::unique_ptr<platform::Surface> TopBottomBorder;  // 1024 x 180: top strip, bottom strip
extern std::unique_ptr<platform::Surface> LeftRightBorder;  // 180 x 588: left column, right column
extern std::unique_ptr<platform::Surface> Titles;           // 196 x 2040: 51 title tiles of 196 x 40

// Loads the three bitmaps from the program's resources; a missing one stays empty and draws nothing.
void LoadScreenBitmaps();

// Copies tile `book_page` of Titles to the title strip at (414, 705) of the canvas.
void DrawTitleTile(platform::Canvas& canvas, int book_page);
