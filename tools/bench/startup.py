#!/usr/bin/env python3
"""Start-up time, resident memory and idle CPU of the real program on an X display.

Start-up: the time from starting the binary until the screen shows the finished intro, polled
through XGetImage; the finished intro is the screen of a first, settled run, checked against
IntroScr.png. Memory: VmRSS on the page screen with the music playing, 5 s after Enter.
Idle: utime + stime of all the program's threads over 30 s on that screen.
Run by startup.sh, which provides the display and the book folder. Prints text and writes JSON.
"""
import argparse
import ctypes
import json
import os
import statistics
import struct
import subprocess
import sys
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


def wait_until(screen, wanted, limit_s):
    """Seconds from now until the screen equals `wanted`, or None after limit_s."""
    begin = time.monotonic()
    while time.monotonic() - begin < limit_s:
        if screen.grab() == wanted:
            return time.monotonic() - begin
        time.sleep(0.002)
    return None


def settled_screen(screen, quiet_s=1.0, limit_s=15.0):
    """The screen once it has not changed for quiet_s."""
    begin, last, since = time.monotonic(), screen.grab(), time.monotonic()
    while time.monotonic() - begin < limit_s:
        time.sleep(0.05)
        now = screen.grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet_s:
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--book", required=True)
    parser.add_argument("--intro-png", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    parser.add_argument("--json", required=True)
    args = parser.parse_args()
    screen = Screen()

    blank = screen.grab()
    first = start(args.binary, args.book)
    intro = settled_screen(screen)
    stop(first)
    wrong = picture_mismatches(intro, args.intro_png)
    print(f"intro reference: {wrong} pixels of the picture differ from IntroScr.png (OK button excluded)")
    if wrong:
        sys.exit("the settled screen is not the intro")

    times = []
    for run in range(args.runs):
        if wait_until(screen, blank, 10) is None:
            sys.exit("the screen did not clear between runs")
        process = start(args.binary, args.book)
        elapsed = wait_until(screen, intro, 10)
        stop(process)
        if elapsed is None:
            sys.exit(f"run {run + 1}: the intro was not drawn within 10 s")
        times.append(elapsed * 1000)
        print(f"start-up run {run + 1}: {elapsed * 1000:.0f} ms")

    process = start(args.binary, args.book)
    wait_until(screen, intro, 10)
    rss_intro = proc_status_kb(process.pid, "VmRSS")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    time.sleep(5)
    if process.poll() is not None:
        sys.exit("the program ended on the page screen")
    rss = proc_status_kb(process.pid, "VmRSS")
    hwm = proc_status_kb(process.pid, "VmHWM")
    threads = proc_status_kb(process.pid, "Threads")
    hz = os.sysconf("SC_CLK_TCK")
    before, begin = cpu_ticks(process.pid), time.monotonic()
    time.sleep(args.idle_seconds)
    used, span = (cpu_ticks(process.pid) - before) / hz, time.monotonic() - begin
    page = screen.grab()
    stop(process)
    idle_percent = 100.0 * used / span

    result = {
        "startup_ms": {"runs": [round(t, 1) for t in times], "median": round(statistics.median(times), 1),
                       "max": round(max(times), 1), "goal": 300},
        "rss_kb": {"intro": rss_intro, "page_with_music": rss, "peak": hwm, "goal": 50 * 1024},
        "threads_on_page": threads,
        "idle_cpu_percent": {"value": round(idle_percent, 2), "seconds": round(span, 1), "goal": 3.0},
        "page_screen_drawn": page != intro,
    }
    print(f"start-up to the drawn intro: median {result['startup_ms']['median']:.0f} ms, "
          f"max {result['startup_ms']['max']:.0f} ms over {len(times)} runs (goal < 300 ms)")
    print(f"resident memory on the page screen with music: {rss / 1024:.1f} MB "
          f"(intro {rss_intro / 1024:.1f} MB, peak {hwm / 1024:.1f} MB; goal < 50 MB)")
    print(f"idle CPU on the page screen with music: {idle_percent:.2f} % of one core over {span:.0f} s "
          f"({threads} threads; goal < 3 %)")
    with open(args.json, "w") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
