"""The swatch picture of a colour tinted from its layers, as the program tints it: numpy only, so
that the screenshot checks of the tests can use it too."""
import os
import re

import numpy as np

NAVY = (0.17, 0.23, 0.40)
OUTLINE = NAVY
DARK_OUTLINE = (0.45, 0.5, 0.65)  # a dark paint's edge would vanish in navy


def is_dark(color):
    return sum(color) < 0.45


def hex_rgb(value):
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0


def to_bytes(color):
    """A colour of 0-1 floats as the drawing library turns it into bytes."""
    return [int(v * 65535 + 0.5) >> 8 for v in color]


def over(color, coverage, below):
    """Laying colour over `below` with an 8-bit coverage, rounded as the program (and cairo) do."""
    def mul(a, b):
        t = a * b + 0x7F
        return ((t >> 8) + t) >> 8
    c = coverage[:, :, None].astype(np.int32)
    return mul(np.asarray(color, np.int32)[None, None, :], c) + mul(below, 255 - c)


def tint(well, masks, rgb):
    """The picture of colour rgb (0xRRGGBB) from the well and the masks, (h, w, 3) arrays in R, G, B
    order: the paint by the red coverage, its outline by the green, the star's outline by the blue."""
    color = hex_rgb(rgb)
    m = np.asarray(masks, np.int32)
    out = over(to_bytes(color), m[:, :, 0], np.asarray(well, np.int32))
    out = over(to_bytes(DARK_OUTLINE if is_dark(color) else OUTLINE), m[:, :, 1], out)
    return over(to_bytes(NAVY), m[:, :, 2], out)


def page_colors(root):
    """The program's page colours, 0xRRGGBB, from src/pages/PageColors.h under root."""
    text = open(os.path.join(root, "src", "pages", "PageColors.h")).read()
    body = text[text.index("{"):text.index("};")]
    return [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})", body)]
