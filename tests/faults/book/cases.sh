#!/usr/bin/env bash
# Book folders with one thing wrong in them, and copies of the program that meet on one book: each
# case is a test of its own (`cases.sh BINARY SOURCE CASE`; `cases.sh --list` names them). In
# every case the program never hangs, shows what it should, ends with exit code 0 after Quit, and
# the files that were whole stay whole. Every step waits for what it needs to see, within a limit.
if [ "${1:-}" = --list ]; then
  sed -n 's/^case_\([a-z0-9_]*\)() {.*/\1/p' "$0"
  exit 0
fi
name=$3
source "$(dirname "$0")/../lib.sh" "$1" "$2"
res="$E2E_SOURCE/src/resources/bitmaps"
book() { echo "$E2E_BOOK/Save1001/$1"; }

# until_shot SHOT SECONDS CHECK...: screenshots SHOT until the command CHECK (given the shot's path
# last) passes; fails after SECONDS.
until_shot() {
  local shot=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit))
  while :; do
    alive "$shot"
    shot "$shot"
    "$@" "$E2E_WORK/$shot.png" >/dev/null 2>&1 && return 0
    [ $SECONDS -lt $end ] || fail "$name: $shot: not seen within $limit s: $*"
    sleep 0.2
  done
}

# The picture above its OK button.
shows_intro() { check same "$1" 282 150 460 300 "$res/IntroScr.png" 0 0; }
# shows_title N SHOT: the page screen with the title tile of book page N.
shows_title() { check same "$2" 414 705 195 40 "$res/Titles.png" 0 $(($1 * 40)); }
shows_box() { faults box "$1"; }
shows_no_box() { faults nobox "$1"; }
shows_ending() { check same "$1" 0 0 80 80 "$res/EndingScrn.png" 0 0; }

# open_book FIRST_PAGE [SETUP]: starts the program (SETUP in its own mount namespace when given),
# leaves the intro and waits for the page screen on book page FIRST_PAGE.
open_book() {
  if [ -n "${2:-}" ]; then start_program_with "$2"; else start_program; fi
  WIN=$(wait_for_window "Tallyhue 1") || fail "$name: no window; it said: $(head -c 600 "$E2E_WORK/program.out")"
  until_shot intro 15 shows_intro
  key Return
  until_shot page 15 shows_title "$1"
}

# fill_area SHOT: fills a blank area of the page on screen and waits until all of it has the new
# colour; FILL_X/FILL_Y is where it clicked.
fill_area() {
  shot "$1-before"
  read -r FILL_X FILL_Y <<<"$(check blankat "$E2E_WORK/$1-before.png" 3000)" || fail "$name: $1: no blank area"
  click "$FILL_X" "$FILL_Y"
  until_shot "$1-started" 10 not_blank_at "$FILL_X" "$FILL_Y"
  until_shot "$1-after" 15 area_filled "$E2E_WORK/$1-before.png" "$FILL_X" "$FILL_Y" "$(pixel "$1-started" "$FILL_X" "$FILL_Y")"
}
# not_blank_at X Y SHOT
not_blank_at() { ! check color "$3" "$1" "$2" EFEFEF; }
# area_filled BEFORE X Y COLOUR SHOT: the whole blank area around (X, Y) has become COLOUR.
area_filled() { check filled "$1" "$5" "$2" "$3" EFEFEF "$4"; }
# same_page_as REFERENCE SHOT: the page area shows what it showed in REFERENCE.
same_page_as() { check same "$2" 90 138 844 540 "$1" 90 138; }
# differs_from REFERENCE SHOT: the screen changed.
differs_from() { check differs "$1" "$2" 0 0 1024 768; }
# has_colour_block RRGGBB MIN SHOT: at least MIN pixels of the shot have that colour.
has_colour_block() { /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" colour-count "$3" "$1" "$2"; }

# turn KEY PAGE: turns the page and waits for the title of book page PAGE.
turn() {
  key "$1"
  until_shot "turn-$2" 10 shows_title "$2"
}

# answer_box SHOT: a message box is up; Enter answers it and it goes.
answer_box() {
  until_shot "$1" 10 shows_box
  key Return
  until_shot "$1-answered" 10 shows_no_box
}

# quit_book: Quit, the goodbye screen, Enter; a clean end with exit code 0 within its limit.
quit_book() {
  key q
  until_shot ending 10 shows_ending
  key Return
  ended_cleanly "$name"
}

# quit_saying_lost: Quit, and once the message that coloring could not be saved, then the goodbye.
quit_saying_lost() {
  key q
  answer_box lost
  until_shot ending 10 shows_ending
  key Return
  ended_cleanly "$name"
}

# saved_fill PAGE: the page file holds the colour of the last fill, in its colored form.
saved_fill() { filled_page "$name" "$1"; }

# no_stale_errors: a run with the log on ends without a system error that no failure caused.
no_stale_errors() {
  ! grep -q "LogLastError" "$E2E_BOOK/log.txt" || fail "$name: $(grep LogLastError "$E2E_BOOK/log.txt" | head -3)"
}

# --- things that stand where a book file should be: the program goes past them as missing files

case_page_fifo() {
  rm "$(book p0007b.tl1)" && mkfifo "$(book p0007b.tl1)"
  open_book 9
  fill_area fill
  quit_book
  [ -p "$(book p0007b.tl1)" ] || fail "$name: the pipe was replaced"
  saved_fill 0009
}

case_page_folder() {
  rm "$(book p0007b.tl1)" && mkdir "$(book p0007b.tl1)"
  open_book 9
  turn Up 0
  quit_book
  [ -d "$(book p0007b.tl1)" ] || fail "$name: the folder was replaced"
}

case_page_zero_device() {
  rm "$(book p0007b.tl1)" && ln -s /dev/zero "$(book p0007b.tl1)"
  open_book 9
  quit_book
  [ "$(readlink "$(book p0007b.tl1)")" = /dev/zero ] || fail "$name: the link was replaced"
}

case_page_huge_sparse() {
  truncate -s 2G "$(book p0007b.tl1)"
  open_book 9
  fill_area fill
  quit_book
  [ "$(stat -c %s "$(book p0007b.tl1)")" = $((2 << 30)) ] || fail "$name: the huge file was changed"
  saved_fill 0009
}

case_heading_fifo() {
  rm "$(book p0007a.tl1)" && mkfifo "$(book p0007a.tl1)"
  start_program
  WIN=$(wait_for_window "Tallyhue 1") || fail "$name: no window"
  until_shot intro 15 shows_intro
  key Return
  answer_box missing
  until_shot page 10 shows_title 7
  quit_book
  whole_book "$name"
}

case_printer_setting_fifo() {
  mkfifo "$E2E_BOOK/printer.dta"
  open_book 7
  fill_area fill
  quit_book
  [ -p "$E2E_BOOK/printer.dta" ] || fail "$name: the pipe was replaced"
  saved_fill 0007
  whole_book "$name"
}

case_log_fifo() {
  mkfifo "$E2E_BOOK/log.txt"
  export TALLYHUE_LOG=1
  open_book 7
  fill_area fill
  quit_book
  saved_fill 0007
  whole_book "$name"
}

# --- pages, headings and solution pictures that the first version took wrongly

case_short_colour_table() {
  /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" short-table "$E2E_SOURCE/book/Save1001/p0007b.tl1" "$(book p0007b.tl1)"
  open_book 7
  fill_area fill
  quit_book
  saved_fill 0007
  /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" book-colours "$(book p0007b.tl1)" ||
    fail "$name: the saved page does not carry the book's colours"
  whole_book "$name"
}

case_white_first_page() {
  /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" white-first "$E2E_SOURCE/book/Save1001/p0007b.tl1" "$(book p0007b.tl1)"
  open_book 7
  # The page shows as the delivered one: the same outlines, blank areas to fill.
  fill_area fill
  quit_book
  saved_fill 0007
  whole_book "$name"
}

case_large_solution() {
  /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" solution 272 190 "$(book p0007c.tl1)"
  open_book 7
  key s
  until_shot question 10 differs_from "$E2E_WORK/page.png"
  click_yes
  # The picture is on screen, a block of its one colour, and no message came.
  until_shot solution 10 has_colour_block FF00FF 20000
  shows_no_box "$E2E_WORK/solution.png" || fail "$name: a message came with the picture"
  key Escape
  until_shot closed 10 shows_title 7
  quit_book
  whole_book "$name"
}

case_missing_heading() {
  rm "$(book p0009a.tl1)"
  open_book 7
  key Down
  answer_box missing
  until_shot page-9 10 shows_title 9
  # No heading of page 7 above page 9: the strip is not what it was on page 7.
  check differs "$E2E_WORK/page.png" "$E2E_WORK/page-9.png" 90 90 844 48 >/dev/null ||
    fail "$name: page 9 is shown under the heading of page 7"
  /usr/bin/python3 "$FAULTS_DIR/book/make_page.py" one-colour "$E2E_WORK/page-9.png" 90 90 844 48 ||
    fail "$name: the heading strip of page 9 holds a picture"
  quit_book
  whole_book "$name"
}

# --- saves that cannot be made: the coloring is kept while the program runs, and said lost once

case_read_only_page() {
  chmod 0444 "$(book p0007b.tl1)"
  local before
  before=$(sha256sum <"$(book p0007b.tl1)")
  open_book 7
  fill_area fill
  turn Down 9
  turn Up 7
  # Back on page 7, its coloring is still there although it could not be saved.
  until_shot kept 10 same_page_as "$E2E_WORK/fill-after.png"
  quit_saying_lost
  [ "$before" = "$(sha256sum <"$(book p0007b.tl1)")" ] || fail "$name: the read-only page file changed"
  [ "$(stat -c %a "$(book p0007b.tl1)")" = 444 ] || fail "$name: the page file is no longer read-only"
  whole_book "$name"
}

# colored_then_folder_gone: fills page 7, takes the book folder away and turns: every page file is
# gone, and the turn comes back to the page kept in memory, coloring and all (without a heading).
colored_then_folder_gone() {
  open_book 7
  fill_area fill
  mv "$E2E_BOOK/Save1001" "$E2E_WORK/away"
  key Down
  answer_box heading-gone
  until_shot kept 10 same_page_as "$E2E_WORK/fill-after.png"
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
  quit_book
  saved_fill 0007
  whole_book "$name"
}

case_clean_quit_log() {
  export TALLYHUE_LOG=1
  open_book 7
  fill_area fill
  turn Down 9
  quit_book
  no_stale_errors
  grep -q "finished loading file name: ./Save1001/p0007b.tl1" "$E2E_BOOK/log.txt" ||
    fail "$name: the first page's load was not logged"
  whole_book "$name"
}

# --- copies that meet on one book: exactly one window, no page lost

# second_copy [ENV...]: starts another copy on this book with that environment; it must end at
# once with exit code 0 while the first stays the only window.
second_copy() {
  (cd "$E2E_BOOK" && exec env "$@" "$E2E_BINARY") >"$E2E_WORK/second.out" 2>&1 &
  local second=$!
  E2E_PIDS+=($second)
  wait_exit "$second" 10 || fail "$name: the second copy still runs"
  [ "$EXIT_CODE" = 0 ] || fail "$name: the second copy ended with $EXIT_CODE"
  [ "$(xdotool search --onlyvisible --name '^Tallyhue 1$' | wc -l)" = 1 ] || fail "$name: not exactly one window"
}

case_two_runtime_folders() {
  open_book 7
  fill_area fill
  mkdir -m 0700 "$E2E_WORK/runtime-2"
  second_copy XDG_RUNTIME_DIR="$E2E_WORK/runtime-2"
  alive "$name"
  quit_book
  saved_fill 0007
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
  fill_area fill
  second_copy
  cp -R "$E2E_SOURCE/book" "$E2E_WORK/book-2"
  (cd "$E2E_WORK/book-2" && exec "$E2E_BINARY") >"$E2E_WORK/third.out" 2>&1 &
  local third=$!
  E2E_PIDS+=($third)
  wait_exit "$third" 10 || fail "$name: a copy on another book still runs"
  [ "$(xdotool search --onlyvisible --name '^Tallyhue 1$' | wc -l)" = 1 ] || fail "$name: not exactly one window"
  quit_book
  saved_fill 0007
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

start_display
fresh_book
"case_$name"
echo "PASS"
