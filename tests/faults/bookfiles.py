#!/usr/bin/python3
"""Book files of the kinds that image tools write, and checks on what the program made of them.

  short-table BLANK OUT      OUT: BLANK (a delivered one-bit page) as an 8-bit page of the book's own
                             indexes (0 outline, 225 blank) whose colour table has only 16 entries
  white-first BLANK OUT      OUT: BLANK with its two colours listed white first, the bits turned over
  solution W H OUT           OUT: a 24-bit solution picture of W x H pixels, all magenta (FF00FF)
  book-colours PAGE          the colored page file's colour table is the book's (PageColors)
  colour-count SHOT RRGGBB MIN   the screenshot has at least MIN pixels of that colour
  one-colour SHOT X Y W H    the rectangle of the screenshot is of one colour
"""
import os
import re
import struct
import sys

import numpy as np
from PIL import Image

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")


def fail(reason):
    print("bookfiles: " + reason)
    sys.exit(1)


def headers(width, height, bits, off_bits, size_image, colours):
    file_header = b"T1" + struct.pack("<IHHI", off_bits + size_image, 0, 0, off_bits)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, size_image, 0, 0, colours, 0)
    return file_header + info


def blank_rows(path):
    data = open(path, "rb").read()
    off_bits, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width + 31) // 32 * 4
    return data, off_bits, width, height, stride


def book_colours():
    text = open(os.path.join(SOURCE, "src", "pages", "PageColors.h")).read()
    colours = [int(c, 16) for c in re.findall(r"0x([0-9A-Fa-f]{6})\b", text)]
    if len(colours) != 226:
        fail(f"{len(colours)} colours in PageColors.h")
    return colours + [0] * 29 + [0xFFFFFF]


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "short-table":
        data, off_bits, width, height, stride = blank_rows(args[0])
        pixels = bytearray()
        for row in range(height):
            line = data[off_bits + row * stride:off_bits + (row + 1) * stride]
            for x in range(width):
                pixels.append(225 if line[x // 8] & (0x80 >> (x % 8)) else 0)
        table = b"".join(struct.pack("<BBBB", g, g, g, 0) for g in range(0, 256, 17))
        out = headers(width, height, 8, 54 + len(table), len(pixels), 16) + table + bytes(pixels)
        open(args[1], "wb").write(out)
    elif command == "white-first":
        data, off_bits, width, height, stride = blank_rows(args[0])
        pixels = bytes(b ^ 0xFF for b in data[off_bits:])
        out = headers(width, height, 1, 62, len(pixels), 2) + b"\xff\xff\xff\x00\x00\x00\x00\x00" + pixels
        open(args[1], "wb").write(out)
    elif command == "solution":
        width, height = int(args[0]), int(args[1])
        stride = (width * 24 + 31) // 32 * 4
        row = b"\xff\x00\xff" * width + b"\x00" * (stride - 3 * width)
        open(args[2], "wb").write(headers(width, height, 24, 54, stride * height, 0) + row * height)
    elif command == "book-colours":
        data = open(args[0], "rb").read()
        for i, colour in enumerate(book_colours()):
            b, g, r = data[54 + 4 * i:57 + 4 * i]
            if (r << 16 | g << 8 | b) != colour:
                fail(f"entry {i} is {r:02X}{g:02X}{b:02X}, not {colour:06X}")
    elif command == "colour-count":
        img = np.asarray(Image.open(args[0]).convert("RGB")).astype(np.int32)
        colour = [int(args[1][i:i + 2], 16) for i in (0, 2, 4)]
        count = int(np.all(img == colour, axis=2).sum())
        if count < int(args[2]):
            fail(f"{count} pixels of {args[1]}")
    elif command == "one-colour":
        img = np.asarray(Image.open(args[0]).convert("RGB")).astype(np.int32)
        x, y, w, h = map(int, args[1:5])
        part = img[y:y + h, x:x + w].reshape(-1, 3)
        if len(np.unique(part, axis=0)) != 1:
            fail(f"{len(np.unique(part, axis=0))} colours at ({x},{y}) {w}x{h}")
    else:
        fail("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
