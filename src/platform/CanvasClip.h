// Drawing into a canvas piece by piece: the parts of an area that its clip lets through.
#pragma once

#include "platform/Drawing.h"

namespace platform {

// Calls draw(part) for each piece of `area` (target coordinates) that the canvas may draw on, and
// records the pieces as drawn.
template <typename Draw>
void for_each_visible(Canvas& canvas, Rect area, Draw draw) {
    if (!canvas.valid()) return;
    area = area.intersect({0, 0, canvas.target->width(), canvas.target->height()});
    if (area.empty()) return;
    for (const Rect& clip : canvas.clip) {
        Rect part = area.intersect(clip);
        if (part.empty()) continue;
        draw(part);
        canvas.dirty = canvas.dirty.unite(part);
    }
}

}  // namespace platform
