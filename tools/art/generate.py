"""Regenerates every picture, sound, page and the music of the book from the sources in this folder."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import controls  # noqa: E402
import sounds  # noqa: E402
from style import load_page_colors, save  # noqa: E402

BITMAPS = os.path.join(ROOT, "src", "resources", "bitmaps")


def generate_controls(page_colors):
    top_bottom, left_right = controls.border_pieces()
    save(top_bottom, os.path.join(BITMAPS, "TopBottomBorder.png"))
    save(left_right, os.path.join(BITMAPS, "LeftRightBorder.png"))
    for name, s in controls.buttons().items():
        save(s, os.path.join(BITMAPS, name + ".png"))
    for g in range(8):
        save(controls.tab(page_colors[1 + 28 * g: 29 + 28 * g]), os.path.join(BITMAPS, f"{91 + g}.png"))
    for c in range(1, 225):
        save(controls.swatch(page_colors[c]), os.path.join(BITMAPS, f"{100 + c}.png"))


def main():
    os.makedirs(BITMAPS, exist_ok=True)
    page_colors = load_page_colors(os.path.join(ROOT, "src", "pages", "PageColors.h"))
    if "--no-sounds" not in sys.argv:
        sounds.generate(os.path.join(ROOT, "src", "resources", "sounds"))
    generate_controls(page_colors)


if __name__ == "__main__":
    main()
