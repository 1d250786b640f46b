#!/usr/bin/env python3
"""Checks a printed page rendered at the printer's resolution (a binary PPM) against the layout
the job logged (its log lines on stdin): orientation, the top image and the framed page at their
rectangles, within the rounding of the rendering.

usage: check_printed_page.py page.ppm landscape|portrait < log messages
"""
import re
import sys

TOLERANCE = 3  # pixels, for the rounding of the page placement and of the rendering


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    pixels = data[fields.end():]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def last_rect(lines, name):
    found = None
    for line in lines:
        m = re.match(name + r"-> left (-?\d+) top (-?\d+) right (-?\d+) bottom (-?\d+) $", line)
        if m:
            found = tuple(int(v) for v in m.groups())
    if found is None:
        sys.exit("no %s line in the log" % name)
    return found


def main():
    path, orientation = sys.argv[1], sys.argv[2]
    lines = sys.stdin.read().splitlines()
    tl, tt, tw, th = last_rect(lines, "rcBMPTop")
    pl, pt, pw, ph = last_rect(lines, "rcBMPBottom")
    width, height, rows = read_ppm(path)
    errors = []

    def check(condition, text):
        if not condition:
            errors.append(text)

    def near(actual, expected, what):
        check(abs(actual - expected) <= TOLERANCE, "%s at %d, the layout says %d" % (what, actual, expected))

    check((width > height) == (orientation == "landscape"), "the sheet is %d x %d, not %s" % (width, height, orientation))

    # Everything printed lies in the two rectangles: the bounding box of what is not white.
    nonwhite = bytes(1 if b < 235 else 0 for b in range(256))
    marked = [r.translate(nonwhite) for r in rows]
    used = [y for y, r in enumerate(marked) if 1 in r]
    check(bool(used), "the sheet is blank")
    if not used:
        print("\n".join(errors))
        return 1
    left = min(r.find(1) for r in marked if 1 in r) // 3
    right = max(r.rfind(1) for r in marked if 1 in r) // 3
    near(left, pl, "the left edge")
    near(right + 1, pl + pw, "the right edge")
    near(used[0], tt, "the top edge of the top image")
    near(used[-1] + 1, pt + ph, "the bottom edge of the page")
    check(tl == pl and tw == pw, "the top image and the page do not share their columns")

    def pixel(x, y):
        return tuple(rows[y][x * 3:x * 3 + 3])

    def dark(x, y):
        return max(pixel(x, y)) < 80

    frame = pw * 6 // 856
    inside = frame // 2
    page_rows = range(pt + TOLERANCE, pt + ph - TOLERANCE)
    check(all(dark(pl + inside, y) for y in page_rows), "no black frame on the left")
    check(all(dark(pl + pw - 1 - inside, y) for y in page_rows), "no black frame on the right")
    check(all(dark(x, pt + ph - 1 - inside) for x in range(pl, pl + pw)), "no black frame at the bottom")
    # The frame starts where the page starts: above it is the top image, which is not black.
    column = pl + inside
    first_dark = next((y for y in range(tt, pt + ph) if dark(column, y)), None)
    check(first_dark is not None, "the left frame is missing")
    if first_dark is not None:
        near(first_dark, pt, "the top of the page")
    middle = [pixel(x, tt + th // 2) for x in range(tl, tl + tw)]
    check(sum(min(p) < 235 for p in middle) > len(middle) // 2, "the top image is not in its place")

    # The coloured areas: red on the left half of the page, blue on the right.
    def count(colour, x0, x1, within=40):
        n = 0
        for y in range(pt + frame, pt + ph - frame, 5):
            for x in range(x0, x1, 5):
                p = pixel(x, y)
                n += all(abs(a - b) < within for a, b in zip(p, colour))
        return n

    half = pl + pw // 2
    check(count((0xCD, 0x21, 0x0B), pl + frame, half) > 1000, "no red areas on the left half")
    check(count((0x01, 0x48, 0xB3), half, pl + pw - frame) > 1000, "no blue areas on the right half")
    check(count((0x01, 0x48, 0xB3), pl + frame, half - 20) == 0, "blue areas on the left half")
    # Blank areas print white, not the screen's light grey.
    check(count((0xEF, 0xEF, 0xEF), pl + frame, pl + pw - frame, 6) < 50, "blank areas printed grey")

    print("sheet %d x %d, printed from (%d, %d) to (%d, %d); page starts at %s" %
          (width, height, left, used[0], right + 1, used[-1] + 1, first_dark))
    if errors:
        print("\n".join(errors))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
