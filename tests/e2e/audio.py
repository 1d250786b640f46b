#!/usr/bin/python3
"""Loudness of the audio that SDL's disk driver wrote (float32 stereo at 44,100 Hz).

  audio.py FILE FROM_BYTE [TO_BYTE]   prints the peak level of the samples in that byte range
"""
import sys

import numpy as np

data = np.fromfile(sys.argv[1], dtype=np.float32)
start = int(sys.argv[2]) // 4
end = int(sys.argv[3]) // 4 if len(sys.argv) > 3 else len(data)
part = data[start:end]
print(f"{float(np.max(np.abs(part))) if part.size else 0.0:.6f}")
