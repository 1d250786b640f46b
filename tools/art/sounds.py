"""Synthesizes the 38 sound effects: 34 mallet notes for fills, two seamless loops, a clear and a click."""
import math
import os

import numpy as np

from wavefile import RATE, write_wave

# C major pentatonic over two and a half octaves, one note per fill sound within each timbre.
PENTATONIC = [0, 2, 4, 7, 9]
BASE_MIDI = 72  # C5


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def times(n):
    return np.arange(n) / RATE


def envelope(n, attack=0.006, release=0.04):
    env = np.ones(n)
    a = int(attack * RATE)
    r = int(release * RATE)
    env[:a] = np.sin(np.linspace(0, np.pi / 2, a)) ** 2
    env[n - r:] *= np.cos(np.linspace(0, np.pi / 2, r)) ** 2
    return env


# Timbres as (partial ratio, relative level, decay per second) triples.
TIMBRES = {
    "bell": [(1.0, 1.0, 5.0), (2.0, 0.35, 7.0), (2.76, 0.45, 9.0), (5.40, 0.18, 14.0), (8.93, 0.08, 20.0)],
    "marimba": [(1.0, 1.0, 7.0), (3.93, 0.30, 22.0), (9.24, 0.10, 40.0)],
    "glockenspiel": [(1.0, 1.0, 6.0), (2.71, 0.30, 10.0), (5.13, 0.15, 16.0), (8.27, 0.05, 24.0)],
    "kalimba": [(1.0, 1.0, 8.0), (5.90, 0.20, 30.0), (1.003, 0.4, 8.0)],
}


def mallet(freq, seconds, timbre, seed):
    n = int(math.ceil(seconds * RATE / 2)) * 2  # even, so the 8-bit data needs no pad byte
    t = times(n)
    out = np.zeros(n)
    for ratio, level, decay in TIMBRES[timbre]:
        if freq * ratio < RATE * 0.45:
            out += level * np.exp(-decay * t) * np.sin(2 * np.pi * freq * ratio * t)
    # A short soft thump of filtered noise gives the mallet its strike.
    rng = np.random.default_rng(seed)
    thump = np.convolve(rng.standard_normal(n), np.ones(12) / 12, mode="same") * np.exp(-t * 90) * 0.25
    return (out + thump) * envelope(n)


def normalise(samples, rms_target=0.16, peak_limit=0.8):
    head = samples[: int(0.25 * RATE)]
    gain = rms_target / np.sqrt(np.mean(head ** 2))
    gain = min(gain, peak_limit / np.max(np.abs(samples)))
    return samples * gain


def fill_sounds():
    """Numbers 1-34: four timbres walk the scale, so consecutive fills sound like a tune."""
    notes = [BASE_MIDI - 12 + 12 * (i // 5) + PENTATONIC[i % 5] for i in range(13)]
    plan = []
    order = ["bell", "marimba", "glockenspiel", "kalimba"]
    for k in range(34):
        timbre = order[k % 4]
        note = notes[(k * 3) % len(notes)]
        if timbre == "glockenspiel":
            note += 12
        plan.append((timbre, note))
    sounds = []
    for k, (timbre, note) in enumerate(plan):
        seconds = 0.45 if k < 4 else 0.42 + 0.05 * ((k * 7) % 10) / 10
        sounds.append(normalise(mallet(midi_hz(note), seconds, timbre, seed=k)))
    return sounds


def seamless_loop(n, cycles, levels, wobble_cycles):
    """Whole periods only, so that sample n would equal sample 0 and the loop has no seam."""
    t = np.arange(n) / n
    tone = sum(level * np.sin(2 * np.pi * c * t) for c, level in zip(cycles, levels))
    wobble = 0.75 + 0.25 * np.cos(2 * np.pi * wobble_cycles * t)
    return 0.22 * tone * wobble / sum(levels)


def clear_whoosh():
    n = 9018
    t = times(n)
    rng = np.random.default_rng(37)
    noise = rng.standard_normal(n)
    # A band of noise that rises like a sweep of wind: one-pole low-pass with a rising cut-off.
    cutoff = 300 + 3500 * (t / t[-1]) ** 1.5
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    whoosh = np.zeros(n)
    acc = 0.0
    for i in range(n):
        acc += alpha[i] * (noise[i] - acc)
        whoosh[i] = acc
    whoosh *= np.sin(np.pi * t / t[-1]) ** 2
    sparkle = np.zeros(n)
    for k, note in enumerate([84, 88, 91, 96, 100]):
        start = int((0.05 + 0.06 * k) * RATE)
        length = n - start
        ping = mallet(midi_hz(note), length / RATE, "glockenspiel", seed=100 + k)
        sparkle[start:start + len(ping)] += ping[: n - start] * 0.35
    mix = whoosh / np.max(np.abs(whoosh)) * 0.45 + sparkle
    return normalise(mix * envelope(n, 0.01, 0.06), 0.14, 0.75)


def palette_pop():
    n = 2315
    t = times(n)
    freq = 380 + 620 * np.exp(-t * 60)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    pop = np.sin(phase) * np.exp(-t * 38)
    return normalise(pop * envelope(n, 0.002, 0.02), 0.15, 0.6)


def generate(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for k, samples in enumerate(fill_sounds(), start=1):
        write_wave(os.path.join(out_dir, f"{k}.wav"), samples, 16 if k <= 4 else 8)
    # 35: the fill keeps pouring (1102 samples = 0.050 s); 36: the clear keeps sweeping (1080 = 0.049 s).
    write_wave(os.path.join(out_dir, "35.wav"), seamless_loop(1102, [22, 33, 44], [1.0, 0.5, 0.3], 2), 16)
    write_wave(os.path.join(out_dir, "36.wav"), seamless_loop(1080, [24, 30, 36], [1.0, 0.6, 0.4], 3), 16)
    write_wave(os.path.join(out_dir, "37.wav"), clear_whoosh(), 16)
    write_wave(os.path.join(out_dir, "38.wav"), palette_pop(), 16)
