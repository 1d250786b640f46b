// The intro screen, composed off screen from the dot tile and the intro picture.
#include "screen/IntroScreen.h"

#include "screen/OffscreenBuffer.h"
#include "screen/ScreenLayout.h"

namespace {

constexpr int kTile = 8;
constexpr platform::Point kPicture{282, 150};
// The bands lie just outside the 460 x 468 picture, off the background's 8-pixel grid so that
// they show as bands of their own.
constexpr int kRightBandX = 742;
constexpr int kRightBandFirstY = 158;
constexpr int kBottomBandY = 618;
constexpr int kBottomBandFirstX = 290;

void DrawTile(platform::Canvas& canvas, const platform::Surface* tile, int x, int y) {
    if (tile) platform::blit(canvas, x, y, kTile, kTile, *tile, 0, 0);
}

}  // namespace

IntroScreen::IntroScreen(platform::Canvas& target)
    : m_hbmBackground(platform::load_bitmap("DotPattern")), m_hbmBand(platform::load_bitmap("DotPattern")) {
    Paint(target);
}

void IntroScreen::Paint(platform::Canvas& target) {
    OffscreenBuffer buffer(SCREEN_WIDTH, SCREEN_HEIGHT);
    platform::Canvas& canvas = buffer.GetMemDC();

    for (int y = 0; y < SCREEN_HEIGHT; y += kTile) {
        for (int x = 0; x < SCREEN_WIDTH; x += kTile) DrawTile(canvas, m_hbmBackground.get(), x, y);
    }
    // Neither bound lies on a band's step: the last tiles start at y 614 and x 738.
    for (int y = kRightBandFirstY; y <= kBottomBandY; y += kTile)
        DrawTile(canvas, m_hbmBand.get(), kRightBandX, y);
    for (int x = kBottomBandFirstX; x <= kRightBandX; x += kTile)
        DrawTile(canvas, m_hbmBand.get(), x, kBottomBandY);

    DrawPicture(canvas, kPicture.x, kPicture.y);
    buffer.BlitTo(target, 0, 0);
}

int IntroScreen::DrawPicture(platform::Canvas& canvas, int x, int y) {
    const std::unique_ptr<platform::Surface> picture = platform::load_bitmap("IntroScr");
    if (picture) platform::blit(canvas, x, y, picture->width(), picture->height(), *picture, 0, 0);
    return 1;
}
