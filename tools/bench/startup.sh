#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the real program and of its peer, Tux Paint: a
# private Xvfb display with a window manager, fresh copies of the book (one without its tune),
# sound on SDL's disk audio driver (rendered and thrown away), then startup.py measures; then, on
# the same display, pace.py (click to pixel, frames of a fill and a clear, JSON in pace.json beside
# OUT.json) and the page benchmarks' fill and clear frames inside the process (xvfb-frames.json).
# Usage: tools/bench/startup.sh BINARY [OUT.json] (STARTUP_RUNS, default 10, and IDLE_SECONDS,
# default 30, shorten a trial run; NO_PEER=1 leaves Tux Paint out.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
binary=$(realpath "${1:?usage: startup.sh BINARY [OUT.json]}")
json=$(realpath -m "${2:-$root/build-bench/startup.json}")

work=$(mktemp -d "${TMPDIR:-/tmp}/tallyhue-startup.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
unset SDL_VIDEODRIVER

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it announces itself on the root window.
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done

mkdir -p "$work/book" "$work/book-without-music"
cp -R "$root/book/." "$work/book/"
cp -R "$root/book/." "$work/book-without-music/"
rm "$work/book-without-music/TLH1.mid"
python3 "$here/startup.py" --binary "$binary" --book "$work/book" --book-without-music "$work/book-without-music" \
  --intro-png "$root/src/resources/bitmaps/IntroScr.png" --json "$json" \
  --runs "${STARTUP_RUNS:-10}" --idle-seconds "${IDLE_SECONDS:-30}" ${NO_PEER:+--no-peer}
/usr/bin/python3 "$here/pace.py" --binary "$binary" --book "$work/book" --json "$(dirname "$json")/pace.json"
pages_bench="$(dirname "$binary")/bench/pages/pages_bench"
if [ -x "$pages_bench" ]; then
  SDL_VIDEODRIVER=x11 "$pages_bench" --benchmark_filter='BM_FillVisible|BM_ClearPage' \
    --benchmark_out="$(dirname "$json")/xvfb-frames.json" --benchmark_out_format=json
fi
