// The border and title bitmaps of the screen, and the title tile of a page.
#include "screen/ScreenBitmaps.h"

#include "screen/ScreenLayout.h"

std::unique_ptr<platform::Surface> TopBottomBorder;
std::unique_ptr<platform::Surface> LeftRightBorder;
std::unique_ptr<platform::Surface> Titles;

void LoadScreenBitmaps() {
    TopBottomBorder = platform::load_bitmap("TopBottomBorder");
    LeftRightBorder = platform::load_bitmap("LeftRightBorder");
    Titles = platform::load_bitmap("Titles");
}

void DrawTitleTile(platform::Canvas& canvas, int book_page) {
    if (!Titles) return;
    platform::blit(canvas, TitleStrip.x, TitleStrip.y, TitleStrip.w, TitleStrip.h, *Titles, 0,
                   TitleStrip.h * book_page);
}
