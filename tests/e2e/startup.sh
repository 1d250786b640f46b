#!/usr/bin/env bash
# The program starts as one full-screen window titled "Tallyhue 1", stays a single copy, writes its
# log only when asked to, and ends with exit code 0 when the desktop asks it to close.
source "$(dirname "$0")/lib.sh" "$@"
fresh_book

note "with no display at all the program says so and exits 0"
(cd "$E2E_BOOK" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$E2E_BINARY") >"$E2E_WORK/nodisplay.out" 2>&1 &
nodisplay=$!
wait_exit "$nodisplay" 5 || { kill "$nodisplay"; fail "ran on with no display"; }
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE with no display"
grep -q "no display" "$E2E_WORK/nodisplay.out" || fail "no message on standard error: $(cat "$E2E_WORK/nodisplay.out")"

start_display

note "one window, 1024 x 768, no log.txt by default"
start_program
win=$(wait_for_window "Tallyhue 1") || fail "no window titled 'Tallyhue 1'"
geometry=$(xdotool getwindowgeometry "$win" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1024x768" ] || fail "window geometry is $geometry"
first=$APP_PID

note "a second copy exits 0 at once and the first runs on"
start_program
wait_exit "$APP_PID" 2 || fail "second copy still runs"
[ "$EXIT_CODE" = 0 ] || fail "second copy exit code $EXIT_CODE"
is_running "$first" || fail "first copy ended"
[ "$(xdotool search --onlyvisible --name '^Tallyhue 1$' | wc -l)" = 1 ] || fail "more than one window"

note "a close request from the desktop shows the goodbye screen; Enter ends with 0"
xdotool key --window "$win" alt+F4
wait_goodbye ending
xdotool key Return
wait_exit "$first" 5 || fail "program did not end after the goodbye screen"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ ! -e "$E2E_BOOK/log.txt" ] || fail "log.txt written with the log off"

note "with TALLYHUE_LOG=1 every line is a stamp, a colon, two spaces and the message"
export TALLYHUE_LOG=1
start_program
win=$(wait_for_window "Tallyhue 1") || fail "no window on the second start"
wait_intro logged-intro
xdotool key --window "$win" alt+F4
wait_goodbye logged-ending
xdotool key Return
wait_exit "$APP_PID" 5 || fail "logged run did not end"
[ -s "$E2E_BOOK/log.txt" ] || fail "no log.txt with TALLYHUE_LOG=1"
bad=$(grep -cvE '^-?[0-9]+:  [^ ]' "$E2E_BOOK/log.txt" || true)
[ "$bad" = 0 ] || fail "$bad malformed log lines: $(grep -vE '^-?[0-9]+:  [^ ]' "$E2E_BOOK/log.txt" | head -3)"
grep -q 'MidiManager.InitializedMIDI();' "$E2E_BOOK/log.txt" || fail "start-up line missing from the log"
echo "PASS"
