#!/usr/bin/env python3
"""Start-up time, resident memory and idle CPU of the real program on an X display, and of the
peer, Tux Paint, on the same display in the same run.

Start-up: the time from just before the binary is started until the screen shows the finished
intro, polled through XGetImage (its OK button first, then the whole screen); the finished intro is
the screen of a first, settled run, checked against IntroScr.png. Memory: VmRSS on the page screen, 5 s after Enter. Idle: utime + stime of all the
program's threads over 30 s on that screen; with the music playing and, from a book folder
without the tune, without it.

Tux Paint (full screen at the display's size, a new home folder each run, so each start is its
first): to its splash, the first moment the splash picture above the progress bar stands complete
on the screen, and to its usable screen, the screen it settles on after the splash; both taken
from a first run and then waited for in each timed run. Memory and idle CPU on that screen.
Run by startup.sh, which provides the display and the book folders. Prints text and writes JSON.
"""
import argparse
import ctypes
import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 1024, 768
PICTURE = (282, 150, 460, 468)  # where the intro picture stands
OK_BUTTON = (450, 538, 128, 50)  # the intro's OK button, drawn over the picture


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class Screen:
    """The root window's pixels as bytes of 0x00RRGGBB words (depth 24, 32 bits per pixel)."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def grab(self, x=0, y=0, w=SCREEN_W, h=SCREEN_H):
        image = self.x11.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        return data


def read_png_rgb(path):
    """Pixels of an 8-bit RGB, non-interlaced PNG as rows of (r, g, b) bytes."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, color, interlace) != (8, 2, 0):
                sys.exit(f"{path}: not an 8-bit RGB PNG")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def picture_mismatches(screen_bytes, png_path):
    """Pixels of the picture area, outside the OK button, that differ from the PNG."""
    width, height, rows = read_png_rgb(png_path)
    px, py = PICTURE[0], PICTURE[1]
    bx, by, bw, bh = OK_BUTTON
    wrong = 0
    for y in range(height):
        for x in range(width):
            sx, sy = px + x, py + y
            if bx <= sx < bx + bw and by <= sy < by + bh:
                continue
            o = (sy * SCREEN_W + sx) * 4
            if screen_bytes[o + 2] != rows[y][3 * x] or screen_bytes[o + 1] != rows[y][3 * x + 1] \
                    or screen_bytes[o] != rows[y][3 * x + 2]:
                wrong += 1
    return wrong


def start(binary, book):
    return subprocess.Popen([binary], cwd=book, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_until(condition, limit_s, begin=None):
    """Seconds from `begin` (a time.monotonic(); now if none) until condition() holds, or None after
    limit_s."""
    begin = time.monotonic() if begin is None else begin
    while time.monotonic() - begin < limit_s:
        if condition():
            return time.monotonic() - begin
        time.sleep(0.002)
    return None


def shows(screen, wanted):
    return lambda: screen.grab() == wanted


def region(image, x, y, w, h):
    """A rectangle of a whole-screen grab, as grab(x, y, w, h) gives it."""
    return b"".join(image[(row * SCREEN_W + x) * 4:(row * SCREEN_W + x + w) * 4] for row in range(y, y + h))


def shows_intro(screen, intro):
    """The whole screen equals the intro. Its OK button, drawn last, is looked at first: a 25 KB grab
    instead of 3 MB while the intro is still on its way, so that the watching takes little of the X
    server from the program it watches."""
    button = region(intro, *OK_BUTTON)
    return lambda: screen.grab(*OK_BUTTON) == button and screen.grab() == intro


def settled_screen(screen, quiet_s=1.0, limit_s=15.0, accept=lambda image: True):
    """The screen once it has not changed for quiet_s (and `accept` takes it)."""
    begin, last, since = time.monotonic(), screen.grab(), time.monotonic()
    while time.monotonic() - begin < limit_s:
        time.sleep(0.05)
        now = screen.grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet_s and accept(last):
            return last
    sys.exit("the screen never settled")


def proc_status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return None


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime: every thread of the process


def idle_cpu_percent(process, seconds):
    """Share of one core that the process used over `seconds`, doing nothing asked of it."""
    hz = os.sysconf("SC_CLK_TCK")
    before, begin = cpu_ticks(process.pid), time.monotonic()
    time.sleep(seconds)
    used, span = (cpu_ticks(process.pid) - before) / hz, time.monotonic() - begin
    return 100.0 * used / span, span


def resident(process):
    return {"rss_kb": proc_status_kb(process.pid, "VmRSS"), "peak_kb": proc_status_kb(process.pid, "VmHWM"),
            "threads": proc_status_kb(process.pid, "Threads")}


def timings(runs, measure):
    """Each of `runs` calls of measure() returns a dict of milliseconds: their runs, medians and maxima."""
    results = [measure(run) for run in range(runs)]
    return {key: {"runs": [round(r[key], 1) for r in results],
                  "median": round(statistics.median(r[key] for r in results), 1),
                  "max": round(max(r[key] for r in results), 1)} for key in results[0]}


# ---------------------------------------------------------------- the coloring book

def measure_book(screen, args, blank):
    first = start(args.binary, args.book)
    intro = settled_screen(screen)
    stop(first)
    wrong = picture_mismatches(intro, args.intro_png)
    print(f"intro reference: {wrong} pixels of the picture differ from IntroScr.png (OK button excluded)")
    if wrong:
        sys.exit("the settled screen is not the intro")

    def one_start(run):
        if wait_until(shows(screen, blank), 10) is None:
            sys.exit("the screen did not clear between runs")
        begin = time.monotonic()
        process = start(args.binary, args.book)
        elapsed = wait_until(shows_intro(screen, intro), 10, begin)
        stop(process)
        if elapsed is None:
            sys.exit(f"run {run + 1}: the intro was not drawn within 10 s")
        print(f"start-up run {run + 1}: {elapsed * 1000:.0f} ms")
        return {"intro": elapsed * 1000}

    result = {"startup_ms": timings(args.runs, one_start)["intro"]}
    for key, book in (("with_music", args.book), ("without_music", args.book_without_music)):
        wait_until(shows(screen, blank), 10)
        process = start(args.binary, book)
        if wait_until(shows(screen, intro), 10) is None:
            sys.exit("the intro was not drawn within 10 s")
        rss_intro = proc_status_kb(process.pid, "VmRSS")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        time.sleep(5)
        if process.poll() is not None:
            sys.exit("the program ended on the page screen")
        page = resident(process)
        page["rss_intro_kb"] = rss_intro
        idle, span = idle_cpu_percent(process, args.idle_seconds)
        page["idle_cpu_percent"], page["idle_seconds"] = round(idle, 2), round(span, 1)
        page["page_screen_drawn"] = screen.grab() != intro
        stop(process)
        result[key] = page
        print(f"page screen {key.replace('_', ' ')}: {page['rss_kb'] / 1024:.1f} MB resident "
              f"(intro {rss_intro / 1024:.1f} MB, peak {page['peak_kb'] / 1024:.1f} MB), idle "
              f"{idle:.2f} % of one core over {span:.0f} s, {page['threads']} threads")
    return result


# ---------------------------------------------------------------- the peer

SPLASH_ROWS = 744  # Tux Paint's splash: its picture above the progress bar along the bottom


def peer_version():
    line = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "tuxpaint"], capture_output=True, text=True)
    return f"Tux Paint {line.stdout.strip() or '?'}"


class Peer:
    """One Tux Paint at a time in a home folder of its own; it and what it started end together."""

    def __init__(self, work):
        self.home = tempfile.mkdtemp(prefix="tuxpaint-home.", dir=work)
        env = dict(os.environ, HOME=self.home)
        self.begin = time.monotonic()
        self.process = subprocess.Popen(["tuxpaint", "--fullscreen=native", "--nolockfile"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def upper(image):
    return image[:SPLASH_ROWS * SCREEN_W * 4]


def mostly_drawn(region):
    """More than half of the pixels are not black: a picture, not a window being mapped."""
    words = memoryview(region).cast("I")
    return sum(1 for w in words[::97] if w & 0xFFFFFF) * 2 > len(words[::97])


def peer_references(screen, work):
    """The splash (upper rows) and the usable screen, from a first run."""
    peer = Peer(work)
    try:
        def splash_done(image):
            return mostly_drawn(upper(image))
        # The progress bar moves below the splash, so only the picture above it settles.
        begin, last, since, splash = time.monotonic(), None, time.monotonic(), None
        while splash is None and time.monotonic() - begin < 30:
            now = upper(screen.grab())
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= 0.25 and splash_done(last):
                splash = last
            time.sleep(0.01)
        if splash is None:
            sys.exit("Tux Paint's splash never stood still")
        usable = settled_screen(screen, limit_s=60, accept=lambda image: upper(image) != splash)
    finally:
        peer.stop()
    return splash, usable


def measure_peer(screen, args, blank):
    work = tempfile.mkdtemp(prefix="tuxpaint-bench.")
    try:
        wait_until(shows(screen, blank), 10)
        splash, usable = peer_references(screen, work)

        def one_start(run):
            if wait_until(shows(screen, blank), 10) is None:
                sys.exit("the screen did not clear between Tux Paint's runs")
            peer = Peer(work)
            try:
                to_splash = wait_until(lambda: upper(screen.grab()) == splash, 30, peer.begin)
                to_usable = wait_until(shows(screen, usable), 60)
            finally:
                peer.stop()
            if to_splash is None or to_usable is None:
                sys.exit(f"Tux Paint run {run + 1}: its splash or usable screen was not seen")
            print(f"Tux Paint run {run + 1}: splash {to_splash * 1000:.0f} ms, "
                  f"usable {(to_splash + to_usable) * 1000:.0f} ms")
            return {"splash": to_splash * 1000, "usable": (to_splash + to_usable) * 1000}

        result = {"name": peer_version(), "startup_ms": timings(args.runs, one_start)}
        wait_until(shows(screen, blank), 10)
        peer = Peer(work)
        try:
            if wait_until(shows(screen, usable), 60) is None:
                sys.exit("Tux Paint's usable screen was not seen")
            time.sleep(5)
            page = resident(peer.process)
            idle, span = idle_cpu_percent(peer.process, args.idle_seconds)
            page["idle_cpu_percent"], page["idle_seconds"] = round(idle, 2), round(span, 1)
        finally:
            peer.stop()
        result["usable_screen"] = page
        print(f"Tux Paint on its usable screen: {page['rss_kb'] / 1024:.1f} MB resident "
              f"(peak {page['peak_kb'] / 1024:.1f} MB), idle {idle:.2f} % of one core over {span:.0f} s")
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--book", required=True)
    parser.add_argument("--book-without-music", required=True)
    parser.add_argument("--intro-png", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    parser.add_argument("--json", required=True)
    parser.add_argument("--no-peer", action="store_true", help="measure the coloring book alone")
    args = parser.parse_args()
    screen = Screen()
    blank = screen.grab()

    result = {"book": measure_book(screen, args, blank)}
    if not args.no_peer:
        if shutil.which("tuxpaint") is None:
            sys.exit("tuxpaint is not installed (tools/packages/bench.txt)")
        result["peer"] = measure_peer(screen, args, blank)
    s = result["book"]["startup_ms"]
    print(f"start-up to the drawn intro: median {s['median']:.0f} ms, max {s['max']:.0f} ms over {len(s['runs'])} runs")
    with open(args.json, "w") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
