#!/usr/bin/python3
"""The audio that SDL's disk driver wrote (float32 stereo at 44,100 Hz).

  audio.py FILE FROM_BYTE [TO_BYTE]        prints the peak level of the samples in that byte range
  audio.py holds FILE FROM_BYTE TO_BYTE WAV
      prints, for each 200 ms of that range, how closely the sound of WAV is found in it: the best
      normalized correlation of its waveform with the recording there (1 for the very sound)
  audio.py onset FILE FROM_BYTE             prints the byte offset of the first sound after FROM_BYTE
      (the first sample above -60 dB), or fails when the rest is silent
"""
import sys
import wave

import numpy as np

RATE = 44100


def samples(path, start_byte, end_byte=None):
    data = np.fromfile(path, dtype=np.float32)
    end = end_byte // 4 if end_byte is not None else len(data)
    return data[start_byte // 4:end]


def wave_at_rate(path):
    with wave.open(path) as w:
        width, rate, frames = w.getsampwidth(), w.getframerate(), w.readframes(w.getnframes())
    raw = np.frombuffer(frames, np.uint8 if width == 1 else np.int16).astype(np.float64)
    sound = (raw - 128) / 128 if width == 1 else raw / 32768
    return np.interp(np.arange(0, len(sound), rate / RATE), np.arange(len(sound)), sound)


def best_match(part, sound):
    """The highest normalized correlation of `sound` at any offset within `part`."""
    n = len(part) + len(sound)
    size = 1 << (n - 1).bit_length()
    corr = np.fft.irfft(np.fft.rfft(part, size) * np.conj(np.fft.rfft(sound, size)), size)[:len(part) - len(sound)]
    energy = np.convolve(part * part, np.ones(len(sound)), "valid")[:len(corr)]
    return float(np.max(corr / np.sqrt(np.maximum(energy, 1e-12) * np.dot(sound, sound))))


if sys.argv[1] == "holds":
    left = samples(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))[0::2].astype(np.float64)
    sound = wave_at_rate(sys.argv[5])
    window = RATE // 5
    print(" ".join(f"{best_match(left[i:i + window], sound):.3f}"
                   for i in range(0, len(left) - window + 1, window)))
elif sys.argv[1] == "onset":
    start = int(sys.argv[3]) // 8 * 8
    loud = np.flatnonzero(np.abs(samples(sys.argv[2], start)) > 0.001)
    if not loud.size:
        sys.exit("silent")
    print(start + int(loud[0]) // 2 * 8)
else:
    part = samples(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]) if len(sys.argv) > 3 else None)
    print(f"{float(np.max(np.abs(part))) if part.size else 0.0:.6f}")
