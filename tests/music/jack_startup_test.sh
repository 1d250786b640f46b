#!/usr/bin/env bash
# The real program with a system port (a JACK server of its own on the dummy driver, the test's
# receiver its only port): the intro is on the screen before the last of the 16 program changes is
# sent, and each of them, and the song after them, follows the one before by at least 10 ms.
# Usage: jack_startup_test.sh BINARY SOURCE_DIR RECEIVER
receiver=$(realpath "$3")
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
export JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER="tallyhue-startup-$$"

jackd -n "$JACK_DEFAULT_SERVER" -r -d dummy -r 48000 -p 64 >"$E2E_WORK/jackd.log" 2>&1 &
E2E_PIDS+=($!)
# A reset (48 control changes), 16 program changes and the song's first message.
"$receiver" 65 20 >"$E2E_WORK/events.txt" 2>"$E2E_WORK/receiver.err" &
receiver_pid=$!
E2E_PIDS+=($receiver_pid)
for _ in $(seq 200); do grep -q ready "$E2E_WORK/receiver.err" && break; sleep 0.05; done
grep -q ready "$E2E_WORK/receiver.err" || fail "the receiver found no JACK server: $(cat "$E2E_WORK/jackd.log")"

start_display
fresh_book
/usr/bin/python3 - "$E2E_BINARY" "$E2E_BOOK" "$E2E_SOURCE" "$receiver_pid" "$E2E_WORK/events.txt" <<'PYTHON'
import os, signal, subprocess, sys, time
binary, book, source, receiver_pid, events_path = sys.argv[1:6]
sys.path.insert(0, os.path.join(source, "tools", "bench"))
from startup import Screen

screen = Screen()
blank = screen.grab()
program = subprocess.Popen([binary], cwd=book)
try:
    first_frame = None
    deadline = time.monotonic() + 20
    while first_frame is None and time.monotonic() < deadline:
        if screen.grab() != blank:
            first_frame = time.monotonic_ns()  # the frame was on the screen by now
    if first_frame is None:
        sys.exit("FAIL: nothing was drawn")
    while os.path.exists(f"/proc/{receiver_pid}") and time.monotonic() < deadline:
        time.sleep(0.05)
finally:
    program.send_signal(signal.SIGTERM)
    program.wait(10)

events = []
with open(events_path) as lines:
    for line in lines:
        after, before, *data = line.split()
        events.append((int(after), int(before), data))
if len(events) < 65:
    sys.exit(f"FAIL: the port received {len(events)} messages, not 65")
for channel in range(16):
    if events[48 + channel][2] != [f"c{channel:x}", "00"]:
        sys.exit(f"FAIL: message {48 + channel} is {events[48 + channel][2]}, not program 0 on channel {channel}")
# Latest moment the one could have been sent less the earliest the one before could: a pause of
# 10 ms or more can never show less.
for i in range(49, 65):
    longest = (events[i][1] - events[i - 1][0]) / 1e6
    if longest < 10:
        sys.exit(f"FAIL: message {i} followed the one before within {longest:.2f} ms")
last_change_sent_after = events[63][0]
if first_frame >= last_change_sent_after:
    sys.exit(f"FAIL: the first frame was seen {(first_frame - last_change_sent_after) / 1e6:.1f} ms "
             "after the last program change may have been sent")
print(f"first frame {(last_change_sent_after - first_frame) / 1e6:.0f} ms before the last program change")
PYTHON
