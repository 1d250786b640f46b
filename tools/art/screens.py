"""The intro picture and its dot pattern, the dialog frames, the ending screen, the cursor and the icon."""
import math

import cairo

from style import (BLUE, BROWN, GREEN, NAVY, ORANGE, PINK, PURPLE, RED, SKY_BOTTOM, SKY_TOP, SUN, WELL, WHITE,
                   YELLOW, draw_text, fill_stroke, rainbow_text, rounded_rect, shade, star, surface,
                   vertical_gradient)

LETTERS = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK]


def dot_pattern():
    s, ctx = surface(8, 8)
    ctx.set_source_rgb(*SKY_TOP)
    ctx.paint()
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_source_rgb(*shade(SKY_TOP, 1.45))
    ctx.rectangle(1, 1, 2, 2)
    ctx.fill()
    ctx.set_source_rgb(*shade(SKY_TOP, 0.9))
    ctx.rectangle(5, 5, 2, 2)
    ctx.fill()
    return s


def card(ctx, w, h, top=SKY_TOP, bottom=WHITE, r=26, square=False, backdrop=None):
    """The card every dialog is drawn on. Dialogs are copied onto the page as plain rectangles, so
    theirs is square at the edge (no corners of another background show); the intro's is rounded,
    its corners showing `backdrop`, the pattern the card stands on."""
    if backdrop is not None:
        ctx.set_source(backdrop)
    else:
        ctx.set_source_rgb(*SKY_BOTTOM)
    ctx.paint()
    if square:
        ctx.rectangle(2, 2, w - 4, h - 4)
    else:
        rounded_rect(ctx, 3, 3, w - 6, h - 6, r)
    ctx.set_source(vertical_gradient(0, h, top, bottom))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 11, 11, w - 22, h - 22, r - 8)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2)
    ctx.set_dash([6, 6])
    ctx.stroke()
    ctx.set_dash([])


def button_well(ctx, x, y, w, h):
    rounded_rect(ctx, x - 5, y - 5, w + 10, h + 10, 16)
    ctx.set_source_rgb(*WELL)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(WELL, 0.8))
    ctx.set_line_width(2)
    ctx.stroke()


def rainbow(ctx, cx, cy, r, band):
    for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)):
        ctx.arc(cx, cy, r - i * band, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*c)
        ctx.set_line_width(band + 0.5)
        ctx.stroke()


def smiling_sun(ctx, cx, cy, r):
    for i in range(12):
        a = 2 * math.pi * i / 12
        ctx.move_to(cx + (r + 6) * math.cos(a - 0.16), cy + (r + 6) * math.sin(a - 0.16))
        ctx.line_to(cx + (r + 24) * math.cos(a), cy + (r + 24) * math.sin(a))
        ctx.line_to(cx + (r + 6) * math.cos(a + 0.16), cy + (r + 6) * math.sin(a + 0.16))
        ctx.close_path()
        fill_stroke(ctx, ORANGE, width=2)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, SUN, width=3)
    for dx in (-1, 1):
        ctx.arc(cx + dx * r * 0.35, cy - r * 0.15, r * 0.11, 0, 2 * math.pi)
        ctx.set_source_rgb(*NAVY)
        ctx.fill()
        ctx.arc(cx + dx * r * 0.55, cy + r * 0.2, r * 0.12, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.45, 0.45, 0.6)
        ctx.fill()
    ctx.arc(cx, cy + r * 0.1, r * 0.45, 0.2 * math.pi, 0.8 * math.pi)
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def crayon(ctx, x, y, length, angle, color):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    rounded_rect(ctx, 0, -9, length, 18, 4)
    fill_stroke(ctx, color, width=2.5)
    ctx.rectangle(length * 0.2, -9, length * 0.12, 18)
    ctx.rectangle(length * 0.68, -9, length * 0.12, 18)
    ctx.set_source_rgb(*shade(color, 0.75))
    ctx.fill()
    ctx.move_to(0, -9)
    ctx.line_to(-22, 0)
    ctx.line_to(0, 9)
    ctx.close_path()
    fill_stroke(ctx, shade(color, 1.3), width=2.5)
    ctx.move_to(-14, -3.5)
    ctx.line_to(-22, 0)
    ctx.line_to(-14, 3.5)
    ctx.close_path()
    ctx.set_source_rgb(*color)
    ctx.fill()
    ctx.restore()


def intro_picture():
    s, ctx = surface(460, 468)
    # The picture stands at (282, 150) on the screen's dot pattern: its corners continue that grid.
    dots = cairo.SurfacePattern(dot_pattern())
    dots.set_extend(cairo.EXTEND_REPEAT)
    dots.set_filter(cairo.FILTER_NEAREST)
    dots.set_matrix(cairo.Matrix(x0=282 % 8, y0=150 % 8))
    card(ctx, 460, 468, top=(0.80, 0.93, 1.0), bottom=(1.0, 0.98, 0.90), backdrop=dots)
    rainbow(ctx, 230, 250, 170, 14)
    smiling_sun(ctx, 382, 86, 34)
    for x, y in ((80, 70), (130, 46)):
        for dx, dy, r in ((-18, 4, 16), (0, -8, 20), (20, 2, 16)):
            ctx.arc(x + dx, y + dy, r, 0, 2 * math.pi)
            ctx.set_source_rgb(*WHITE)
            ctx.fill()
    rainbow_text(ctx, "Tallyhue", 66, 230, 188, LETTERS, outline_width=9)
    draw_text(ctx, "My coloring book", 21, 230, 252, fill=NAVY)
    # The crayons stand between the words and the OK button's well (y 383), their tips clear of it.
    for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)):
        crayon(ctx, 80 + i * 58, 334 + (i % 2) * 8, 60, -math.pi / 2.6, c)
    for x, y, r in ((42, 200, 10), (420, 190, 12), (60, 336, 9), (404, 336, 11)):
        star(ctx, x, y, r, r * 0.45)
        fill_stroke(ctx, YELLOW, width=2)
    button_well(ctx, 168, 388, 128, 50)
    return s


def about_frame():
    s, ctx = surface(360, 360)
    card(ctx, 360, 360, top=(0.84, 0.95, 0.84), bottom=(1.0, 0.98, 0.90), square=True)
    rainbow_text(ctx, "Tallyhue", 46, 180, 62, LETTERS, outline_width=7)
    draw_text(ctx, "Version 1.0", 18, 180, 112)
    for i, c in enumerate((RED, YELLOW, GREEN, BLUE)):
        crayon(ctx, 118 + i * 40, 186, 44, -math.pi / 2.2, c)
    lines = ["For parents: choose a color, then", "click a space on the page to fill it.",
             "Your child's coloring is kept", "for next time."]
    for i, line in enumerate(lines):
        draw_text(ctx, line, 12.5, 180, 214 + i * 18)
    button_well(ctx, 114, 296, 128, 50)
    return s


def solution_question_frame():
    s, ctx = surface(312, 290)
    card(ctx, 312, 290, top=(0.93, 0.88, 1.0), bottom=(1.0, 0.98, 0.90), square=True)
    draw_text(ctx, "Show the finished", 20, 156, 40)
    draw_text(ctx, "picture?", 20, 156, 68)
    # a little framed picture under a light bulb: "the picture, all coloured in"
    rounded_rect(ctx, 106, 100, 100, 76, 8)
    fill_stroke(ctx, WHITE, width=3)
    rounded_rect(ctx, 114, 108, 84, 60, 5)
    ctx.set_source(vertical_gradient(108, 168, (0.6, 0.85, 1.0), (0.75, 0.9, 1.0)))
    ctx.fill()
    ctx.move_to(114, 168)
    ctx.curve_to(140, 140, 170, 140, 198, 168)
    ctx.close_path()
    ctx.set_source_rgb(*GREEN)
    ctx.fill()
    ctx.arc(178, 124, 9, 0, 2 * math.pi)
    ctx.set_source_rgb(*SUN)
    ctx.fill()
    draw_text(ctx, "?", 54, 262, 138, fill=PURPLE, outline=NAVY, outline_width=5)
    draw_text(ctx, "?", 40, 56, 128, fill=ORANGE, outline=NAVY, outline_width=5)
    for x in (20, 164):
        button_well(ctx, x, 226, 128, 50)
    return s


def solution_frame():
    s, ctx = surface(312, 290)
    card(ctx, 312, 290, top=(1.0, 0.93, 0.80), bottom=(1.0, 0.98, 0.90), square=True)
    rounded_rect(ctx, 13, 13, 286, 188, 10)               # a mat around the 272 x 174 picture at (20, 20)
    fill_stroke(ctx, WHITE, width=3)
    ctx.rectangle(20, 20, 272, 174)
    ctx.set_source_rgb(0.94, 0.94, 0.94)
    ctx.fill()
    for x in (40, 272):
        star(ctx, x, 251, 10, 4.5)
        fill_stroke(ctx, YELLOW, width=2)
    button_well(ctx, 90, 226, 128, 50)
    return s


def print_frame():
    """The print dialog's card at its tallest (four printers). Shorter dialogs show its top and
    then its last 32 rows, so below the title band it is the same from row to row."""
    w, h = 480, 500
    s, ctx = surface(w, h)
    ctx.set_source_rgb(*SKY_BOTTOM)
    ctx.paint()
    ctx.rectangle(2, 2, w - 4, h - 4)
    ctx.set_source(vertical_gradient(0, 110, (0.80, 0.90, 1.0), (1.0, 0.98, 0.90)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 11, 11, w - 22, h - 22, 18)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2)
    ctx.stroke()
    rainbow_text(ctx, "Print", 40, w / 2, 48, LETTERS, outline_width=6)
    for x in (150, 330):
        star(ctx, x, 48, 10, 4.5)
        fill_stroke(ctx, YELLOW, width=2)
    return s


def ending_screen():
    s, ctx = surface(1024, 768)
    ctx.set_source(vertical_gradient(0, 768, SKY_TOP, (0.85, 0.95, 1.0)))
    ctx.paint()
    rainbow(ctx, 512, 560, 420, 30)
    smiling_sun(ctx, 850, 130, 62)
    for x, y in ((160, 150), (380, 90), (700, 300)):
        for dx, dy, r in ((-34, 8, 30), (0, -14, 38), (38, 4, 30)):
            ctx.arc(x + dx, y + dy, r, 0, 2 * math.pi)
            ctx.set_source_rgb(*WHITE)
            ctx.fill()
    ctx.move_to(0, 600)
    ctx.curve_to(300, 540, 700, 560, 1024, 610)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    fill_stroke(ctx, GREEN, width=4)
    rainbow_text(ctx, "Bye-bye!", 110, 512, 380, LETTERS, outline_width=12)
    draw_text(ctx, "See you soon for more coloring!", 34, 512, 480, fill=NAVY, outline=WHITE, outline_width=8)
    for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK, BROWN)):
        crayon(ctx, 120 + i * 36 + (600 if i > 3 else 0), 660 + (i % 2) * 12, 70, -math.pi / 2.3, c)
    button_well(ctx, 450, 696, 124, 52)
    return s


def edit_cursor():
    """A crayon pointing up-left, its tip at (0, 0): black outline, white body, transparent around it."""
    s, ctx = surface(32, 32, alpha=True)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    body = [(0, 0), (9, 3), (29, 23), (23, 29), (3, 9)]
    ctx.move_to(*body[0])
    for p in body[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 1)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(6, 4)
    ctx.line_to(4, 6)
    ctx.move_to(12, 6)
    ctx.line_to(6, 12)
    ctx.move_to(21, 15)
    ctx.line_to(15, 21)
    ctx.stroke()
    ctx.rectangle(0, 0, 3, 3)
    ctx.fill()
    return s


def icon(size):
    s, ctx = surface(size, size, alpha=True)
    ctx.scale(size / 256, size / 256)
    rounded_rect(ctx, 8, 8, 240, 240, 56)
    ctx.set_source(vertical_gradient(8, 248, SKY_TOP, SKY_BOTTOM))
    ctx.fill_preserve()
    ctx.set_source_rgb(*NAVY)
    ctx.set_line_width(10)
    ctx.stroke()
    ctx.save()
    rounded_rect(ctx, 8, 8, 240, 240, 56)
    ctx.clip()
    rainbow(ctx, 128, 200, 150, 20)
    ctx.restore()
    ctx.save()
    ctx.translate(70, 210)
    ctx.scale(2.6, 2.6)
    crayon(ctx, 0, 0, 44, -math.pi / 3.2, RED)
    ctx.restore()
    star(ctx, 190, 70, 34, 15)
    fill_stroke(ctx, YELLOW, width=7)
    return s
