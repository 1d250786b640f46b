"""Composes the screens the way the program does, from the generated files, to look at them as a whole."""
import os

import cairo

import controls
import layout
from style import from_array, load_page_colors, surface


def _png(folder, name):
    return cairo.ImageSurface.create_from_png(os.path.join(folder, name + ".png"))


def _blit(ctx, src, sx, sy, w, h, dx, dy):
    ctx.save()
    ctx.rectangle(dx, dy, w, h)
    ctx.clip()
    ctx.set_source_surface(src, dx - sx, dy - sy)
    ctx.paint()
    ctx.restore()


def page_screen(bitmaps, top_image, page_image, title_number):
    """top_image and page_image are surfaces (the page already in its colours)."""
    s, ctx = surface(1024, 768)
    tb = _png(bitmaps, "TopBottomBorder")
    lr = _png(bitmaps, "LeftRightBorder")
    _blit(ctx, tb, 0, 0, 1024, 90, 0, 0)
    _blit(ctx, tb, 0, 90, 1024, 90, 0, 678)
    _blit(ctx, lr, 0, 0, 90, 588, 0, 90)
    _blit(ctx, lr, 90, 0, 90, 588, 934, 90)
    _blit(ctx, top_image, 0, 0, 844, 48, 90, 90)
    _blit(ctx, page_image, 0, 0, 844, 540, 90, 138)
    _blit(ctx, _png(bitmaps, "Titles"), 0, 40 * title_number, 196, 40, 414, 705)
    for name, (x, y, w, h) in layout.COMMAND_BUTTONS.items():
        _blit(ctx, _png(bitmaps, name + "Btn"), 0, 0, w, h, x, y)
    for i, (x, y, w, h) in enumerate(layout.TABS):
        _blit(ctx, _png(bitmaps, str(91 + i)), 0, h if i == 1 else 0, w, h, x, y)
    well, masks = _png(bitmaps, "SwatchWell"), _png(bitmaps, "SwatchMasks")
    colors = load_page_colors(os.path.join(bitmaps, "..", "..", "pages", "PageColors.h"))
    for k, (x, y, w, h) in enumerate(layout.SWATCHES):
        picture = from_array(controls.tint_swatch(well, masks, colors[28 + k + 1]).astype("uint8"))
        _blit(ctx, picture, w if k == 0 else 0, 0, w, h, x, y)
    return s


def intro_screen(bitmaps):
    s, ctx = surface(1024, 768)
    dots = _png(bitmaps, "DotPattern")
    for y in range(0, 768, 8):
        for x in range(0, 1024, 8):
            _blit(ctx, dots, 0, 0, 8, 8, x, y)
    y = 158
    while y < 618:
        _blit(ctx, dots, 0, 0, 8, 8, 742, y)
        y += 8
    x = 290
    while x < 742:
        _blit(ctx, dots, 0, 0, 8, 8, x, 618)
        x += 8
    _blit(ctx, _png(bitmaps, "IntroScr"), 0, 0, 460, 468, 282, 150)
    _blit(ctx, _png(bitmaps, "OKButtonUp"), 0, 0, 128, 50, 450, 538)
    return s


def dialog_on(screen, bitmaps, frame, buttons, picture=None):
    """A dialog centred over a screen: its frame, its buttons at their places, an optional picture."""
    s, ctx = surface(1024, 768)
    ctx.set_source_surface(screen)
    ctx.paint()
    bg = _png(bitmaps, frame)
    w, h = bg.get_width(), bg.get_height()
    x0, y0 = (1024 - w) // 2, (768 - h) // 2
    _blit(ctx, bg, 0, 0, w, h, x0, y0)
    if picture is not None:
        _blit(ctx, picture, 0, 0, picture.get_width(), picture.get_height(), x0 + 40, y0 + 36)
    for name, bx, by in buttons:
        b = _png(bitmaps, name)
        _blit(ctx, b, 0, 0, b.get_width(), b.get_height(), x0 + bx, y0 + by)
    return s
