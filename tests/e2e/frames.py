#!/usr/bin/python3
"""What reaches the X screen while the program works: the distinct pictures of a region, each with
the moment it first showed, read with XGetImage as fast as the server answers (a few ms each).

  frames.py watch X Y W H SETTLE_MS TIMEOUT_S OUT_JSON STAGES_DIR -- COMMAND...
      grabs the region, runs COMMAND (a click, a key), then grabs again and again until the region
      has not changed for SETTLE_MS (or TIMEOUT_S passed). OUT_JSON: the moments of the changes in
      ms after COMMAND was started, and how long COMMAND took; STAGES_DIR: the first, last and
      three middle pictures as PNG.
  frames.py framedpage FILE   writes a blank page file whose outlines are a frame round it and a
      small box: one area of 451,315 pixels, and 1,521 pixels in the box at page (20-60, 20-60)
"""
import json
import os
import subprocess
import sys
import time

import numpy as np
from PIL import Image

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
sys.path.insert(0, os.path.join(SOURCE, "tools/bench"))
sys.path.insert(0, os.path.join(SOURCE, "tools/art"))
from startup import Screen  # noqa: E402  the root window's pixels through XGetImage
import tl1  # noqa: E402  the book's page file writer


def save_png(data, w, h, path):
    pixels = np.frombuffer(data, np.uint8).reshape(h, -1, 4)[:, :w, 2::-1]  # B, G, R, X to R, G, B
    Image.fromarray(np.ascontiguousarray(pixels)).save(path)


def watch_region(screen, region, command, settle_ms, timeout_s):
    """Runs COMMAND and collects the region's pictures until it settles: (facts, pictures)."""
    x, y, w, h = region
    last = screen.grab(x, y, w, h)
    pictures = [last]
    changes = []
    start = time.monotonic()
    subprocess.run(command, check=True)
    sent = round((time.monotonic() - start) * 1000, 1)
    while True:
        now = time.monotonic()
        picture = screen.grab(x, y, w, h)
        if picture != last:
            changes.append(round((now - start) * 1000, 1))
            pictures.append(picture)
            last = picture
        settled = changes and now - start - changes[-1] / 1000 > settle_ms / 1000
        if settled or now - start > timeout_s:
            break
    facts = {"changes_ms": changes, "command_ms": sent, "stages": len(pictures) - 1,
             "distinct": len(set(pictures)) - 1}
    return facts, pictures


def watch(args):
    region = tuple(map(int, args[:4]))
    settle_ms, timeout_s = int(args[4]), int(args[5])
    out_json, stages_dir = args[6], args[7]
    facts, pictures = watch_region(Screen(), region, args[args.index("--") + 1:], settle_ms, timeout_s)
    os.makedirs(stages_dir, exist_ok=True)
    picks = sorted({0, len(pictures) // 4, len(pictures) // 2, 3 * len(pictures) // 4, len(pictures) - 1})
    for i in picks:
        save_png(pictures[i], region[2], region[3], os.path.join(stages_dir, f"stage-{i:03d}.png"))
    with open(out_json, "w") as f:
        json.dump(facts, f)


def framed_page(path):
    area = np.ones((540, 844), bool)
    area[0, :] = area[-1, :] = area[:, 0] = area[:, -1] = False
    area[20:61, 20:61] = False
    area[21:60, 21:60] = True
    tl1.write_mono(path, area)


if __name__ == "__main__":
    if sys.argv[1] == "watch":
        watch(sys.argv[2:])
    elif sys.argv[1] == "framedpage":
        framed_page(sys.argv[2])
    else:
        sys.exit("frames: unknown command " + sys.argv[1])
