// The print rendering of a page: its top image, and a print copy of the page with the blank
// colour turned white and a black frame on its left, right and bottom edges, both drawn into the
// printer's canvas at the rectangles the print layout gave.
#pragma once

#include "print/PrintRect.h"

class LoadPages;
namespace platform {
struct Canvas;
}

// Draws the top image into rcDrawTop. 1, or 0 when the drawing call failed.
int PrintTop(LoadPages& page, platform::Canvas& dc, RECT& rcDraw, RECT& rcDrawTop);
// Builds the print copy in the page's print buffers and draws it into rcDraw. 1; 0 when no page is
// loaded or the drawing call failed.
int PrintPicDib(LoadPages& page, platform::Canvas& dc, RECT& rcDraw, RECT& rcDrawTop);
