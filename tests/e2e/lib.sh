# Helpers for end-to-end tests: the real binary in a fresh copy of the book, on a private X server
# (Xvfb) with a window manager, driven by xdotool and checked through screenshots and files.
# Usage: source lib.sh BINARY SOURCE_DIR [CASE]; every test gets its own folder, display and runtime dir.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/processes.bash"

E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
E2E_CASE=${3:-}
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tallyhue-e2e.XXXXXX")
E2E_PIDS=()
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER

# Ends every process the test started (program, window manager, X server) that still runs.
stop_processes() {
  stop_all "${E2E_PIDS[@]}"
  E2E_PIDS=()
}

e2e_cleanup() {
  stop_processes
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "kept $E2E_WORK"; else rm -rf "$E2E_WORK"; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
source "$(dirname "${BASH_SOURCE[0]}")/waits.bash"

# start_display [WIDTHxHEIGHT] [bare]: a private X server and openbox on it (none when bare, as in a
# kiosk session); exports DISPLAY.
start_display() {
  local size=${1:-1024x768} wm=${2:-openbox}
  exec 3> "$E2E_WORK/display"
  # -noreset: a client that comes and goes before the first stays (a check, a screenshot) must not
  # make the server start over under the next one.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  poll "$WAIT_LIMIT" test -s "$E2E_WORK/display" || fail "no X server: $(tail -c 600 "$E2E_WORK/xvfb.log")"
  exec 3>&-
  export DISPLAY=":$(head -n1 "$E2E_WORK/display")"
  poll "$WAIT_LIMIT" xprop -root -len 0 >/dev/null 2>&1 || fail "X server $DISPLAY does not answer"
  [ "$wm" = bare ] && return 0
  openbox >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  poll "$WAIT_LIMIT" wm_running || fail "no window manager: $(tail -c 600 "$E2E_WORK/openbox.log")"
  poll "$WAIT_LIMIT" wm_maps_windows || fail "the window manager maps no window: $(tail -c 600 "$E2E_WORK/openbox.log")"
}

# wm_running: a window manager has taken the screen (it names its check window on the root).
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# wm_maps_windows: the window manager maps a new window. It names its check window before it
# serves the first requests, and a window asked to map meanwhile may never be, which would leave
# the program waiting for its window to show; so a probe window is shown first, again if need be.
wm_maps_windows() {
  local probe shown=1
  xmessage -title tallyhue-wm-probe probe >/dev/null 2>&1 &
  probe=$!
  poll 2 probe_shown && shown=0
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  return $shown
}
probe_shown() { [ -n "$(xdotool search --onlyvisible --name '^tallyhue-wm-probe$' 2>/dev/null)" ]; }

# fresh_book: a writable copy of the delivered book; the program's working folder.
fresh_book() {
  E2E_BOOK="$E2E_WORK/book"
  mkdir -p "$E2E_BOOK"
  cp -R "$E2E_SOURCE/book/." "$E2E_BOOK/"
}

# start_program: starts the binary in the book folder; APP_PID is its PID.
start_program() {
  (cd "$E2E_BOOK" && exec "$E2E_BINARY") >"$E2E_WORK/program.out" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
}

# wait_for_window NAME: waits until a window with that name maps; prints its id.
wait_for_window() {
  local i id
  for i in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# shot NAME: a screenshot of the whole screen as $E2E_WORK/NAME.png (copied to E2E_SHOTS if set).
shot() {
  xwd -root -silent | convert xwd:- "$E2E_WORK/$1.png"
  [ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/$1.png" "$E2E_SHOTS/" || true
}

# pixel NAME X Y: the colour at (X, Y) of a screenshot as RRGGBB.
pixel() {
  convert "$E2E_WORK/$1.png" -format "%[hex:u.p{$2,$3}]" info: | cut -c1-6 | tr 'a-f' 'A-F'
}

click() { xdotool mousemove "$1" "$2" click 1; }
key() { xdotool key "$@"; }

# run_case: a script made of cases (functions case_NAME) runs the one its third argument names,
# on a display of its own.
run_case() {
  declare -F "case_$E2E_CASE" >/dev/null || fail "no case '$E2E_CASE' in $0"
  start_display
  "case_$E2E_CASE"
  echo "PASS"
}
