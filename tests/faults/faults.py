#!/usr/bin/python3
"""Checks for the fault matrix; each command exits 1 with a reason on failure.

  box SHOT          a message box is on screen (its OK button's blue covers a button's area)
  nobox SHOT        no message box is on screen
  page FILE         the file is a whole page file: "T1", a blank one-bit or a colored eight-bit
                    page of 844 x 540 whose headers tell the truth about its size
"""
import struct
import sys

import numpy as np
from PIL import Image

BOX_BUTTON = (0x2F, 0x6F, 0xEB)


def fail(reason):
    print("faults: " + reason)
    sys.exit(1)


def box_pixels(path):
    img = np.asarray(Image.open(path).convert("RGB")).astype(np.int32)
    return int(np.all(img == BOX_BUTTON, axis=2).sum())


def check_page(path):
    data = open(path, "rb").read()
    if len(data) < 54 or data[:2] != b"T1":
        fail(f"{path}: no page file header ({len(data)} bytes)")
    bf_size, _, _, off_bits = struct.unpack_from("<IHHI", data, 2)
    _, width, height, _, bits, compression, size_image = struct.unpack_from("<IiiHHII", data, 14)
    if (width, height, compression) != (844, 540, 0):
        fail(f"{path}: {width} x {height}, compression {compression}")
    if bits == 1:
        if off_bits + 108 * 540 > len(data):
            fail(f"{path}: blank page of {len(data)} bytes is short")
        return "blank"
    if bits == 8:
        if (off_bits, size_image, bf_size, len(data)) != (1078, 455760, 456838, 456838):
            fail(f"{path}: colored page with offset {off_bits}, image {size_image}, size {bf_size}/{len(data)}")
        return "colored"
    fail(f"{path}: {bits} bits per pixel")


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "box":
        if box_pixels(args[0]) < 2000:
            fail(f"no message box in {args[0]}")
    elif command == "nobox":
        if box_pixels(args[0]) >= 2000:
            fail(f"a message box in {args[0]}")
    elif command == "page":
        print(check_page(args[0]))
    else:
        fail("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
