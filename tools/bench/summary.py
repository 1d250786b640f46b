#!/usr/bin/env python3
"""The figures that matter from one benchmark run, each beside its goal and, where there is one,
its peer measured in the same run with the ratio to it; with the machine they came from. Reads
BUILD/*.json, prints a Markdown table and writes it to BUILD/summary.md. Usage: summary.py BUILD_DIR"""
import glob
import json
import os
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"

runs, context = {}, {}
for path in sorted(glob.glob(os.path.join(build, "*_bench.json"))):
    with open(path) as f:
        data = json.load(f)
    context = context or data.get("context", {})
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            runs[b["name"]] = b

def read_json(name):
    path = os.path.join(build, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


# Idle CPU on the page screen with the tune, as a share of one core, wherever it is measured.
IDLE_WITH_MUSIC_GOAL = 1.5

startup = read_json("startup.json")
music_cpu = read_json("music_cpu.json")
pace = read_json("pace.json")
xvfb_runs = {b["name"]: b for b in read_json("xvfb-frames.json").get("benchmarks", [])}

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def ms(name):
    """Wall time per iteration in milliseconds, or None when the benchmark did not run."""
    b = runs.get(name)
    return None if b is None else b["real_time"] * UNIT[b["time_unit"]]


def counter(name, key):
    b = runs.get(name)
    return None if b is None else b.get(key)


def fmt(value, unit):
    if value is None:
        return "not run"
    if unit == "ns":
        return f"{value * 1e6:.2f} ns"
    if unit == "us":
        return f"{value * 1e3:.0f} µs"
    return f"{value:.2f} {unit}" if value < 10 else f"{value:.0f} {unit}"


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


rows = []


def row(what, value, goal="", peer="", verdict=""):
    rows.append((what, value, goal, peer, verdict))


def verdict(ok):
    return "" if ok is None else ("met" if ok else "missed")


# The fill's first-in-first-out order is what the child sees spread, and the clock paces it on
# screen: the ratio to OpenCV's scanline fill is information, not a goal.
fill, spread, opencv = ms("BM_FillLargeArea"), ms("BM_FillSpreadOnly"), ms("BM_FillReferenceOpenCV")
r = ratio(fill, opencv)
row("BM_FillLargeArea: spread + one peek per point, 452,996 px", fmt(fill, "ms"), "(information)",
    f"OpenCV floodFill {fmt(opencv, 'ms')}: ratio {r:.1f}" if r else "", "")
r2 = ratio(spread, opencv)
row("BM_FillSpreadOnly: the spreading alone", fmt(spread, "ms"), "(information)",
    f"ratio {r2:.1f} to OpenCV" if r2 else "", "")
row("BM_PeekEmptyQueue", fmt(ms("BM_PeekEmptyQueue"), "ns"), "~1-2 ns", "",
    verdict(ms("BM_PeekEmptyQueue") is not None and ms("BM_PeekEmptyQueue") * 1e6 <= 2.5))
FRAMES_GOAL = "every redraw a frame, gap p99 ≤ 20 ms"


def frames_row(what, b):
    """A paced fill or clear inside the process: its frames, redraws and the gaps between frames."""
    if b is None:
        return row(what, "not run", FRAMES_GOAL)
    # The last redraw comes in the tick of the one before and is shown at the next tick.
    ok = b["frames"] >= b["redraws"] - 1 and b["gap_p99_ms"] <= 20
    row(what, f"{b['frames']:.0f} frames for {b['redraws']:.0f} redraws in {b['real_time']:.0f} ms; gap p50 "
        f"{b['gap_p50_ms']:.1f}, p99 {b['gap_p99_ms']:.1f}, max {b['gap_max_ms']:.1f} ms", FRAMES_GOAL, "",
        verdict(ok))


frames_row("BM_FillVisible: whole-page fill, offscreen driver", runs.get("BM_FillVisible/iterations:3/real_time"))
frames_row("BM_FillVisible: whole-page fill, Xvfb", xvfb_runs.get("BM_FillVisible/iterations:3/real_time"))
frames_row("BM_ClearPage: the clear, offscreen driver", runs.get("BM_ClearPage/iterations:3/real_time"))
frames_row("BM_ClearPage: the clear, Xvfb", xvfb_runs.get("BM_ClearPage/iterations:3/real_time"))
for name, what in (("fill", "whole-page fill"), ("clear", "the clear")):
    if name in pace:
        p = pace[name]
        row(f"Real program under Xvfb, {what}: frames seen by the X server",
            f"{min(p['frames'])}-{max(p['frames'])} frames in {min(p['took_ms']):.0f}-{max(p['took_ms']):.0f} ms; "
            f"gap p50 {p['gap_p50_ms']}, p99 {p['gap_p99_ms']}, max {p['gap_max_ms']} ms", "gap p99 ≤ 20 ms", "",
            verdict(p["gap_p99_ms"] <= 20))
if pace:
    c = pace["click_to_pixel_ms"]
    row("Click to the first changed pixel on the X screen (small area)",
        f"median {c['median']} ms, max {c['max']} ms", "≤ 20 ms", "", verdict(c["max"] <= 20))
row("BM_ComposeFrame: full frame composed and shown", fmt(ms("BM_ComposeFrame/iterations:200"), "us"), "", "", "")
row("BM_RedrawPage: page onto the window, shown", fmt(ms("BM_RedrawPage/iterations:200"), "us"), "", "", "")
row("BM_PaletteGroupSwitch: tab + 28 swatches, shown", fmt(ms("BM_PaletteGroupSwitch/iterations:200"), "us"),
    "", "", "")
for arg, form in ((0, "blank"), (1, "colored")):
    row(f"BM_LoadPage ({form} form)", fmt(ms(f"BM_LoadPage/{arg}"), "us"), "", "", "")
    row(f"BM_SavePage (from the {form} form)", fmt(ms(f"BM_SavePage/{arg}"), "us"), "", "", "")
row("BM_TurnPage: the page left saved, the next drawn with its title, shown",
    fmt(ms("BM_TurnPage/iterations:60"), "us"), "", "", "")
row("BM_LoadMidiFile (the book's tune)", fmt(ms("BM_LoadMidiFile"), "us"), "", "", "")
row("BM_TimerFiring (one sequencer firing)", fmt(ms("BM_TimerFiring"), "ns"), "", "", "")
for frames in (512, 2048):
    name = f"BM_OnsetTiming/{frames}/iterations:1"
    peer_name = f"BM_OnsetTimingFluidPlayer/{frames}/iterations:1"
    p99, drift = counter(name, "p99_abs_error_ms"), counter(name, "drift_ms_per_min")
    peer_p99 = counter(peer_name, "p99_abs_error_ms")
    peer = f"FluidSynth's player p99 {peer_p99:.2f} ms" if peer_p99 is not None else "FluidSynth's player ±1.1 ms (quoted)"
    if p99 is not None:
        row(f"Music onset error, {frames}-frame buffers", f"p99 {p99:.2f} ms, drift {drift:.3f} ms/min", "",
            peer, "")

if startup:
    book, peer = startup["book"], startup.get("peer")
    s, music, quiet = book["startup_ms"], book["with_music"], book["without_music"]
    ps = peer["startup_ms"] if peer else {}
    peer_page = peer["usable_screen"] if peer else {}

    def versus(value, figures):
        """The peer's figures, each as (what, its value, how to print it), with our ratio to each."""
        if not peer:
            return "not run"
        return f"{peer['name']}: " + ", ".join(
            f"{what} {shown} (ratio {value / theirs:.2f})" if theirs else f"{what} {shown}"
            for what, theirs, shown in figures)

    splash, usable = ps["splash"]["median"], ps["usable"]["median"]
    row(f"Start-up to the drawn intro ({len(s['runs'])} runs)", f"median {s['median']:.0f} ms, max {s['max']:.0f} ms",
        "≤ 150 ms", versus(s["median"], [("splash", splash, f"{splash:.0f} ms"),
                                           ("usable screen", usable, f"{usable:.0f} ms")]) if peer else "not run",
        verdict(s["median"] <= 150))
    rss = peer_page.get("rss_kb")
    row("Resident memory, page screen with music", f"{music['rss_kb'] / 1024:.1f} MB", "≤ 40 MB",
        versus(music["rss_kb"], [("usable screen", rss, f"{(rss or 0) / 1024:.1f} MB")]),
        verdict(music["rss_kb"] <= 40 * 1024))
    row("Resident memory, page screen without music", f"{quiet['rss_kb'] / 1024:.1f} MB", "", "", "")
    idle = peer_page.get("idle_cpu_percent")
    for label, page, goal in (("with music", music, IDLE_WITH_MUSIC_GOAL), ("without music", quiet, 0.3)):
        row(f"Idle CPU, page screen {label}, {page['idle_seconds']:.0f} s", f"{page['idle_cpu_percent']:.2f} % of a core",
            f"≤ {goal} %", versus(page["idle_cpu_percent"], [("idle, no music", idle, f"{idle or 0:.2f} %")]),
            verdict(page["idle_cpu_percent"] <= goal))

# The same tune on a desktop's sound server: its own CPU is shown beside, not added, as the peer's
# would be measured without it.
desktop = music_cpu.get("with_pulseaudio_music")
if desktop:
    row(f"Idle CPU, page screen with music, PulseAudio (null sink), {desktop['seconds']:.0f} s",
        f"{desktop['program_cpu_percent']:.2f} % of a core (the server {desktop['sound_server_cpu_percent']:.2f} %)",
        f"≤ {IDLE_WITH_MUSIC_GOAL} %", "", verdict(desktop["program_cpu_percent"] <= IDLE_WITH_MUSIC_GOAL))


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        total_kb = int(f.readline().split()[1])
    load = open("/proc/loadavg").read().split()[:3]
    return (f"{os.cpu_count()} CPUs ({model}), {total_kb / 1048576:.1f} GiB memory, "
            f"load {' '.join(load)} at the end of the run; benchmark context: {context.get('date', '?')}, "
            f"{context.get('mhz_per_cpu', '?')} MHz, library build {context.get('library_build_type', '?')}")


lines = [f"Machine: {machine()}", "", "| figure | this run | goal | peer, measured in the same run, and our ratio to it | verdict |",
         "| --- | --- | --- | --- | --- |"]
lines += [f"| {a} | {b} | {c} | {d} | {e} |" for a, b, c, d, e in rows]
text = "\n".join(lines) + "\n"
print(text)
with open(os.path.join(build, "summary.md"), "w") as f:
    f.write(text)
