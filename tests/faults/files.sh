#!/usr/bin/env bash
# Page files, top images and solution images that are missing, cut short or of another kind: the
# page ring passes over pages that do not load, a top or solution image that does not load shows
# its message once and the book goes on, and with no page that loads the program says so and ends
# with exit code 0. The bad files are never touched. One test per case.
source "$(dirname "$0")/lib.sh" "$@"
res="$E2E_SOURCE/src/resources/bitmaps"

# spoil KIND FILE: makes a file of the book missing, cut short or foreign (a PNG picture).
spoil() {
  local file="$E2E_BOOK/Save1001/$2"
  case $1 in
    missing) rm "$file" ;;
    truncated) head -c 30 "$E2E_SOURCE/book/Save1001/$2" >"$file" ;;
    foreign) cp "$res/Titles.png" "$file" ;;
  esac
}

# box_once NAME: a message box comes; Enter answers it and none follows.
box_once() {
  wait_box "$1-box"
  key Return
  wait_until "the message box to go ($1)" no_box "$1-answered"
}

# Page files missing, cut short and foreign: the ring passes over them.
case_page_ring() {
  fresh_book
  spoil missing p0007b.tl1
  spoil truncated p0009b.tl1
  spoil foreign p0011b.tl1
  local before
  before=$(book_sums)
  to_page
  wait_title first-good 15
  key Down; wait_title next 49
  key Down; wait_title next-again 0
  key Down; wait_title wrapped 15
  key Up; wait_title back 0
  alive ring
  quit ring
  diff <(echo "$before" | grep -E 'p000(7|9)b|p0011b') <(book_sums | grep -E 'p000(7|9)b|p0011b') ||
    fail "ring: a bad page file was changed"
}

# Top images missing, cut short and foreign: each load shows its message once.
case_top_images() {
  fresh_book
  spoil missing p0007a.tl1
  spoil truncated p0009a.tl1
  spoil foreign p0011a.tl1
  to_page
  box_once top-missing
  fill top
  key Down
  box_once top-truncated
  wait_title top-9 9
  key Down
  box_once top-foreign
  alive top
  quit top
  filled_page top 0007
  whole_book top
}

# Solution images missing, cut short and foreign: the Solution dialog says so once and opens.
case_solution_images() {
  fresh_book
  spoil missing p0007c.tl1
  spoil truncated p0009c.tl1
  spoil foreign p0011c.tl1
  to_page
  local kind page=7
  for kind in missing truncated foreign; do
    wait_title "solution-$kind-page" "$page"
    key s
    wait_shows "solution-$kind-question" 376 465 128 50 "$res/YesButtonUp.png" 0 0
    click_yes
    box_once "solution-$kind"
    key Escape
    wait_shows "solution-$kind-closed" 0 0 1024 90 "$E2E_WORK/solution-$kind-page.png" 0 0
    alive "solution-$kind"
    key Down
    page=$((page + 2))
  done
  fill solution
  quit solution
  whole_book solution
}

# start_to_box NAME: starts the program and leaves the intro; a message box must come.
start_to_box() {
  start_program
  WIN=$(wait_for_window "Tallyhue 1") || fail "no window"
  wait_intro "$1-intro"
  key Return
  wait_box "$1"
}

# No page file loads: the program says so and ends with exit code 0.
case_no_page_loads() {
  fresh_book
  for n in "${PAGES[@]}"; do spoil missing "p${n}b.tl1"; done
  start_to_box none
  key Return
  ended_cleanly no-pages
  [ -z "$(ls "$E2E_BOOK/Save1001" | grep 'b\.tl1$')" ] || fail "no-pages: a page file was written"
}

# Every page file cut short or foreign: the same.
case_every_page_bad() {
  fresh_book
  for n in "${PAGES[@]}"; do spoil truncated "p${n}b.tl1"; done
  spoil foreign p0049b.tl1
  local before
  before=$(book_sums)
  start_to_box all-bad
  key Return
  ended_cleanly all-bad
  [ "$before" = "$(book_sums)" ] || fail "all-bad: a file of the book changed"
}

run_case
