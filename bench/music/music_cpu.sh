#!/usr/bin/env bash
# CPU of each thread of the real program over IDLE_SECONDS (default 30) on the page screen, with the
# book's tune on the built-in synthesizer and again without it, and its resident memory and threads
# there: a private Xvfb display, a fresh copy of the book each time, SDL's disk audio driver
# (rendered and thrown away). A thread's time on a CPU is read from its schedstat (nanoseconds;
# clock ticks are too coarse for a thread that wakes a few times a second), its wake-ups from its
# context switches.
# Usage: bench/music/music_cpu.sh BINARY [OUT.json]
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
binary=$(realpath "${1:?usage: music_cpu.sh BINARY [OUT.json]}")
json=$(realpath -m "${2:-/dev/stdout}")
seconds=${IDLE_SECONDS:-30}
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null TALLYHUE_LOG=1
# The end-to-end tests' helpers: a private display with a window manager, a fresh book, clean-up.
source "$root/tests/e2e/lib.sh" "$binary" "$root"

start_display
parts=()
for music in with without; do
  rm -rf "$E2E_WORK/book"
  fresh_book
  [ "$music" = without ] && rm "$E2E_BOOK/TLH1.mid"
  start_program
  wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
  wait_intro "intro-$music"
  key Return
  wait_page_screen "page-$music"
  [ "$music" = without ] || grep -q "MIDIMESSAGES::User_Opendevice" "$E2E_BOOK/log.txt" || fail "the music never opened"
  python3 - "$APP_PID" "$seconds" "$E2E_WORK/$music.json" <<'PY'
import json, os, sys, time
pid, seconds, out = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
hz = os.sysconf("SC_CLK_TCK")

def ticks(path):
    with open(path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def threads():
    """Each thread's name, nanoseconds on a CPU and context switches."""
    found = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                name = comm.read().strip()
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                ns = int(stat.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as status:
                switches = sum(int(line.split()[1]) for line in status if "ctxt_switches" in line)
        except FileNotFoundError:
            continue
        found[task] = (name, ns, switches)
    return found

def status(field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])

program0, threads0, begin = ticks(f"/proc/{pid}/stat"), threads(), time.monotonic()
time.sleep(seconds)
program1, threads1, span = ticks(f"/proc/{pid}/stat"), threads(), time.monotonic() - begin
per_thread = {}
for task, (name, ns, switches) in threads1.items():
    _, ns0, switches0 = threads0.get(task, (name, 0, 0))
    entry = per_thread.setdefault(name, {"cpu_percent": 0.0, "switches_per_second": 0.0})
    entry["cpu_percent"] = round(entry["cpu_percent"] + 100.0 * (ns - ns0) / 1e9 / span, 4)
    entry["switches_per_second"] = round(entry["switches_per_second"] + (switches - switches0) / span, 1)
result = {
    "seconds": round(span, 1),
    "rss_kb": status("VmRSS"),
    "threads": status("Threads"),
    "program_cpu_percent": round(100.0 * (program1 - program0) / hz / span, 3),
    "per_thread": per_thread,
}
with open(out, "w") as f:
    json.dump(result, f, indent=2)
PY
  kill "$APP_PID"
  wait_exit "$APP_PID" 10 || fail "the program did not end"
  parts+=("\"${music}_music\": $(cat "$E2E_WORK/$music.json")")
done
(IFS=,; echo "{${parts[*]}}") | python3 -c "import json, sys; print(json.dumps(json.load(sys.stdin), indent=2))" > "$json"
