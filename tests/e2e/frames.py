#!/usr/bin/python3
"""What reaches the X screen while the program works: the distinct pictures of a region, each with
the moment it first showed, read with XGetImage as fast as the server answers (a few ms each).

  frames.py watch X Y W H SETTLE_MS TIMEOUT_S OUT_JSON STAGES_DIR -- COMMAND...
      grabs the region, runs COMMAND (a click, a key), then grabs again and again until the region
      has not changed for SETTLE_MS (or TIMEOUT_S passed). OUT_JSON: the moments of the changes in
      ms after COMMAND was started; STAGES_DIR: the first, last and three middle pictures as PNG.
  frames.py framedpage FILE   writes a blank page file whose only outline is a frame round it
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


def watch(args):
    x, y, w, h, settle_ms, timeout_s = map(int, args[:6])
    out_json, stages_dir = args[6], args[7]
    command = args[args.index("--") + 1:]
    screen = Screen()
    last = screen.grab(x, y, w, h)
    pictures = [last]
    changes = []
    start = time.monotonic()
    subprocess.run(command, check=True)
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
    os.makedirs(stages_dir, exist_ok=True)
    picks = sorted({0, len(pictures) // 4, len(pictures) // 2, 3 * len(pictures) // 4, len(pictures) - 1})
    for i in picks:
        save_png(pictures[i], w, h, os.path.join(stages_dir, f"stage-{i:03d}.png"))
    with open(out_json, "w") as f:
        json.dump({"changes_ms": changes, "stages": len(pictures) - 1,
                   "distinct": len(set(pictures)) - 1}, f)


def framed_page(path):
    area = np.ones((540, 844), bool)
    area[0, :] = area[-1, :] = area[:, 0] = area[:, -1] = False
    tl1.write_mono(path, area)


if __name__ == "__main__":
    if sys.argv[1] == "watch":
        watch(sys.argv[2:])
    elif sys.argv[1] == "framedpage":
        framed_page(sys.argv[2])
    else:
        sys.exit("frames: unknown command " + sys.argv[1])
