// Anti-aliased shapes for the backend's own drawing (message boxes): each shape is a signed
// distance (negative inside, in pixels), and its coverage mixes a colour into the canvas.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/CanvasClip.h"
#include "platform/Drawing.h"

namespace platform::sdl {

inline uint32_t mix_color(uint32_t under, uint32_t over, float alpha) {
    uint32_t a = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        result |= ((u * (255 - a) + o * a + 127) / 255) << shift;
    }
    return result;
}

// Mixes `color` into every pixel of `bounds` (canvas coordinates) with the opacity that
// `alpha_at(x, y)` gives for the pixel's centre.
template <typename AlphaAt>
void paint(Canvas& canvas, Rect bounds, uint32_t color, AlphaAt alpha_at) {
    Rect area{canvas.origin.x + bounds.x, canvas.origin.y + bounds.y, bounds.w, bounds.h};
    for_each_visible(canvas, area, [&](Rect part) {
        for (int row = part.y; row < part.y + part.h; ++row) {
            uint32_t* out = canvas.target->row(row);
            for (int col = part.x; col < part.x + part.w; ++col) {
                float alpha =
                    alpha_at(float(col - canvas.origin.x) + 0.5f, float(row - canvas.origin.y) + 0.5f);
                if (alpha > 0.0f) out[col] = mix_color(out[col], color, alpha);
            }
        }
    });
}

inline float rounded_rect_distance(Rect rect, float radius, float x, float y) {
    float cx = rect.x + rect.w * 0.5f, cy = rect.y + rect.h * 0.5f;
    float qx = std::abs(x - cx) - (rect.w * 0.5f - radius), qy = std::abs(y - cy) - (rect.h * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

inline void fill_rounded_rect(Canvas& canvas, Rect rect, float radius, uint32_t color, float opacity = 1.0f) {
    paint(canvas, rect, color, [&](float x, float y) {
        return opacity * std::clamp(0.5f - rounded_rect_distance(rect, radius, x, y), 0.0f, 1.0f);
    });
}

// A soft shadow fading out over `blur` pixels around the rounded rectangle.
inline void fill_shadow(Canvas& canvas, Rect rect, float radius, int blur, uint32_t color, float opacity) {
    Rect bounds{rect.x - blur, rect.y - blur, rect.w + 2 * blur, rect.h + 2 * blur};
    paint(canvas, bounds, color, [&](float x, float y) {
        float d = rounded_rect_distance(rect, radius, x, y);
        float t = std::clamp(1.0f - d / float(blur), 0.0f, 1.0f);
        return opacity * t * t;
    });
}

inline void fill_circle(Canvas& canvas, float cx, float cy, float r, uint32_t color) {
    Rect bounds{int(cx - r - 1), int(cy - r - 1), int(2 * r + 3), int(2 * r + 3)};
    paint(canvas, bounds, color,
          [&](float x, float y) { return std::clamp(r + 0.5f - std::hypot(x - cx, y - cy), 0.0f, 1.0f); });
}

// A line with round ends.
inline void stroke_line(Canvas& canvas, float x0, float y0, float x1, float y1, float width, uint32_t color) {
    float half = width * 0.5f;
    Rect bounds{int(std::min(x0, x1) - half - 1), int(std::min(y0, y1) - half - 1),
                int(std::abs(x1 - x0) + width + 3), int(std::abs(y1 - y0) + width + 3)};
    float dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    paint(canvas, bounds, color, [&](float x, float y) {
        float t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        float d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - half;
        return std::clamp(0.5f - d, 0.0f, 1.0f);
    });
}

}  // namespace platform::sdl
