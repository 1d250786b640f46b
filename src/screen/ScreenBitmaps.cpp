// The border and title bitmaps of the screen, and the title tile of a page.
#include "screen/ScreenBitmaps.h"

#include "pages/PageCounter.h"
#include "platform/Window.h"
#include "screen/ScreenLayout.h"

// Holds the border and title images that LoadScreenBitmaps fills, and copies one tile of Titles to
// the screen; until that load has run, drawing a title leaves the canvas unchanged.
std::unique_ptr<platform::PackedSurface> TopBottomBorder;
std::unique_ptr<platform::PackedSurface> LeftRightBorder;
std::unique_ptr<platform::PackedSurface> Titles;

void LoadScreenBitmaps() {
    TopBottomBorder = platform::load_packed_bitmap("TopBottomBorder");
    LeftRightBorder = platform::load_packed_bitmap("LeftRightBorder");
    Titles = platform::load_packed_bitmap("Titles");
}

void DrawTitleTile(platform::Canvas& canvas, int book_page) {
    if (!Titles) return;
    // Tiles are stacked downwards, so page 3 starts at source row 40 x 3 = 120; book_page must be
    // 0-50 to stay within the 2040 rows.
    platform::blit(canvas, TitleStrip.x, TitleStrip.y, TitleStrip.w, TitleStrip.h, *Titles, 0,
                   TitleStrip.h * book_page);
}

void ShowPageTitle(platform::Window* window) {
    platform::Canvas dc = platform::get_dc(window);
    // The tile follows the book page number, not the page's position in the turning order.
    DrawTitleTile(dc, GetPageCounter().GetBookPageNumber());
    platform::release_dc(window, dc);
}
