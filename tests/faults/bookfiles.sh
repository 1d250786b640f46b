#!/usr/bin/env bash
# Book folders with one thing wrong in them, and copies of the program that meet on one book. In
# every case the program never hangs, shows what it should, ends with exit code 0 after Quit, and
# the files that were whole stay whole. One test per case.
source "$(dirname "$0")/lib.sh" "$@"
name=$E2E_CASE
book() { echo "$E2E_BOOK/Save1001/$1"; }
bookfiles() { /usr/bin/python3 "$FAULTS_DIR/bookfiles.py" "$@"; }

# wait_title NAME N: the page screen shows the title tile of book page N.
wait_title() { wait_shows "$1" 414 705 195 40 "$E2E_BITMAPS/Titles.png" 0 $(($2 * 40)); }
# open_book PAGE: starts the program, leaves the intro and waits for the page screen on book page PAGE.
open_book() {
  to_page
  wait_title page "$1"
}
# turn KEY PAGE: turns the page and waits for the title of book page PAGE.
turn() {
  key "$1"
  wait_title "turn-$2" "$2"
}

# A message box is up (box_up), or none is (box_gone); answer_box NAME answers one with Enter.
box_up() { shot "$1" && faults box "$E2E_WORK/$1.png" >/dev/null; }
box_gone() { shot "$1" && faults nobox "$E2E_WORK/$1.png" >/dev/null; }
answer_box() {
  wait_until "a message box ($1)" box_up "$1"
  key Return
  wait_until "the message box to go ($1)" box_gone "$1-answered"
}
# wait_same_page NAME REFERENCE: the page area shows what it showed in screenshot REFERENCE.
wait_same_page() { wait_shows "$1" 90 138 844 540 "$E2E_WORK/$2.png" 90 138; }

# quit_saying_lost: Quit, and once the message that coloring could not be saved, then the goodbye.
quit_saying_lost() {
  key q
  answer_box lost
  wait_goodbye ending
  key Return
  ended_cleanly "$name"
}

# no_stale_errors: a run with the log on ends without a system error that no failure caused.
no_stale_errors() {
  ! grep -q "LogLastError" "$E2E_BOOK/log.txt" || fail "$name: $(grep LogLastError "$E2E_BOOK/log.txt" | head -3)"
}

# --- things that stand where a book file should be: the program goes past them as missing files

case_page_fifo() {
  rm "$(book p0007b.tl1)" && mkfifo "$(book p0007b.tl1)"
  open_book 9
  fill fill
  quit "$name"
  [ -p "$(book p0007b.tl1)" ] || fail "$name: the pipe was replaced"
  filled_page "$name" 0009
}

case_page_folder() {
  rm "$(book p0007b.tl1)" && mkdir "$(book p0007b.tl1)"
  open_book 9
  turn Up 0
  quit "$name"
  [ -d "$(book p0007b.tl1)" ] || fail "$name: the folder was replaced"
}

case_page_zero_device() {
  rm "$(book p0007b.tl1)" && ln -s /dev/zero "$(book p0007b.tl1)"
  open_book 9
  quit "$name"
  [ "$(readlink "$(book p0007b.tl1)")" = /dev/zero ] || fail "$name: the link was replaced"
}

case_page_huge_sparse() {
  truncate -s 2G "$(book p0007b.tl1)"
  open_book 9
  fill fill
  quit "$name"
  [ "$(stat -c %s "$(book p0007b.tl1)")" = $((2 << 30)) ] || fail "$name: the huge file was changed"
  filled_page "$name" 0009
}

case_heading_fifo() {
  rm "$(book p0007a.tl1)" && mkfifo "$(book p0007a.tl1)"
  start_program
  WIN=$(wait_for_window "Tallyhue 1") || fail "$name: no window"
  wait_intro intro
  key Return
  answer_box missing
  wait_title page 7
  quit "$name"
  whole_book "$name"
}

case_printer_setting_fifo() {
  mkfifo "$E2E_BOOK/printer.dta"
  open_book 7
  fill fill
  quit "$name"
  [ -p "$E2E_BOOK/printer.dta" ] || fail "$name: the pipe was replaced"
  filled_page "$name" 0007
  whole_book "$name"
}

case_log_fifo() {
  mkfifo "$E2E_BOOK/log.txt"
  export TALLYHUE_LOG=1
  open_book 7
  fill fill
  quit "$name"
  filled_page "$name" 0007
  whole_book "$name"
}

# --- pages, headings and solution pictures that the first version took wrongly

# solution_shown NAME: a new screenshot NAME holds the all-magenta solution picture, whole.
solution_shown() { shot "$1" && bookfiles colour-count "$E2E_WORK/$1.png" FF00FF $((272 * 174)) >/dev/null; }

case_short_colour_table() {
  bookfiles short-table "$E2E_SOURCE/book/Save1001/p0007b.tl1" "$(book p0007b.tl1)"
  open_book 7
  fill fill
  quit "$name"
  filled_page "$name" 0007
  bookfiles book-colours "$(book p0007b.tl1)" ||
    fail "$name: the saved page does not carry the book's colours"
  whole_book "$name"
}

case_white_first_page() {
  bookfiles white-first "$E2E_SOURCE/book/Save1001/p0007b.tl1" "$(book p0007b.tl1)"
  open_book 7
  # The page shows as the delivered one: the same outlines, blank areas to fill.
  fill fill
  quit "$name"
  filled_page "$name" 0007
  whole_book "$name"
}

case_large_solution() {
  bookfiles solution 272 174 "$(book p0007c.tl1)"
  open_book 7
  key s
  wait_changed question page 360 250 300 200
  click_yes
  # The picture is on screen, a block of its one colour, and no message came.
  wait_until "the solution picture" solution_shown solution
  faults nobox "$E2E_WORK/solution.png" >/dev/null || fail "$name: a message came with the picture"
  key Escape
  wait_title closed 7
  quit "$name"
  whole_book "$name"
}

case_missing_heading() {
  rm "$(book p0009a.tl1)"
  open_book 7
  key Down
  answer_box missing
  wait_title page-9 9
  # No heading of page 7 above page 9: the strip is not what it was on page 7.
  check differs "$E2E_WORK/page.png" "$E2E_WORK/page-9.png" 90 90 844 48 >/dev/null ||
    fail "$name: page 9 is shown under the heading of page 7"
  bookfiles one-colour "$E2E_WORK/page-9.png" 90 90 844 48 ||
    fail "$name: the heading strip of page 9 holds a picture"
  quit "$name"
  whole_book "$name"
}

# --- saves that cannot be made: the coloring is kept while the program runs, and said lost once

case_read_only_page() {
  chmod 0444 "$(book p0007b.tl1)"
  local before
  before=$(sha256sum <"$(book p0007b.tl1)")
  open_book 7
  fill fill
  turn Down 9
  turn Up 7
  # Back on page 7, its coloring is still there although it could not be saved.
  wait_same_page kept fill-after
  quit_saying_lost
  [ "$before" = "$(sha256sum <"$(book p0007b.tl1)")" ] || fail "$name: the read-only page file changed"
  [ "$(stat -c %a "$(book p0007b.tl1)")" = 444 ] || fail "$name: the page file is no longer read-only"
  whole_book "$name"
}

# colored_then_folder_gone: fills page 7, takes the book folder away and turns: every page file is
# gone, and the turn comes back to the page kept in memory, coloring and all (without a heading).
colored_then_folder_gone() {
  open_book 7
  fill fill
  mv "$E2E_BOOK/Save1001" "$E2E_WORK/away"
  key Down
  answer_box heading-gone
  wait_same_page kept fill-after
}

case_folder_deleted() {
  colored_then_folder_gone
  quit_saying_lost
  [ ! -e "$E2E_BOOK/Save1001" ] || fail "$name: the book folder was made again"
}

case_folder_deleted_and_back() {
  colored_then_folder_gone
  mv "$E2E_WORK/away" "$E2E_BOOK/Save1001"
  # The folder is back before the end: the kept page is saved and nothing needs saying.
  quit "$name"
  filled_page "$name" 0007
  whole_book "$name"
}

case_clean_quit_log() {
  export TALLYHUE_LOG=1
  open_book 7
  fill fill
  turn Down 9
  quit "$name"
  no_stale_errors
  grep -q "finished loading file name: ./Save1001/p0007b.tl1" "$E2E_BOOK/log.txt" ||
    fail "$name: the first page's load was not logged"
  whole_book "$name"
}

# --- copies that meet on one book: exactly one window, no page lost

# copy_ends FOLDER [ENV...]: another copy started on the book in FOLDER with that environment ends
# at once with exit code 0, and the first stays the only window.
copy_ends() {
  local folder=$1
  shift
  (cd "$folder" && exec env "$@" "$E2E_BINARY") >"$E2E_WORK/other-copy.out" 2>&1 &
  local other=$!
  E2E_PIDS+=($other)
  wait_exit "$other" 10 || fail "$name: the other copy still runs"
  [ "$EXIT_CODE" = 0 ] || fail "$name: the other copy ended with $EXIT_CODE"
  [ "$(xdotool search --onlyvisible --name '^Tallyhue 1$' | wc -l)" = 1 ] || fail "$name: not exactly one window"
}

case_two_runtime_folders() {
  open_book 7
  fill fill
  mkdir -m 0700 "$E2E_WORK/runtime-2"
  copy_ends "$E2E_BOOK" XDG_RUNTIME_DIR="$E2E_WORK/runtime-2"
  alive "$name"
  quit "$name"
  filled_page "$name" 0007
  whole_book "$name"
}

# fallback_case RUNTIME SETUP: XDG_RUNTIME_DIR as RUNTIME says (unset when empty), TMPDIR a folder
# of the test in which SETUP made something at the fallback folder's name first; a second copy, on
# the same book and on another book, finds the first.
fallback_case() {
  export TMPDIR="$E2E_WORK/tmp"
  mkdir -p "$TMPDIR"
  local taken="$TMPDIR/tallyhue-$(id -u)"
  eval "$2"
  if [ -n "$1" ]; then export XDG_RUNTIME_DIR=$1; else unset XDG_RUNTIME_DIR; fi
  open_book 7
  fill fill
  copy_ends "$E2E_BOOK"
  cp -R "$E2E_SOURCE/book" "$E2E_WORK/book-2"
  copy_ends "$E2E_WORK/book-2"
  quit "$name"
  filled_page "$name" 0007
  whole_book "$name"
}

case_fallback_free() { fallback_case "" :; }
case_fallback_our_open_folder() { fallback_case "" 'mkdir -m 0755 "$taken"'; }
case_fallback_a_file() { fallback_case "" ': >"$taken"'; }
case_fallback_runtime_not_private() {
  mkdir -m 0777 "$E2E_WORK/shared-runtime"
  fallback_case "$E2E_WORK/shared-runtime" :
}
case_fallback_other_users_folder() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: needs root to make a folder of another user"; exit 77; }
  fallback_case "" 'mkdir -m 0777 "$taken" && chown 65534:65534 "$taken"'
}

fresh_book
run_case
