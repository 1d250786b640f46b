"""Turns a scene of filled, outlined shapes into a page: the 1-bit line drawing, the list of its areas
with the colour each has in the finished picture, the top image and the solution picture."""
import math

import cairo
import numpy as np

import regions
from style import (NAVY, WHITE, draw_text, fit_text_size, from_array, hex_rgb, rainbow_text, rounded_rect,
                   shade, star, surface, to_array, vertical_gradient)

W, H = 844, 540
LINE = 4.0
MIN_AREA = 30
# As large as the Solution dialog's frame allows above its OK button, in the page's proportions.
SOLUTION_SIZE = (272, 174)


class Scene:
    """Shapes in painting order. Each filled shape covers what is below it and gets an outline;
    a line is an outline only (a detail inside an area, never a border between two areas)."""

    def __init__(self, background):
        self.items = []
        self.rect(0, 0, W, H, background, outline=False)

    def shape(self, color, path, outline=True):
        self.items.append((color, path, outline, True))

    def line(self, path):
        self.items.append((None, path, True, False))

    # The few primitives the pages are drawn with.
    def rect(self, x, y, w, h, color, r=0, outline=True):
        self.shape(color, lambda c: rounded_rect(c, x, y, w, h, r) if r else c.rectangle(x, y, w, h), outline)

    def ellipse(self, cx, cy, rx, ry, color, angle=0.0):
        def path(c):
            c.save()
            c.translate(cx, cy)
            c.rotate(angle)
            c.scale(rx, ry)
            c.new_sub_path()
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
        self.shape(color, path)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def poly(self, points, color):
        def path(c):
            c.move_to(*points[0])
            for p in points[1:]:
                c.line_to(*p)
            c.close_path()
        self.shape(color, path)

    def star(self, cx, cy, r, color, points=5):
        self.shape(color, lambda c: star(c, cx, cy, r, r * 0.45, points))

    def curve(self, points):
        """An open smooth-ish line through the points (quadratic joins)."""
        def path(c):
            c.move_to(*points[0])
            for i in range(1, len(points) - 1):
                mx = (points[i][0] + points[i + 1][0]) / 2
                my = (points[i][1] + points[i + 1][1]) / 2
                c.curve_to(points[i][0], points[i][1], points[i][0], points[i][1], mx, my)
            c.line_to(*points[-1])
        self.line(path)


def _render(scene):
    labels_s, lc = surface(W, H)
    lc.set_antialias(cairo.ANTIALIAS_NONE)
    ink_s, ic = surface(W, H)
    ic.set_antialias(cairo.ANTIALIAS_NONE)
    ic.set_source_rgb(1, 1, 1)
    ic.paint()
    ic.set_line_width(LINE)
    ic.set_line_join(cairo.LINE_JOIN_ROUND)
    ic.set_line_cap(cairo.LINE_CAP_ROUND)
    for n, (color, path, outline, filled) in enumerate(scene.items):
        if filled:
            lc.new_path()
            path(lc)
            lc.set_source_rgb((n & 255) / 255, (n >> 8) / 255, 0)
            lc.fill()
        # A shape hides the lines of what lies beneath it, then draws its own outline.
        ic.new_path()
        path(ic)
        if filled:
            ic.set_source_rgb(1, 1, 1)
            ic.fill_preserve()
        if outline:
            ic.set_source_rgb(0, 0, 0)
            ic.stroke()
    la = to_array(labels_s).astype(np.int32)
    shape_of = la[:, :, 2] + 256 * la[:, :, 1]
    area = to_array(ink_s)[:, :, 0] > 127
    return shape_of, area


def build(scene, name):
    """Returns (area mask, list of areas as (x, y, colour index, pixels))."""
    shape_of, area = _render(scene)
    # Slivers too small to colour become part of the line.
    comp, n = regions.label(area)
    sizes = np.bincount(comp.ravel(), minlength=n)
    tiny = (sizes < MIN_AREA)[comp] & area
    area = area & ~tiny
    comp, n = regions.label(area)
    # The scene's own regions: connected pieces of one shape, whatever the lines do. An area of the page
    # must lie in one of them: one that reaches into two means a gap in a line between them. (Lines may
    # split a region into several areas; each is an area of its own.)
    piece, pieces = regions.label(shape_of)
    areas = []
    for k in range(n):
        ys, xs = np.nonzero(comp == k)
        if not area[ys[0], xs[0]]:
            continue
        owners = np.unique(piece[ys, xs])
        if len(owners) != 1:
            raise ValueError(f"{name}: an area near ({xs[0]}, {ys[0]}) runs into {len(owners)} regions of the scene")
        # A seed well inside the area: the pixel farthest down its middle run.
        mid = len(ys) // 2
        color = scene.items[int(shape_of[ys[mid], xs[mid]])][0]
        areas.append((int(xs[mid]), int(ys[mid]), color, len(ys)))
    return area, areas


def colored(area, areas, colors):
    """The finished page in true colour: each area in its colour, the lines black."""
    rgb = np.zeros((H, W, 3), np.uint8)
    comp, _ = regions.label(area)
    for x, y, color, _ in areas:
        value = colors[color]
        rgb[comp == comp[y, x]] = ((value >> 16) & 255, (value >> 8) & 255, value & 255)
    rgb[~area] = 0
    return rgb


def shrink(rgb, size):
    src = from_array(rgb)
    out, ctx = surface(*size)
    ctx.scale(size[0] / rgb.shape[1], size[1] / rgb.shape[0])
    ctx.set_source_surface(src)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    a = to_array(out)
    return np.stack([a[:, :, 2], a[:, :, 1], a[:, :, 0]], axis=2).copy()


def top_image(title, color):
    """The heading strip above the page: a ribbon with the title and stars."""
    s, ctx = surface(W, 48)
    ctx.set_source(vertical_gradient(0, 48, shade(color, 1.6), shade(color, 1.25)))
    ctx.paint()
    for i in range(0, W, 24):
        ctx.arc(i + 12, 48, 7, math.pi, 0)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.fill()
    rounded_rect(ctx, W / 2 - 190, 4, 380, 40, 20)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(2.5)
    ctx.stroke()
    size = fit_text_size(ctx, title, 26, 340)
    draw_text(ctx, title, size, W / 2, 24, fill=shade(color, 0.7))
    for x in (W / 2 - 230, W / 2 + 230, 60, W - 60):
        star(ctx, x, 24, 13, 6)
        ctx.set_source_rgb(1.0, 0.85, 0.25)
        ctx.fill_preserve()
        ctx.set_source_rgb(*NAVY)
        ctx.set_line_width(2)
        ctx.stroke()
    a = to_array(s)
    return np.stack([a[:, :, 2], a[:, :, 1], a[:, :, 0]], axis=2).copy()


def page_surface(area):
    """The page as the screen shows it before any colouring: blank EFEFEF, lines black."""
    rgb = np.where(area[:, :, None], np.uint8(0xEF), np.uint8(0)).repeat(3, axis=2)
    return from_array(rgb)


__all__ = ["Scene", "build", "colored", "shrink", "top_image", "page_surface", "hex_rgb", "rainbow_text"]
