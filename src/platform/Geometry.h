// Points and rectangles in pixels: origin top-left, x to the right, y downwards.
#pragma once

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// x, y of the top-left pixel, then width and height.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect intersect(const Rect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect unite(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::intersect(const Rect& o) const {
    int left = x > o.x ? x : o.x;
    int top = y > o.y ? y : o.y;
    int right = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
    int bottom = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

inline Rect Rect::unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int left = x < o.x ? x : o.x;
    int top = y < o.y ? y : o.y;
    int right = (x + w) > (o.x + o.w) ? (x + w) : (o.x + o.w);
    int bottom = (y + h) > (o.y + o.h) ? (y + h) : (o.y + o.h);
    return {left, top, right - left, bottom - top};
}

}  // namespace platform
