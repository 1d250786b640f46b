"""Writes mono PCM samples as a canonical RIFF/WAVE file (16-byte fmt chunk, then data)."""
import struct

import numpy as np

RATE = 22050


def write_wave(path, samples, bits):
    """samples: floats in -1..1. bits: 8 (unsigned) or 16 (signed)."""
    samples = np.asarray(samples, dtype=np.float64)
    if np.max(np.abs(samples)) >= 1.0:
        raise ValueError(f"{path}: samples would clip")
    if bits == 16:
        data = np.round(samples * 32767).astype('<i2').tobytes()
    elif bits == 8:
        data = np.clip(np.round(128 + samples * 127), 1, 255).astype(np.uint8).tobytes()
    else:
        raise ValueError("bits must be 8 or 16")
    block = bits // 8
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * block, block, bits)
    header += b"data" + struct.pack("<I", len(data))
    if len(data) % 2:
        raise ValueError(f"{path}: a data chunk of odd length would need a pad byte")
    with open(path, "wb") as f:
        f.write(header + data)
