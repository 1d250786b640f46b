#!/usr/bin/env bash
# CPU of each thread of the real program over IDLE_SECONDS (default 30) on the page screen, with the
# book's tune on the built-in synthesizer and again without it, and its resident memory and threads
# there: a private Xvfb display, a fresh copy of the book each time, SDL's disk audio driver
# (rendered and thrown away). A thread's time on a CPU is read from its schedstat (nanoseconds;
# clock ticks are too coarse for a thread that wakes a few times a second), its wake-ups from its
# context switches. Where PulseAudio is installed, the tune is measured once more on it, as on a
# family's desktop: a private server of its own with a null sink (no sound card involved), whose own
# CPU is counted beside the program's.
# Usage: bench/music/music_cpu.sh BINARY [OUT.json]
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
binary=$(realpath "${1:?usage: music_cpu.sh BINARY [OUT.json]}")
json=$(realpath -m "${2:-/dev/stdout}")
seconds=${IDLE_SECONDS:-30}
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null TALLYHUE_LOG=1
# The end-to-end tests' helpers: a private display with a window manager, a fresh book, clean-up.
source "$root/tests/e2e/lib.sh" "$binary" "$root"

# start_pulseaudio: a private PulseAudio server playing into a null sink; sets PULSE_PID.
start_pulseaudio() {
  local home="$E2E_WORK/pulse"
  mkdir -m 0700 -p "$home"
  HOME="$home" XDG_RUNTIME_DIR="$home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=null" -L "module-native-protocol-unix socket=$home/native auth-anonymous=1" \
    >"$E2E_WORK/pulse.out" 2>&1 &
  PULSE_PID=$!
  E2E_PIDS+=($PULSE_PID)
  export PULSE_SERVER="unix:$home/native"
  wait_until "the PulseAudio server" pulseaudio_answers
}
pulseaudio_answers() { pactl info >/dev/null 2>&1; }

start_display
runs=(with without)
command -v pulseaudio >/dev/null && runs+=(pulseaudio)
parts=()
for music in "${runs[@]}"; do
  rm -rf "$E2E_WORK/book"
  fresh_book
  [ "$music" = without ] && rm "$E2E_BOOK/TLH1.mid"
  server=0
  if [ "$music" = pulseaudio ]; then
    start_pulseaudio
    server=$PULSE_PID
    export SDL_AUDIODRIVER=pulseaudio
  fi
  start_program
  wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
  wait_intro "intro-$music"
  key Return
  wait_page_screen "page-$music"
  [ "$music" = without ] || grep -q "MIDIMESSAGES::User_Opendevice" "$E2E_BOOK/log.txt" || fail "the music never opened"
  python3 - "$APP_PID" "$seconds" "$E2E_WORK/$music.json" "$server" <<'PY'
import json, os, sys, time
pid, seconds, out, server = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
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

def server_ticks():
    return ticks(f"/proc/{server}/stat") if server else 0

program0, server0, threads0, begin = ticks(f"/proc/{pid}/stat"), server_ticks(), threads(), time.monotonic()
time.sleep(seconds)
program1, server1, threads1, span = ticks(f"/proc/{pid}/stat"), server_ticks(), threads(), time.monotonic() - begin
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
if server:
    result["sound_server_cpu_percent"] = round(100.0 * (server1 - server0) / hz / span, 3)
with open(out, "w") as f:
    json.dump(result, f, indent=2)
PY
  kill "$APP_PID"
  wait_exit "$APP_PID" 10 || fail "the program did not end"
  if [ "$music" = pulseaudio ]; then
    kill "$PULSE_PID"
    wait_exit "$PULSE_PID" 10 || fail "the PulseAudio server did not end"
    export SDL_AUDIODRIVER=disk
    unset PULSE_SERVER
  fi
  parts+=("\"${music/pulseaudio/with_pulseaudio}_music\": $(cat "$E2E_WORK/$music.json")")
done
(IFS=,; echo "{${parts[*]}}") | python3 -c "import json, sys; print(json.dumps(json.load(sys.stdin), indent=2))" > "$json"
