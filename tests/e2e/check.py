#!/usr/bin/python3
"""Checks on screenshots for the end-to-end tests; each command exits 1 with a reason on failure.

  same SHOT X Y W H IMAGE SX SY [TOLERANCE]   the shot's rectangle equals the image's rectangle;
                                               IMAGE swatch:C is the swatch picture of colour C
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
  panel SHOT X Y                               prints "X Y W H" around the white area at (X, Y): a
                                               message box's panel
  sameoutside A B X Y W H TOLERANCE            the shots differ by at most TOLERANCE per channel
                                               everywhere but the rectangle
  viewport SHOT                                prints "X Y W H" of the 1024 x 768 book scaled to fit
                                               the shot and centred, as the program shows it
  letterbox SHOT                               the book fills its viewport (no black at its edges)
                                               and everything outside it is black
  upscaled SMALL BIG FACTOR                    BIG is SMALL with each pixel a FACTOR x FACTOR block
  nodark SHOT X Y W H [IX IY IW IH]            no dark pixel (an outline) in the rectangle, leaving out
                                               the inner rectangle if given
  connected SHOT X1 Y1 X2 Y2 WIDTH [BX BY BW BH]  a blank way at least WIDTH pixels wide leads
                                               from one point to the other (inside the box if given)
  sharp SMALL BIG Y                            along row Y of the page, every outline of SMALL stays
                                               pure dark in BIG, with less than one source pixel of
                                               grey beside it
"""
import os
import struct
import sys
from collections import deque

import numpy as np
from PIL import Image

PAGE = (90, 138, 844, 540)


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load(path):
    if path.startswith("swatch:"):
        return swatch_picture(int(path[len("swatch:"):]))
    return np.asarray(Image.open(path).convert("RGB")).astype(np.int32)


def swatch_picture(color):
    """The 128 x 64 picture the program tints for colour index `color` from its swatch layers."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
    import swatch_tint
    bitmaps = os.path.join(ROOT, "src", "resources", "bitmaps")
    layers = [load(os.path.join(bitmaps, name + ".png")) for name in ("SwatchWell", "SwatchMasks")]
    return swatch_tint.tint(*layers, swatch_tint.page_colors(ROOT)[color])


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


def luma(pixels):
    return (pixels[..., 0] * 299 + pixels[..., 1] * 587 + pixels[..., 2] * 114) // 1000


def viewport(img):
    """Where the program shows the 1024 x 768 book on a screen the size of `img`."""
    h, w = img.shape[:2]
    vw, vh = w, 768 * w // 1024
    if w * 768 > h * 1024:
        vw, vh = 1024 * h // 768, h
    return (w - vw) // 2, (h - vh) // 2, vw, vh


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
    elif cmd == "nodark":
        img = load(argv[1])
        x, y, w, h = map(int, argv[2:6])
        dark = np.zeros(img.shape[:2], dtype=bool)
        dark[y:y + h, x:x + w] = luma(img[y:y + h, x:x + w]) < 110
        if len(argv) > 6:
            ix, iy, iw, ih = map(int, argv[6:10])
            dark[iy:iy + ih, ix:ix + iw] = False
        if dark.any():
            ys, xs = np.nonzero(dark)
            fail(f"{len(xs)} dark pixels, the first at ({xs[0]},{ys[0]})")
    elif cmd == "connected":
        img = load(argv[1])
        x1, y1, x2, y2, width = map(int, argv[2:7])
        box = tuple(map(int, argv[7:11])) if len(argv) > 7 else (0, 0, img.shape[1], img.shape[0])
        # Blank pixels with a whole width x width square of blank around them: a channel between
        # the two points must be at least that wide.
        blank = np.all(img == rgb("EFEFEF"), axis=2)
        r = width // 2
        wide = blank.copy()
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                wide &= np.roll(np.roll(blank, dy, axis=0), dx, axis=1)
        inside = np.zeros(wide.shape, dtype=bool)
        inside[box[1]:box[1] + box[3], box[0]:box[0] + box[2]] = True
        wide &= inside
        if not (wide[y1, x1] and wide[y2, x2]):
            fail("a point is not inside a blank area")
        if not flood(wide, x1, y1)[y2, x2]:
            fail(f"no blank way {width} pixels wide from ({x1},{y1}) to ({x2},{y2})")
    elif cmd == "panel":
        img = load(argv[1])
        mask = flood(np.all(img == 255, axis=2), int(argv[2]), int(argv[3]))
        ys, xs = np.nonzero(mask)
        print(xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)
    elif cmd == "sameoutside":
        a, b = load(argv[1]), load(argv[2])
        x, y, w, h, tolerance = map(int, argv[3:8])
        bad = np.any(np.abs(a - b) > tolerance, axis=2)
        bad[y:y + h, x:x + w] = False
        if bad.any():
            ys, xs = np.nonzero(bad)
            fail(f"{len(xs)} pixels differ beyond {tolerance}, the first at ({xs[0]},{ys[0]})")
    elif cmd == "viewport":
        print(*viewport(load(argv[1])))
    elif cmd == "letterbox":
        img = load(argv[1])
        x, y, w, h = viewport(img)
        black = np.all(img == 0, axis=2)
        outside = np.ones(black.shape, dtype=bool)
        outside[y:y + h, x:x + w] = False
        if not np.all(black[outside]):
            fail(f"{int(np.count_nonzero(outside & ~black))} pixels outside the book are not black")
        edges = np.concatenate([black[y, x:x + w], black[y + h - 1, x:x + w], black[y:y + h, x], black[y:y + h, x + w - 1]])
        if np.count_nonzero(edges) > edges.size // 10:
            fail(f"{int(np.count_nonzero(edges))} pixels along the book's edges are black")
    elif cmd == "upscaled":
        small, big, f = load(argv[1]), load(argv[2]), int(argv[3])
        up = small.repeat(f, axis=0).repeat(f, axis=1)
        if up.shape != big.shape:
            fail(f"shapes differ: {up.shape} {big.shape}")
        bad = int(np.count_nonzero(np.any(up != big, axis=2)))
        if bad:
            fail(f"{bad} pixels differ from the {f}x copy")
    elif cmd == "sharp":
        small, big, row = load(argv[1]), load(argv[2]), int(argv[3])
        x0, y0, w, h = viewport(big)
        scale = w / 1024
        blank = rgb("EFEFEF")
        line = small[row]
        dark = np.all(line == 0, axis=1)
        px = PAGE[0]
        runs = []
        x = px + 1
        while x < px + PAGE[2] - 1:
            if dark[x] and np.array_equal(line[x - 1], blank):
                end = x
                while dark[end]:
                    end += 1
                if np.array_equal(line[end], blank):
                    runs.append((x, end))
                x = end
            x += 1
        if len(runs) < 3:
            fail(f"only {len(runs)} outlines on row {row}")
        by = y0 + int((row + 0.5) * scale)
        out = big[by]
        for a, b in runs:
            left, right = x0 + int(a * scale), x0 + int(np.ceil(b * scale))
            span = out[left - 3:right + 3]
            pure = np.all(span == 0, axis=1)
            grey = ~pure & ~np.all(span == blank, axis=1)
            if not pure.any():
                fail(f"the outline at x {a}-{b - 1} has no dark core")
            first, last = np.flatnonzero(pure)[[0, -1]]
            before, after = int(np.count_nonzero(grey[:first])), int(np.count_nonzero(grey[last + 1:]))
            if max(before, after) >= scale:
                fail(f"the outline at x {a}-{b - 1} has {before} and {after} grey pixels beside it")
        print(len(runs))
    else:
        fail("unknown command " + cmd)


if __name__ == "__main__":
    main(sys.argv[1:])
