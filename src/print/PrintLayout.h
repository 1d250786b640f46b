// The print layout: the top image and the page side by side at three quarters of the printable
// width, in their proportions, centred on the sheet, the page right below the top image.
#pragma once

#include "print/PrintRect.h"

// Rewrites both rectangles, which hold the images' sizes in `right` and `bottom`, to device
// pixels on a sheet of xPage x yPage: left, top, width, height. Integer arithmetic throughout,
// each height cut down on its own.
void PlaceOnSheet(int xPage, int yPage, RECT& rcBMPBottom, RECT& rcBMPTop);
