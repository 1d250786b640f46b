// The border drawing: top and bottom strips from TopBottomBorder, left and right columns from
// LeftRightBorder, composed in a work bitmap and copied to the target in one step.
#include "screen/Border.h"
#include "screen/ScreenBitmaps.h"
#include "screen/ScreenLayout.h"

namespace {

void CopyPiece(platform::Canvas& work, const platform::Rect& to, const platform::Surface* source, int sx,
               int sy) {
    if (source) platform::blit(work, to.x, to.y, to.w, to.h, *source, sx, sy);
}

}  // namespace

// The work bitmap is a surface owned by this call; its release cannot fail, so unlike a bitmap of
// the window system there is no failed release to report.
void DrawBorder(platform::Canvas& target) {
    platform::Surface work_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    platform::Canvas work = platform::memory_canvas(work_bitmap);

    CopyPiece(work, TopBorderStrip, TopBottomBorder.get(), 0, 0);
    CopyPiece(work, BottomBorderStrip, TopBottomBorder.get(), 0, 90);
    CopyPiece(work, LeftBorderColumn, LeftRightBorder.get(), 0, 0);
    CopyPiece(work, RightBorderColumn, LeftRightBorder.get(), 90, 0);

    platform::blit(target, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, work_bitmap, 0, 0);
}
