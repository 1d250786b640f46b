"""The one friendly style of the book: its colours, shapes, text and the PNG/cairo helpers they share."""
import math
import re

import cairo
import numpy as np

FONT = "Comfortaa"

NAVY = (0.17, 0.23, 0.40)
WELL = (1.0, 0.957, 0.839)          # cream: the well behind every control, the same under every button
WELL_SHADE = (0.86, 0.76, 0.58)
SKY_TOP = (0.55, 0.82, 0.97)
SKY_BOTTOM = (0.36, 0.69, 0.92)
SUN = (1.0, 0.80, 0.24)
WHITE = (1.0, 1.0, 1.0)

RED = (1.0, 0.42, 0.42)
BLUE = (0.30, 0.59, 1.0)
PINK = (1.0, 0.56, 0.69)
PURPLE = (0.62, 0.48, 0.92)
GREEN = (0.42, 0.80, 0.47)
ORANGE = (1.0, 0.62, 0.27)
YELLOW = (1.0, 0.85, 0.24)
BROWN = (0.66, 0.43, 0.27)


def hex_rgb(value):
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0


def load_page_colors(header_path):
    """The page colours as 0xRRGGBB integers, read from the program's own table."""
    text = open(header_path).read()
    body = text[text.index("{"):text.index("};")]
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})", body)]
    if len(values) != 226:
        raise ValueError(f"{header_path}: expected 226 colours, found {len(values)}")
    return values


def shade(rgb, factor):
    """factor < 1 darkens, > 1 lightens towards white."""
    if factor <= 1:
        return tuple(c * factor for c in rgb)
    return tuple(c + (1 - c) * (factor - 1) for c in rgb)


def surface(w, h, alpha=False):
    fmt = cairo.FORMAT_ARGB32 if alpha else cairo.FORMAT_RGB24
    s = cairo.ImageSurface(fmt, w, h)
    return s, cairo.Context(s)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def fill_stroke(ctx, fill, stroke=NAVY, width=2.5):
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def vertical_gradient(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def text_extents(ctx, text, size):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    return ctx.text_extents(text)


def draw_text(ctx, text, size, cx, cy, fill=NAVY, outline=None, outline_width=4.0):
    """Text centred on (cx, cy), optionally with a round outline behind it."""
    ext = text_extents(ctx, text, size)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(text)
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(outline_width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*fill)
    ctx.fill()


def fit_text_size(ctx, text, size, max_width):
    while size > 8 and text_extents(ctx, text, size).x_advance > max_width:
        size -= 1
    return size


def rainbow_text(ctx, text, size, cx, cy, colors, outline=NAVY, outline_width=6.0):
    """Each letter in its own colour, with one outline around the word."""
    ext = text_extents(ctx, text, size)
    x = cx - ext.x_advance / 2
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(outline_width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    for i, ch in enumerate(text):
        ctx.move_to(x, y)
        ctx.text_path(ch)
        ctx.set_source_rgb(*colors[i % len(colors)])
        ctx.fill()
        x += text_extents(ctx, ch, size).x_advance


def soft_shadow(ctx, path_fn, offset=(0, 4), alpha=0.18, spread=6):
    """A cheap blurred shadow: the same path drawn several times, growing and fading."""
    ctx.save()
    ctx.translate(*offset)
    for i in range(spread, 0, -1):
        path_fn(i)
        ctx.set_source_rgba(0.1, 0.15, 0.3, alpha / spread)
        ctx.fill()
    ctx.restore()


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def to_array(s):
    """Pixels of an image surface as an (h, w, 4) uint8 array in B, G, R, A order."""
    s.flush()
    return np.ndarray((s.get_height(), s.get_stride() // 4, 4), np.uint8, s.get_data())[:, : s.get_width()]


def from_array(rgb):
    """An RGB24 surface from an (h, w, 3) uint8 array in R, G, B order."""
    h, w, _ = rgb.shape
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    a = to_array(s)
    a[:, :, 0] = rgb[:, :, 2]
    a[:, :, 1] = rgb[:, :, 1]
    a[:, :, 2] = rgb[:, :, 0]
    a[:, :, 3] = 255
    s.mark_dirty()
    return s


def rgb_of(s):
    a = to_array(s)
    return np.stack([a[:, :, 2], a[:, :, 1], a[:, :, 0]], axis=2).copy()


def crop(s, x, y, w, h):
    out, ctx = surface(w, h)
    ctx.set_source_surface(s, -x, -y)
    ctx.paint()
    return out


def save(s, path):
    s.write_to_png(path)
