"""Writes the book's page files: bitmap-file layout with the "T1" signature, bottom row first."""
import struct

import numpy as np

SIGNATURE = b"T1"


def _headers(width, height, bits, image_size, table_size):
    offset = 14 + 40 + table_size
    file_header = SIGNATURE + struct.pack("<IHHI", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, 0, 0)
    return file_header + info


def write_mono(path, area):
    """area: (h, w) bool, True for area pixels (bit 1), False for outline (bit 0); leftmost pixel is bit 7."""
    h, w = area.shape
    row_bytes = (w + 31) // 32 * 4
    rows = np.zeros((h, row_bytes * 8), np.uint8)
    rows[:, :w] = area
    packed = np.packbits(rows, axis=1, bitorder="big")[::-1]
    table = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    with open(path, "wb") as f:
        f.write(_headers(w, h, 1, packed.size, len(table)) + table + packed.tobytes())


def write_true_color(path, rgb):
    """rgb: (h, w, 3) uint8 in R, G, B order; stored as 24-bit B, G, R rows padded to 4 bytes."""
    h, w, _ = rgb.shape
    row_bytes = (w * 3 + 3) // 4 * 4
    rows = np.zeros((h, row_bytes), np.uint8)
    rows[:, : w * 3] = rgb[:, :, ::-1].reshape(h, w * 3)
    data = rows[::-1].tobytes()
    with open(path, "wb") as f:
        f.write(_headers(w, h, 24, len(data), 0) + data)
