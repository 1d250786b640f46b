#!/usr/bin/env bash
# CPU of the music timer thread and of the whole program over IDLE_SECONDS (default 30) of music on
# the page screen of the real program, and its resident memory and threads there: a private Xvfb
# display, a fresh copy of the book, the music on the built-in synthesizer and SDL's disk audio
# driver (rendered and thrown away).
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
fresh_book
cd "$E2E_BOOK"
start_program
program=$APP_PID

wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro intro
key Return
wait_page_screen page

python3 - "$program" "$seconds" "$json" <<'EOF'
import json, os, sys, time
pid, seconds, out = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
hz = os.sysconf("SC_CLK_TCK")

def ticks(path):
    with open(path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def timer_seconds():
    # schedstat counts the thread's time on a CPU in nanoseconds, where stat's clock ticks would
    # be too coarse for a thread that wakes a few times a second.
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                if comm.read().strip() == "music timer":
                    with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                        total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9

def wakeups():
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                if comm.read().strip() != "music timer":
                    continue
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if "ctxt_switches" in line:
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total

program0, timer0, wake0, begin = ticks(f"/proc/{pid}/stat"), timer_seconds(), wakeups(), time.monotonic()
time.sleep(seconds)
program1, timer1, wake1, span = ticks(f"/proc/{pid}/stat"), timer_seconds(), wakeups(), time.monotonic() - begin
def status(field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])

result = {
    "seconds": round(span, 1),
    "rss_kb": status("VmRSS"),
    "threads": status("Threads"),
    "program_cpu_percent": round(100.0 * (program1 - program0) / hz / span, 3),
    "timer_thread_cpu_percent": round(100.0 * (timer1 - timer0) / span, 4),
    "timer_thread_switches_per_second": round((wake1 - wake0) / span, 1),
}
with open(out, "w") as f:
    json.dump(result, f, indent=2)
    f.write("\n")
EOF
grep -q "MIDIMESSAGES::User_Opendevice" log.txt || fail "the music never opened"
