# Helpers of the fault matrix on top of the end-to-end harness (tests/e2e/lib.sh).
# Usage: source lib.sh BINARY SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$@"
FAULTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check() { /usr/bin/python3 "$E2E_SOURCE/tests/e2e/check.py" "$@"; }
faults() { /usr/bin/python3 "$FAULTS_DIR/faults.py" "$@"; }
PAGES=(0007 0009 0011 0015 0049 0000)
E2E_MOUNTS=()

# Mounts made by a test are undone before the harness removes its folder.
faults_cleanup() {
  stop_processes
  local m
  for m in "${E2E_MOUNTS[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  e2e_cleanup
}
trap faults_cleanup EXIT

# fresh_book: as in the harness, but the copy of the book is new each time: nothing the last case
# made (printer.dta, log.txt, saved pages) carries over.
fresh_book() {
  E2E_BOOK="$E2E_WORK/book"
  rm -rf "$E2E_BOOK"
  mkdir -p "$E2E_BOOK"
  cp -R "$E2E_SOURCE/book/." "$E2E_BOOK/"
}

# start_program_with SETUP: like start_program, but SETUP (shell commands) runs first in a mount
# namespace of the program's own, so that what it hides or mounts is seen by nobody else.
start_program_with() {
  (cd "$E2E_BOOK" && exec unshare -m --propagation private sh -c "$1"' && exec "$0"' "$E2E_BINARY") \
    >"$E2E_WORK/program.out" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
}

# to_page [SETUP]: starts the program (in a namespace when SETUP is given), waits for its window
# (WIN) and leaves the intro.
to_page() {
  if [ -n "${1:-}" ]; then start_program_with "$1"; else start_program; fi
  WIN=$(wait_for_window "Tallyhue 1") || fail "no window; program said: $(head -c 600 "$E2E_WORK/program.out")"
  wait_intro intro
  key Return
  wait_page_screen page
}

# fill NAME: clicks a blank area of the page on screen and waits for the fill; FILL_X/FILL_Y.
fill() {
  shot "$1-before"
  read -r FILL_X FILL_Y <<<"$(check blankat "$E2E_WORK/$1-before.png" 3000)" || fail "$1: no blank area"
  click "$FILL_X" "$FILL_Y"
  wait_work "$1-after" "$1-before"
}

# box_up NAME / no_box NAME: a new screenshot NAME shows a message box / shows none.
box_up() { shot "$1" && faults box "$E2E_WORK/$1.png" >/dev/null; }
no_box() { shot "$1" && faults nobox "$E2E_WORK/$1.png" >/dev/null; }
wait_box() { wait_until "a message box ($1)" box_up "$1"; }

# click_yes: Yes of the question whether to show the solution.
click_yes() { click 440 489; }

# alive NAME: the program still runs.
alive() { is_running "$APP_PID" || fail "$1: the program ended; it said: $(tail -c 800 "$E2E_WORK/program.out")"; }

# ended_cleanly NAME: the program ends within 10 s with exit code 0 and without a sanitizer report.
ended_cleanly() {
  wait_exit "$APP_PID" 10 || fail "$1: the program did not end"
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE; it said: $(tail -c 1500 "$E2E_WORK/program.out")"
  ! grep -qE 'Sanitizer|runtime error' "$E2E_WORK/program.out" || fail "$1: $(grep -m3 -A12 -E 'Sanitizer|runtime error' "$E2E_WORK/program.out")"
}

# quit NAME: Quit, then Enter on the goodbye screen; the program must end cleanly.
quit() {
  key q
  wait_goodbye "$1-ending"
  key Return
  ended_cleanly "$1"
}

# filled_page NAME PAGE: the page file was saved with the colour of the last fill under FILL_X/FILL_Y.
filled_page() {
  local file="$E2E_BOOK/Save1001/p$2b.tl1"
  [ "$(faults page "$file")" = colored ] || fail "$1: page $2 not saved in its colored form"
  [ "$(check pageindex "$file" $((FILL_X - 90)) $((FILL_Y - 138)))" != 225 ] || fail "$1: page $2 lost its fill"
}

# book_sums: checksums of every file of the book folder, to compare before and after.
book_sums() { (cd "$E2E_BOOK/Save1001" && sha256sum -- *); }

# whole_book NAME: every page file of the book is a whole page, and nothing else lies beside them.
whole_book() {
  local n
  for n in "${PAGES[@]}"; do
    [ ! -e "$E2E_BOOK/Save1001/p${n}b.tl1" ] || faults page "$E2E_BOOK/Save1001/p${n}b.tl1" >/dev/null ||
      fail "$1: $(faults page "$E2E_BOOK/Save1001/p${n}b.tl1")"
  done
  local stray
  stray=$(ls -A "$E2E_BOOK/Save1001" | grep -vE '^p[0-9]{4}[abc]\.tl1$' || true)
  [ -z "$stray" ] || fail "$1: stray files in the book folder: $stray"
}
