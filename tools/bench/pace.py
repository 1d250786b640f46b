#!/usr/bin/env python3
"""The pace of the real program as the X server shows it: a click on a small area to its first
changed pixel, and the frames of a whole-page fill and of the clear with the gaps between them.
The first page of the book is replaced by a page of one large area and a small box
(tests/e2e/frames.py framedpage); each round fills the box, then the large area, then clears.
Frames are the distinct pictures of the page read with XGetImage as fast as the server answers
(a few ms each, so that a gap is known to a few ms). Run by startup.sh on its display; writes JSON.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../../tests/e2e"))
from frames import framed_page, watch_region  # noqa: E402
from startup import Screen, settled_screen, start, stop  # noqa: E402

PAGE = (90, 138, 844, 540)
SMALL_AREA = (90 + 40, 138 + 40)  # the box's middle on the screen
LARGE_AREA = (90 + 422, 138 + 300)


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * (len(ordered) - 1)))] if ordered else None


def frames_of(facts):
    """Frames of a fill or clear, when the last came, and the gaps between them."""
    changes = facts["changes_ms"]
    return {"frames": len(changes), "took_ms": changes[-1] if changes else None,
            "gaps_ms": [b - a for a, b in zip(changes, changes[1:])]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--book", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--json", required=True)
    args = parser.parse_args()

    book = args.book + "-pace"
    shutil.rmtree(book, ignore_errors=True)
    shutil.copytree(args.book, book)
    framed_page(os.path.join(book, "Save1001", "p0007b.tl1"))
    screen = Screen()
    process = start(args.binary, book)
    settled_screen(screen)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    settled_screen(screen)

    clicks, fills, clears = [], [], []
    for _ in range(args.rounds):
        # The fill starts at the button's press: from starting xdotool to send it (a few ms of its
        # own included) to the first change on the screen.
        subprocess.run(["xdotool", "mousemove", str(SMALL_AREA[0]), str(SMALL_AREA[1])], check=True)
        facts, _ = watch_region(screen, PAGE, ["xdotool", "mousedown", "1"], 300, 5)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        clicks.append(facts["changes_ms"][0])
        click = ["xdotool", "mousemove", str(LARGE_AREA[0]), str(LARGE_AREA[1]), "click", "1"]
        fills.append(frames_of(watch_region(screen, PAGE, click, 600, 10)[0]))
        clears.append(frames_of(watch_region(screen, PAGE, ["xdotool", "key", "c"], 600, 10)[0]))
        time.sleep(0.3)
    stop(process)
    shutil.rmtree(book, ignore_errors=True)

    def summary(runs):
        gaps = [g for run in runs for g in run["gaps_ms"]]
        return {"frames": [run["frames"] for run in runs], "took_ms": [run["took_ms"] for run in runs],
                "gap_p50_ms": round(percentile(gaps, 0.5), 1), "gap_p99_ms": round(percentile(gaps, 0.99), 1),
                "gap_max_ms": round(max(gaps), 1)}

    result = {"click_to_pixel_ms": {"runs": [round(c, 1) for c in clicks],
                                    "median": round(statistics.median(clicks), 1), "max": round(max(clicks), 1),
                                    "goal": 20},
              "fill": summary(fills), "clear": summary(clears)}
    for name in ("fill", "clear"):
        r = result[name]
        print(f"{name} under Xvfb: frames {r['frames']}, took {r['took_ms']} ms, gap p50 {r['gap_p50_ms']} ms, "
              f"p99 {r['gap_p99_ms']} ms, max {r['gap_max_ms']} ms")
    c = result["click_to_pixel_ms"]
    print(f"click to the first changed pixel: median {c['median']} ms, max {c['max']} ms (runs {c['runs']})")
    with open(args.json, "w") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
