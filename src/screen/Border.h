// The decorative border around the page area, drawn from the two border bitmaps.
#pragma once

#include "platform/Drawing.h"

// Draws the four border pieces onto the whole 1024 x 768 target and the page area black (the page
// is drawn over it afterwards).
void DrawBorder(platform::Canvas& target);
