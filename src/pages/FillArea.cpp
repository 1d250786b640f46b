// The flood fill at a click: spreads the colour through the area, showing it as it goes.
#include "pages/FloodFill.h"
#include "pages/LoadPages.h"
#include "pages/ProgressPacer.h"
#include "sound/SoundEffects.h"

namespace {
constexpr int kPointsPerRedraw = 2500;  // a redraw follows the point after this many
constexpr int kFirstFillSound = 1;
constexpr int kLastFillSound = 34;
constexpr int kContinuingFillSound = 35;
}  // namespace

void LoadPages::FillArea(platform::Window* window, int x, int y, int color) {
    // The click handler has asked the hit test; a point off the page would spread off it.
    if (!m_lpDib || x < 0 || x >= Width() || y < 0 || y >= Height()) return;

    ProgressPacer::PlayOnce(PickFreshNumber(kFirstFillSound, kLastFillSound));
    ProgressPacer pacer(*this, window, kContinuingFillSound);

    int steps = 0;
    int lastX = x;
    int lastY = y;
    // The messages dispatched meanwhile only paint and tick: the pixels stay where they are.
    SpreadFill({m_lpDib.get(), Width(), Height()}, x, y, static_cast<uint8_t>(color), [&](int px, int py) {
        lastX = px;
        lastY = py;
        if (++steps > kPointsPerRedraw) {
            pacer.Redraw(steps, px, py);
            steps = 0;
        }
        ProgressPacer::ServeOneMessage();
    });
    pacer.Finish(steps, lastX, lastY);
}
