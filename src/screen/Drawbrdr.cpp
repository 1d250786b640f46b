// The border drawing: top and bottom strips from TopBottomBorder, left and right columns from
// LeftRightBorder, and the page area between them black.
#include "screen/Border.h"
#include "screen/ScreenBitmaps.h"
#include "screen/ScreenLayout.h"

namespace {

constexpr uint32_t kBlack = 0;

// A piece whose bitmap is missing stays black, as the rest of the screen does.
void CopyPiece(platform::Canvas& target, const platform::Rect& to, const platform::PackedSurface* source,
               int sx, int sy) {
    if (source) {
        platform::blit(target, to.x, to.y, to.w, to.h, *source, sx, sy);
    } else {
        platform::fill_rect(target, to, kBlack);
    }
}

}  // namespace

void DrawBorder(platform::Canvas& target) {
    CopyPiece(target, TopBorderStrip, TopBottomBorder.get(), 0, 0);
    CopyPiece(target, BottomBorderStrip, TopBottomBorder.get(), 0, 90);
    CopyPiece(target, LeftBorderColumn, LeftRightBorder.get(), 0, 0);
    CopyPiece(target, RightBorderColumn, LeftRightBorder.get(), 90, 0);
    platform::fill_rect(target, PageArea, kBlack);
}
