// The spreading of a fill through a page's colour indexes, apart from its pacing on the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pages/PointQueue.h"

// A page's pixels: width x height colour indexes, rows stored bottom row first.
struct PageBits {
    uint8_t* bits;
    int width;
    int height;
};

// Paints colour c over every pixel connected to (x, y) by horizontal and vertical steps over
// pixels that are neither outline (0) nor already c; the point itself is painted only when a
// painted neighbour reaches back to it. Points are worked in first-in-first-out order, and
// afterPoint (x, y) follows each processed point.
template <typename AfterPoint>
void SpreadFill(PageBits page, int x, int y, uint8_t c, AfterPoint&& afterPoint) {
    const int width = page.width;
    const int height = page.height;
    PointQueue queue(x, y);
    // A point is painted as it is pushed, so that no point enters the queue twice.
    auto visit = [&](int nx, int ny, uint8_t& value) {
        if (value != 0 && value != c) {
            queue.Push(nx, ny);
            value = c;
        }
    };
    while (!queue.Empty()) {
        const PointNode point = queue.Front();
        const int px = point.x;
        const int py = point.y;
        uint8_t* const here = page.bits + static_cast<size_t>(height - 1 - py) * width + px;
        // Rows are stored bottom row first: the point above is one row further on.
        if (py > 0) visit(px, py - 1, here[width]);
        if (py < height - 1) visit(px, py + 1, here[-width]);
        if (px > 0) visit(px - 1, py, here[-1]);
        if (px < width - 1) visit(px + 1, py, here[1]);
        queue.Pop();
        afterPoint(px, py);
    }
}
