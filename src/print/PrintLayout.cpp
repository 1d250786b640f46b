/*
 * Scales two images as one stacked block, then splits the block's height between them in the ratio
 * of their old heights.
 */
#include "print/PrintLayout.h"

#include <cstdint>

#include "common/Log.h"

namespace {

// The product is formed in 64 bits, so that pixel counts multiplied together do not overflow; the
// division drops the fraction.
int32_t scaled(int64_t value, int64_t times, int64_t by) { return static_cast<int32_t>(value * times / by); }

}  // namespace

void PlaceOnSheet(int xPage, int yPage, RECT& rcBMPBottom, RECT& rcBMPTop) {
    const int32_t imageWidth = rcBMPBottom.right;
    const int32_t totalHeight = rcBMPBottom.bottom + rcBMPTop.bottom;
    if (imageWidth <= 0 || totalHeight <= 0) return;  // nothing to scale

    // On a 3200 x 2400 sheet, images 844 wide and 48 and 540 high give width 2400, left 400,
    // height 1672 and top 364.
    const int32_t width = scaled(xPage, 3, 4);
    const int32_t left = (xPage - width) / 2;
    const int32_t height = scaled(totalHeight, width, imageWidth);
    const int32_t top = (yPage - height) / 2;
    WriteLog("rcBMP.left %i  top %i  right %i  bottom %i", left, top, width, height);

    rcBMPTop.left = left;
    rcBMPTop.top = top;
    rcBMPTop.right = width;
    // This overwrites the old height, so the lines below must use the saved totalHeight. In the
    // same example it becomes 136, and the page starts at 500 and is 1535 high.
    rcBMPTop.bottom = scaled(height, rcBMPTop.bottom, totalHeight);

    rcBMPBottom.left = left;
    rcBMPBottom.top = top + rcBMPTop.bottom;
    rcBMPBottom.right = width;
    rcBMPBottom.bottom = scaled(height, rcBMPBottom.bottom, totalHeight);

    WriteLog("rcBMPTop-> left %i top %i right %i bottom %i ", rcBMPTop.left, rcBMPTop.top, rcBMPTop.right,
             rcBMPTop.bottom);
    WriteLog("rcBMPBottom-> left %i top %i right %i bottom %i ", rcBMPBottom.left, rcBMPBottom.top,
             rcBMPBottom.right, rcBMPBottom.bottom);
    WriteLog("totalHeight %i", totalHeight);
    WriteLog("rcBMP left %i top %i right %i bottom %i ", left, top, width, height);
}
