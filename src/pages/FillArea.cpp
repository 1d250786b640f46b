// The flood fill at a click: spreads the colour through the area, showing it as it goes.
#include "pages/LoadPages.h"
#include "pages/PointQueue.h"
#include "pages/ProgressPacer.h"
#include "sound/SoundEffects.h"

namespace {
constexpr int kPointsPerRedraw = 2500;  // a redraw follows the point after this many
constexpr int kFirstFillSound = 1;
constexpr int kLastFillSound = 34;
constexpr int kContinuingFillSound = 35;
}  // namespace

void LoadPages::FillArea(platform::Window* window, int x, int y, int color) {
    const int width = Width();
    const int height = Height();
    // The click handler has asked the hit test; a point off the page would spread off it.
    if (!m_lpDib || x < 0 || x >= width || y < 0 || y >= height) return;

    ProgressPacer::PlayOnce(PickFreshNumber(kFirstFillSound, kLastFillSound));
    ProgressPacer pacer(*this, window, kContinuingFillSound);

    // The dispatched messages only paint and tick: the pixels stay where they are meanwhile.
    uint8_t* const bits = m_lpDib.get();
    const auto c = static_cast<uint8_t>(color);
    PointQueue queue(x, y);
    int steps = 0;
    int px = x;
    int py = y;
    // A point is painted as it is pushed, so that no point enters the queue twice.
    auto visit = [&](int nx, int ny, uint8_t& value) {
        if (value != 0 && value != c) {
            queue.Push(nx, ny);
            value = c;
        }
    };
    while (!queue.Empty()) {
        const PointNode point = queue.Front();
        px = point.x;
        py = point.y;
        uint8_t* const here = bits + static_cast<size_t>(height - 1 - py) * width + px;
        // Rows are stored bottom row first: the point above is one row further on.
        if (py > 0) visit(px, py - 1, here[width]);
        if (py < height - 1) visit(px, py + 1, here[-width]);
        if (px > 0) visit(px - 1, py, here[-1]);
        if (px < width - 1) visit(px + 1, py, here[1]);
        queue.Pop();
        if (++steps > kPointsPerRedraw) {
            pacer.Redraw(steps, px, py);
            steps = 0;
        }
        ProgressPacer::ServeOneMessage();
    }
    pacer.Finish(steps, px, py);
}
