#!/usr/bin/python3
"""Checks on screenshots for the end-to-end tests; each command exits 1 with a reason on failure.

  same SHOT X Y W H IMAGE SX SY [TOLERANCE]   the shot's rectangle equals the image's rectangle
  color SHOT X Y RRGGBB                        the pixel has that colour
  region SHOT X Y RRGGBB                       prints the size of the 4-connected area of pixels of
                                               that colour around (X, Y)
  filled BEFORE AFTER X Y OLD NEW              exactly the 4-connected OLD-coloured area around (X, Y)
                                               of BEFORE became NEW in AFTER, inside the page area
  differs A B X Y W H                          the two shots differ inside the rectangle
  pageindex PAGEFILE X Y                       prints the colour index at page point (X, Y) of a
                                               colored (8-bit) page file
  blankat SHOT MIN                             prints "X Y" of a point inside a blank area of at
                                               least MIN pixels (screen coordinates of the shot)
"""
import struct
import sys
from collections import deque

import numpy as np
from PIL import Image

PAGE = (90, 138, 844, 540)


def load(path):
    return np.asarray(Image.open(path).convert("RGB")).astype(np.int32)


def rgb(text):
    v = int(text, 16)
    return np.array([(v >> 16) & 255, (v >> 8) & 255, v & 255])


def fail(reason):
    print("check: " + reason)
    sys.exit(1)


def area(img, x, y, colour):
    """The 4-connected area of `colour` around (x, y) inside the page area, as a boolean mask."""
    px, py, pw, ph = PAGE
    mask = np.zeros(img.shape[:2], dtype=bool)
    same = np.all(img == colour, axis=2)
    if not same[y, x]:
        return mask
    todo = deque([(x, y)])
    mask[y, x] = True
    while todo:
        cx, cy = todo.popleft()
        for nx, ny in ((cx, cy - 1), (cx, cy + 1), (cx - 1, cy), (cx + 1, cy)):
            if px <= nx < px + pw and py <= ny < py + ph and same[ny, nx] and not mask[ny, nx]:
                mask[ny, nx] = True
                todo.append((nx, ny))
    return mask


def flood(same, x, y):
    """The 4-connected area of True pixels of `same` around (x, y), anywhere on the shot."""
    h, w = same.shape
    mask = np.zeros(same.shape, dtype=bool)
    todo = deque([(x, y)])
    mask[y, x] = True
    while todo:
        cx, cy = todo.popleft()
        for nx, ny in ((cx, cy - 1), (cx, cy + 1), (cx - 1, cy), (cx + 1, cy)):
            if 0 <= nx < w and 0 <= ny < h and same[ny, nx] and not mask[ny, nx]:
                mask[ny, nx] = True
                todo.append((nx, ny))
    return mask


def main(argv):
    cmd = argv[0]
    if cmd == "same":
        shot, x, y, w, h, image, sx, sy = argv[1], *map(int, argv[2:6]), argv[6], *map(int, argv[7:9])
        tolerance = int(argv[9]) if len(argv) > 9 else 0
        a = load(shot)[y:y + h, x:x + w]
        b = load(image)[sy:sy + h, sx:sx + w]
        if a.shape != b.shape:
            fail(f"shapes differ: {a.shape} {b.shape}")
        bad = int(np.count_nonzero(np.any(np.abs(a - b) > tolerance, axis=2)))
        if bad:
            fail(f"{bad} of {w * h} pixels differ at ({x},{y}) {w}x{h} from {image} ({sx},{sy})")
    elif cmd == "color":
        img = load(argv[1])
        x, y = int(argv[2]), int(argv[3])
        got = img[y, x]
        if not np.array_equal(got, rgb(argv[4])):
            fail(f"pixel ({x},{y}) is {''.join(f'{c:02X}' for c in got)}, not {argv[4]}")
    elif cmd == "region":
        img = load(argv[1])
        print(int(np.count_nonzero(area(img, int(argv[2]), int(argv[3]), rgb(argv[4])))))
    elif cmd == "filled":
        before, after = load(argv[1]), load(argv[2])
        x, y = int(argv[3]), int(argv[4])
        old, new = rgb(argv[5]), rgb(argv[6])
        mask = area(before, x, y, old)
        if not mask.any():
            fail(f"({x},{y}) was not {argv[5]} before")
        px, py, pw, ph = PAGE
        page = np.zeros(mask.shape, dtype=bool)
        page[py:py + ph, px:px + pw] = True
        became = np.all(after == new, axis=2)
        changed = np.any(before != after, axis=2) & page
        if not np.all(became[mask]):
            fail(f"{int(np.count_nonzero(mask & ~became))} pixels of the area did not become {argv[6]}")
        if np.any(changed & ~mask):
            fail(f"{int(np.count_nonzero(changed & ~mask))} pixels outside the area changed")
        print(int(np.count_nonzero(mask)))
    elif cmd == "differs":
        a, b = load(argv[1]), load(argv[2])
        x, y, w, h = map(int, argv[3:7])
        if np.array_equal(a[y:y + h, x:x + w], b[y:y + h, x:x + w]):
            fail("the shots are the same there")
    elif cmd == "pageindex":
        data = open(argv[1], "rb").read()
        offbits, = struct.unpack_from("<I", data, 10)
        width, height = struct.unpack_from("<ii", data, 18)
        bits, = struct.unpack_from("<H", data, 28)
        if data[:2] != b"T1" or bits != 8:
            fail("not a colored page file")
        x, y = int(argv[2]), int(argv[3])
        print(data[offbits + (height - 1 - y) * width + x])
    elif cmd == "blankat":
        img = load(argv[1])
        blank = np.all(img == rgb("EFEFEF"), axis=2)
        h, w = blank.shape
        for y in range(h // 8, h - h // 8, max(1, h // 30)):
            for x in range(w // 8, w - w // 8, max(1, w // 40)):
                # Far from any edge of the area, so that scaling cannot blur the point itself.
                if blank[y - 3:y + 4, x - 3:x + 4].all():
                    if np.count_nonzero(flood(blank, x, y)) >= int(argv[2]):
                        print(x, y)
                        return
        fail("no blank area")
    else:
        fail("unknown command " + cmd)


if __name__ == "__main__":
    main(sys.argv[1:])
