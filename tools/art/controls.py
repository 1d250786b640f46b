"""The border of the screen, the command buttons, the palette tabs and swatches, and the title tiles."""
import math
import random

import cairo
import numpy as np

import layout
import swatch_tint
from style import (BLUE, BROWN, GREEN, NAVY, ORANGE, PINK, PURPLE, RED, SKY_BOTTOM, SKY_TOP, SUN, WELL,
                   WELL_SHADE, WHITE, YELLOW, draw_text, fill_stroke, fit_text_size, from_array, hex_rgb, rgb_of,
                   rounded_rect, shade, soft_shadow, star, surface, vertical_gradient)

WELL_PAD = 5


# ---------------------------------------------------------------- border

def sky_background(ctx, w, h):
    ctx.set_source(vertical_gradient(0, h, SKY_TOP, SKY_BOTTOM))
    ctx.paint()
    rng = random.Random(7)
    # Scattered tiny stars and dots: a calm pattern that never competes with the page.
    for _ in range(140):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        ctx.set_source_rgba(1, 1, 1, rng.uniform(0.18, 0.35))
        if rng.random() < 0.3:
            star(ctx, x, y, rng.uniform(4, 6), rng.uniform(1.8, 2.6), rotation=rng.uniform(0, 1))
        else:
            ctx.arc(x, y, rng.uniform(1.5, 3), 0, 2 * math.pi)
        ctx.fill()


def wells(ctx, rects, r=14):
    """Soft cream wells set into the border, in which controls sit; overlapping wells merge into one."""
    def path(rect, grow):
        x, y, w, h = rect
        rounded_rect(ctx, x - WELL_PAD - grow / 2, y - WELL_PAD - grow / 2,
                     w + 2 * WELL_PAD + grow, h + 2 * WELL_PAD + grow, r + grow / 2)
    for rect in rects:
        soft_shadow(ctx, lambda g: path(rect, g), offset=(0, 3), alpha=0.35)
    for rect in rects:
        path(rect, 0)
        ctx.set_source_rgb(*shade(WELL_SHADE, 0.9))
        ctx.set_line_width(4)
        ctx.stroke()
    for rect in rects:
        path(rect, -2)
        ctx.set_source(vertical_gradient(rect[1] - WELL_PAD, rect[1] + 10, (0.84, 0.74, 0.55), WELL))
        ctx.fill()
    for rect in rects:
        x, y, w, h = rect
        rounded_rect(ctx, x - 2, y - 1, w + 4, h + WELL_PAD, max(r - 4, 4))
        ctx.set_source_rgb(*WELL)
        ctx.fill()


def run_rect(rects):
    """The one rectangle around a run of controls."""
    x0 = min(x for x, y, w, h in rects)
    y0 = min(y for x, y, w, h in rects)
    x1 = max(x + w for x, y, w, h in rects)
    y1 = max(y + h for x, y, w, h in rects)
    return x0, y0, x1 - x0, y1 - y0


def page_frame(ctx):
    """A sunny rounded rim just outside the page area."""
    x, y, w, h = layout.PAGE_AREA
    def path(grow):
        rounded_rect(ctx, x - 9 - grow / 2, y - 9 - grow / 2, w + 18 + grow, h + 18 + grow, 14 + grow / 2)
    soft_shadow(ctx, path, offset=(0, 3), alpha=0.4)
    path(0)
    ctx.set_source(vertical_gradient(y - 9, y + h + 9, (1.0, 0.86, 0.36), (1.0, 0.70, 0.22)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.rectangle(x - 2, y - 2, w + 4, h + 4)
    ctx.set_source_rgb(*NAVY)
    ctx.fill()
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.94, 0.94, 0.94)
    ctx.fill()


def border_canvas():
    """The whole 1024 x 768 border as one picture; the strips and columns are cut out of it."""
    s, ctx = surface(1024, 768)
    sky_background(ctx, 1024, 768)
    page_frame(ctx)
    b = layout.COMMAND_BUTTONS
    tx, ty, tw, th = layout.TITLE
    wells(ctx, [
        run_rect(layout.SWATCHES[:10]), run_rect(layout.SWATCHES[9:14]),
        run_rect(layout.SWATCHES[14:19]), run_rect(layout.SWATCHES[18:]),
        run_rect(layout.TABS[:4]), run_rect(layout.TABS[4:]),
        run_rect([b["Clear"], b["Solve"]]), run_rect([b["Print"], b["Info"]]), b["Quit"],
        run_rect([b["Up"], b["Down"]]),
    ])
    # The title sits in a slot of its own between Up and Down, a shade deeper than the well.
    rounded_rect(ctx, tx - 3, ty - 3, tw + 6, th + 6, 14)
    ctx.set_source_rgb(*shade(WELL, 0.9))
    ctx.fill()
    return s


def border_pieces():
    canvas = border_canvas()
    top_bottom, ctx = surface(1024, 180)
    ctx.set_source_surface(canvas, 0, 0)
    ctx.rectangle(0, 0, 1024, 90)
    ctx.fill()
    ctx.set_source_surface(canvas, 0, 90 - 678)
    ctx.rectangle(0, 90, 1024, 90)
    ctx.fill()
    left_right, ctx = surface(180, 588)
    ctx.set_source_surface(canvas, 0, -90)
    ctx.rectangle(0, 0, 90, 588)
    ctx.fill()
    ctx.set_source_surface(canvas, 90 - 934, -90)
    ctx.rectangle(90, 0, 90, 588)
    ctx.fill()
    return top_bottom, left_right


# ---------------------------------------------------------------- buttons

def button_body(ctx, w, h, color, pushed):
    """A glossy candy button on the cream well; pushed sinks 3 px and darkens."""
    ctx.set_source_rgb(*WELL)
    ctx.paint()
    inset = 2.5
    bx, by, bw, bh = inset, inset, w - 2 * inset, h - 2 * inset - 3
    r = min(16, bh / 2.4)
    if pushed:
        by += 3
        color = shade(color, 0.82)
    else:
        rounded_rect(ctx, bx, by + 3, bw, bh, r)
        ctx.set_source_rgb(*shade(color, 0.6))
        ctx.fill()
    rounded_rect(ctx, bx, by, bw, bh, r)
    ctx.set_source(vertical_gradient(by, by + bh, shade(color, 1.35), color))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(2.5)
    ctx.stroke()
    rounded_rect(ctx, bx + 5, by + 3, bw - 10, bh * 0.38, r * 0.7)
    ctx.set_source_rgba(1, 1, 1, 0.22 if pushed else 0.4)
    ctx.fill()
    return bx + bw / 2, by + bh / 2


def icon_printer(ctx, cx, cy):
    rounded_rect(ctx, cx - 12, cy - 20, 24, 16, 2)          # paper coming in
    fill_stroke(ctx, WHITE, width=2)
    rounded_rect(ctx, cx - 19, cy - 8, 38, 19, 5)           # body
    fill_stroke(ctx, (0.88, 0.91, 0.96), width=2.2)
    ctx.arc(cx + 12, cy - 2, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*GREEN)
    ctx.fill()
    rounded_rect(ctx, cx - 12, cy + 5, 24, 16, 2)            # printed page with a rainbow
    fill_stroke(ctx, WHITE, width=2)
    for i, c in enumerate((RED, YELLOW, GREEN, BLUE)):
        ctx.rectangle(cx - 8, cy + 9 + i * 3, 16, 2.2)
        ctx.set_source_rgb(*c)
        ctx.fill()


def icon_eraser(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx + 2, cy - 2)
    ctx.rotate(-0.6)
    rounded_rect(ctx, -18, -9, 36, 18, 4)
    fill_stroke(ctx, (1.0, 0.75, 0.82), width=2.2)
    rounded_rect(ctx, 2, -9, 16, 18, 4)
    fill_stroke(ctx, BLUE, width=2.2)
    ctx.restore()
    for i, (dx, dy) in enumerate(((-17, 14), (-10, 18), (-3, 20))):
        ctx.arc(cx + dx, cy + dy, 2.2 - i * 0.4, 0, 2 * math.pi)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    star(ctx, cx + 16, cy + 14, 5, 2)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()


def icon_bulb(ctx, cx, cy):
    for i in range(7):
        a = math.pi + i * math.pi / 6
        ctx.move_to(cx + 17 * math.cos(a), cy - 4 + 17 * math.sin(a))
        ctx.line_to(cx + 23 * math.cos(a), cy - 4 + 23 * math.sin(a))
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(2.6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.move_to(cx - 6, cy + 9)
    ctx.curve_to(cx - 6, cy + 2, cx - 13, cy, cx - 13, cy - 6)
    ctx.arc(cx, cy - 6, 13, math.pi, 0)
    ctx.curve_to(cx + 13, cy, cx + 6, cy + 2, cx + 6, cy + 9)
    ctx.close_path()
    fill_stroke(ctx, (1.0, 0.93, 0.45), width=2.2)
    rounded_rect(ctx, cx - 7, cy + 9, 14, 9, 2)
    fill_stroke(ctx, (0.75, 0.78, 0.85), width=2)
    ctx.arc(cx - 5, cy - 9, 3.5, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def icon_info(ctx, cx, cy):
    ctx.arc(cx, cy, 19, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, width=2.2)
    ctx.arc(cx, cy - 9, 3.6, 0, 2 * math.pi)
    ctx.set_source_rgb(*NAVY)
    ctx.fill()
    rounded_rect(ctx, cx - 3.2, cy - 3, 6.4, 15, 2.5)
    ctx.fill()


def icon_arrow(ctx, cx, cy, direction):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(direction, 1)
    ctx.move_to(-18, 0)
    ctx.line_to(-2, -16)
    ctx.line_to(-2, -7)
    ctx.line_to(17, -7)
    ctx.line_to(17, 7)
    ctx.line_to(-2, 7)
    ctx.line_to(-2, 16)
    ctx.close_path()
    ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_stroke(ctx, WHITE, width=2.4)


def icon_door(ctx, cx, cy, scale=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    rounded_rect(ctx, -11, -16, 22, 32, 3)                # frame
    fill_stroke(ctx, (0.35, 0.22, 0.16), width=2)
    ctx.move_to(-11, -16)                                  # the door, swung open
    ctx.line_to(5, -12)
    ctx.line_to(5, 20)
    ctx.line_to(-11, 16)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_stroke(ctx, BROWN, width=2)
    ctx.arc(1, 3, 1.8, 0, 2 * math.pi)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()
    ctx.restore()


def icon_tick(ctx, cx, cy, s=1.0):
    ctx.move_to(cx - 9 * s, cy)
    ctx.line_to(cx - 2 * s, cy + 7 * s)
    ctx.line_to(cx + 10 * s, cy - 8 * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(8 * s)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(4 * s)
    ctx.stroke()


def icon_cross(ctx, cx, cy, s=1.0):
    for dx in (-1, 1):
        ctx.move_to(cx - 8 * s * dx, cy - 8 * s)
        ctx.line_to(cx + 8 * s * dx, cy + 8 * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(8 * s)
    ctx.stroke()
    for dx in (-1, 1):
        ctx.move_to(cx - 8 * s * dx, cy - 8 * s)
        ctx.line_to(cx + 8 * s * dx, cy + 8 * s)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(4 * s)
    ctx.stroke()


def icon_quit(ctx, cx, cy):
    icon_door(ctx, cx - 16, cy, 0.95)
    icon_arrow_small(ctx, cx + 20, cy)


def icon_arrow_small(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(0.75, 0.75)
    ctx.scale(-1, 1)
    icon_arrow(ctx, 0, 0, -1)
    ctx.restore()


def icon_printer_small(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(0.72, 0.72)
    icon_printer(ctx, 0, 0)
    ctx.restore()


def word_button(icon, word):
    def draw(ctx, cx, cy):
        icon(ctx, cx - 30, cy)
        draw_text(ctx, word, 19, cx + 14, cy, fill=WHITE, outline=NAVY, outline_width=4)
    return draw


BUTTONS = {  # resource names: (size, colour, icon)
    ("QuitBtn", "QuitBtnDn"): ((128, 50), RED, icon_quit),
    ("PrintBtn", "PrintBtnDn"): ((64, 60), BLUE, icon_printer),
    ("ClearBtn", "ClearBtnDn"): ((64, 60), PINK, icon_eraser),
    ("SolveBtn", "SolveBtnDn"): ((64, 60), PURPLE, icon_bulb),
    ("InfoBtn", "InfoBtnDn"): ((64, 60), GREEN, icon_info),
    ("UpBtn", "UpBtnDn"): ((64, 60), ORANGE, lambda c, x, y: icon_arrow(c, x, y, 1)),
    ("DownBtn", "DownBtnDn"): ((64, 60), ORANGE, lambda c, x, y: icon_arrow(c, x, y, -1)),
    ("OKButtonUp", "OKButtonDown"): ((128, 50), GREEN, word_button(icon_tick, "OK")),
    ("YesButtonUp", "YesButtonDown"): ((128, 50), GREEN, word_button(icon_tick, "Yes")),
    ("NoButtonUp", "NoButtonDown"): ((128, 50), RED, word_button(icon_cross, "No")),
    # The print dialog's answers: print, or go back to the page.
    ("PrintButtonUp", "PrintButtonDown"): ((128, 50), GREEN, word_button(icon_printer_small, "Print")),
    ("BackButtonUp", "BackButtonDown"): ((128, 50), ORANGE, word_button(icon_arrow_small, "Back")),
    ("QuitBtnUpEnd", "QuitBtnDnEnd"): ((124, 52), ORANGE, word_button(lambda c, x, y: icon_door(c, x, y, 0.9),
                                                                      "Bye!")),
}


def button(size, color, icon, pushed):
    w, h = size
    s, ctx = surface(w, h)
    cx, cy = button_body(ctx, w, h, color, pushed)
    icon(ctx, cx, cy)
    return s


def buttons():
    """Every button image, name to surface."""
    out = {}
    for (up, down), (size, color, icon) in BUTTONS.items():
        out[up] = button(size, color, icon, False)
        out[down] = button(size, color, icon, True)
    return out


# ---------------------------------------------------------------- palette

SELECT = (1.0, 0.55, 0.0)


def blob_path(ctx, cx, cy, r):
    """A round paint blob with a few soft bumps."""
    steps = 72
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        rr = r * (1 + 0.07 * math.sin(5 * a + 0.6) + 0.03 * math.sin(3 * a))
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()


def swatch(rgb):
    """128 x 64: the blob on the left, the same blob in a selection ring on the right."""
    s, ctx = surface(128, 64)
    ctx.set_source_rgb(*WELL)
    ctx.paint()
    color = hex_rgb(rgb)
    for cell, selected in ((0, False), (64, True)):
        cx, cy = cell + 32, 32
        if selected:
            swatch_ring(ctx, cx, cy)
        else:
            swatch_shadow(ctx, cx, cy)
        blob_path(ctx, cx, cy, 22)
        ctx.set_source_rgb(*color)
        ctx.fill_preserve()
        ctx.set_source_rgb(*(swatch_tint.DARK_OUTLINE if swatch_tint.is_dark(color) else swatch_tint.OUTLINE))
        ctx.set_line_width(2.2)
        ctx.stroke()
        if selected:
            star(ctx, cell + 54, 10, 7, 3)
            fill_stroke(ctx, YELLOW, width=1.5)
    return s


def swatch_ring(ctx, cx, cy):
    ctx.arc(cx, cy, 29.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*SELECT)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.arc(cx, cy, 26.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(2.5)
    ctx.stroke()


def swatch_shadow(ctx, cx, cy):
    blob_path(ctx, cx, cy + 2.5, 22)
    ctx.set_source_rgba(0.45, 0.35, 0.2, 0.3)
    ctx.fill()


def swatch_layers():
    """The swatch picture without its colour, as the program tints it: SwatchWell is everything
    under the paint and the star's yellow; SwatchMasks holds three coverages, red the paint,
    green its outline, blue the star's outline, laid in that order over the well."""
    well, ctx = surface(128, 64)
    ctx.set_source_rgb(*WELL)
    ctx.paint()
    for cell, selected in ((0, False), (64, True)):
        if selected:
            swatch_ring(ctx, cell + 32, 32)
        else:
            swatch_shadow(ctx, cell + 32, 32)
    # The star's yellow touches no paint and no outline, so it can lie in the well.
    star(ctx, 64 + 54, 10, 7, 3)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()

    def coverage(draw):
        mask = cairo.ImageSurface(cairo.FORMAT_A8, 128, 64)
        draw(cairo.Context(mask))
        mask.flush()
        return np.ndarray((64, mask.get_stride()), np.uint8, mask.get_data())[:, :128].copy()

    def paint(c):
        for cell in (0, 64):
            blob_path(c, cell + 32, 32, 22)
        c.fill()

    def outline(c):
        for cell in (0, 64):
            blob_path(c, cell + 32, 32, 22)
        c.set_line_width(2.2)
        c.stroke()

    def star_outline(c):
        star(c, 64 + 54, 10, 7, 3)
        c.set_line_width(1.5)
        c.stroke()

    masks = from_array(np.stack([coverage(paint), coverage(outline), coverage(star_outline)], axis=2))
    return well, masks


def tint_swatch(well, masks, rgb):
    """The swatch of colour rgb composed from its layers, as RGB rows: what the program shows."""
    return swatch_tint.tint(rgb_of(well), rgb_of(masks), rgb)


def tab(colors):
    """60 x 130: a wheel of the group's 28 colours; the lower half is the highlighted look."""
    s, ctx = surface(60, 130)
    ctx.set_source_rgb(*WELL)
    ctx.paint()
    for top, selected in ((0, False), (65, True)):
        cx, cy = 30, top + 32.5
        if selected:
            rounded_rect(ctx, 1.5, top + 1.5, 57, 62, 12)
            ctx.set_source_rgb(*YELLOW)
            ctx.fill_preserve()
            ctx.set_source_rgb(*SELECT)
            ctx.set_line_width(3)
            ctx.stroke()
        r_out, r_in = (27, 9) if selected else (25, 9)
        for i, rgb in enumerate(colors):
            a0 = -math.pi / 2 + 2 * math.pi * i / 28
            a1 = a0 + 2 * math.pi / 28
            ctx.arc(cx, cy, r_out, a0, a1)
            ctx.arc_negative(cx, cy, r_in, a1, a0)
            ctx.close_path()
            ctx.set_source_rgb(*hex_rgb(rgb))
            ctx.fill()
        ctx.arc(cx, cy, r_out, 0, 2 * math.pi)
        ctx.set_source_rgb(*NAVY)
        ctx.set_line_width(2.2)
        ctx.stroke()
        ctx.arc(cx, cy, r_in, 0, 2 * math.pi)
        fill_stroke(ctx, WHITE, width=2)
    return s


# ---------------------------------------------------------------- titles

def title_tile(ctx, y, text, highlight):
    x, w, h = 0, 196, 40
    ctx.rectangle(0, y, w, h)
    ctx.set_source_rgb(*WELL)
    ctx.fill()
    rounded_rect(ctx, 3, y + 3, w - 6, h - 6, 12)
    ctx.set_source(vertical_gradient(y, y + h, shade(highlight, 1.55), shade(highlight, 1.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(2.2)
    ctx.stroke()
    size = fit_text_size(ctx, text, 19, w - 24)
    draw_text(ctx, text, size, w / 2, y + h / 2, fill=NAVY)


def titles(page_titles):
    """51 tiles of 196 x 40; page_titles maps a book page number to (title, colour)."""
    s, ctx = surface(196, 2040)
    for t in range(51):
        text, color = page_titles.get(t, (f"Page {t}", SUN))
        title_tile(ctx, 40 * t, text, color)
    return s
