# Helpers for the tests of the real tallyhue.exe: the program under Wine (the build's prefix, made
# on first use by tools/windows/wine-run) in a fresh copy of the book, on the X display the test
# runs on (make windows-test starts one), driven by xdotool and checked through screenshots and
# files. Every wait is for a condition, with a time limit.
# Usage: source lib.sh PROGRAM.exe SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/processes.bash"

WIN_PROGRAM=$(realpath "$1")
WIN_SOURCE=$(realpath "$2")
WIN_RUN="$WIN_SOURCE/tools/windows/wine-run"
WIN_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tallyhue-windows.XXXXXX")
WIN_PIDS=()
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit 77; }
command -v wine >/dev/null || { echo "no Wine"; exit 77; }

stop_processes() {
  stop_all "${WIN_PIDS[@]}"
  WIN_PIDS=()
}

win_cleanup() {
  stop_processes
  if [ "${WIN_KEEP:-0}" = 1 ]; then echo "kept $WIN_WORK"; else rm -rf "$WIN_WORK"; fi
}
trap win_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
check() { /usr/bin/python3 "$WIN_SOURCE/tests/e2e/check.py" "$@"; }

# fresh_book: a writable copy of the delivered book with the program beside it, as the zip lays it out.
fresh_book() {
  WIN_BOOK="$WIN_WORK/Tallyhue"
  mkdir -p "$WIN_BOOK"
  cp -R "$WIN_SOURCE/book/." "$WIN_BOOK/"
  cp "$WIN_PROGRAM" "$WIN_BOOK/tallyhue.exe"
}

# start_program: starts the program in the book folder with its log on; APP_PID is its process.
start_program() {
  (cd "$WIN_BOOK" && TALLYHUE_LOG=1 exec "$WIN_RUN" tallyhue.exe) >>"$WIN_WORK/program.out" 2>&1 &
  APP_PID=$!
  WIN_PIDS+=($APP_PID)
}

# wait_until SECONDS COMMAND...: runs the command, its output unseen, until it succeeds; false
# when SECONDS have passed first.
quietly() { "$@" >/dev/null 2>&1; }
wait_until() {
  local limit=$1
  shift
  poll "$limit" quietly "$@"
}

# shot NAME: a screenshot of the whole screen as $WIN_WORK/NAME.png (copied to WIN_SHOTS if set).
shot() {
  xwd -root -silent | convert xwd:- "$WIN_WORK/$1.png"
  [ -n "${WIN_SHOTS:-}" ] && cp "$WIN_WORK/$1.png" "$WIN_SHOTS/" || true
}

# shows NAME CHECK...: takes the shot NAME and runs the screenshot check on it (the shot's path
# goes in place of the word SHOT); for wait_until.
shows() {
  local name=$1
  shift
  shot "$name"
  check "${@/#SHOT/$WIN_WORK/$name.png}"
}

has_window() { xdotool search --onlyvisible --name "^$1\$"; }
file_size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
