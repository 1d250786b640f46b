#!/usr/bin/env bash
# Page files, top images and solution images that are missing, cut short or of another kind: the
# page ring passes over pages that do not load, a top or solution image that does not load shows
# its message once and the book goes on, and with no page that loads the program says so and ends
# with exit code 0. The bad files are never touched.
source "$(dirname "$0")/lib.sh" "$@"
res="$E2E_SOURCE/src/resources/bitmaps"
start_display

# spoil KIND FILE: makes a file of the book missing, cut short or foreign (a PNG picture).
spoil() {
  local file="$E2E_BOOK/Save1001/$2"
  case $1 in
    missing) rm "$file" ;;
    truncated) head -c 30 "$E2E_SOURCE/book/Save1001/$2" >"$file" ;;
    foreign) cp "$res/Titles.png" "$file" ;;
  esac
}

# showing NAME N: the page screen shows the title tile of book page N.
showing() {
  shot "$1"
  check same "$E2E_WORK/$1.png" 414 705 195 40 "$res/Titles.png" 0 $(($2 * 40)) >/dev/null ||
    fail "$1: the title of page $2 is not on screen"
}

# box_once NAME: a message box is up; Enter answers it and none follows.
box_once() {
  shot "$1-box"
  faults box "$E2E_WORK/$1-box.png" || fail "$1: no message box"
  key Return
  sleep 1
  shot "$1-answered"
  faults nobox "$E2E_WORK/$1-answered.png" || fail "$1: the message came again"
}

note "page files missing, cut short and foreign: the ring passes over them"
fresh_book
spoil missing p0007b.tl1
spoil truncated p0009b.tl1
spoil foreign p0011b.tl1
before=$(book_sums)
to_page
showing first-good 15
key Down; sleep 1; showing next 49
key Down; sleep 1; showing next-again 0
key Down; sleep 1; showing wrapped 15
key Up; sleep 1; showing back 0
alive ring
quit ring
diff <(echo "$before" | grep -E 'p000(7|9)b|p0011b') <(book_sums | grep -E 'p000(7|9)b|p0011b') ||
  fail "ring: a bad page file was changed"

note "top images missing, cut short and foreign: each load shows its message once"
fresh_book
spoil missing p0007a.tl1
spoil truncated p0009a.tl1
spoil foreign p0011a.tl1
to_page
box_once top-missing
fill top
key Down; sleep 1
box_once top-truncated
showing top-9 9
key Down; sleep 1
box_once top-foreign
alive top
quit top
filled_page top 0007
whole_book top

note "solution images missing, cut short and foreign: the Solution dialog says so once and opens"
fresh_book
spoil missing p0007c.tl1
spoil truncated p0009c.tl1
spoil foreign p0011c.tl1
to_page
for kind in missing truncated foreign; do
  key s; sleep 1
  click_yes; sleep 1
  box_once "solution-$kind"
  key Escape; sleep 1
  alive "solution-$kind"
  key Down; sleep 1
done
fill solution
quit solution
whole_book solution

note "no page file loads: the program says so and ends with exit code 0"
fresh_book
for n in "${PAGES[@]}"; do spoil missing "p${n}b.tl1"; done
start_program
WIN=$(wait_for_window "Tallyhue 1") || fail "no window"
sleep 1
key Return
sleep 1.5
shot none
faults box "$E2E_WORK/none.png" || fail "no pages: no message"
key Return
ended_cleanly no-pages
[ -z "$(ls "$E2E_BOOK/Save1001" | grep 'b\.tl1$')" ] || fail "no-pages: a page file was written"

note "every page file cut short or foreign: the same"
fresh_book
for n in "${PAGES[@]}"; do spoil truncated "p${n}b.tl1"; done
spoil foreign p0049b.tl1
before=$(book_sums)
start_program
WIN=$(wait_for_window "Tallyhue 1") || fail "no window"
sleep 1
key Return
sleep 1.5
key Return
ended_cleanly all-bad
[ "$before" = "$(book_sums)" ] || fail "all-bad: a file of the book changed"
echo "PASS"
