#!/usr/bin/env bash
# A message box stands over the screen as it is, never over what a window that just closed, or the
# screen before, left behind: around its panel (its shadow and corners) the picture beneath shows.
# Seen with a missing heading at the first page and a missing solution when the Solution dialog opens.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }
# The shadow darkens what is beneath by at most 28 %.
SHADOW=75

# wait_box NAME: screenshot NAME shows a message box and has settled.
wait_box() {
  wait_shot "$1" 10 check panel "$E2E_WORK/$1.png" 512 384 || fail "no message box ($1)"
  wait_still "$1" 10 || fail "$1 does not settle"
}

# box_over NAME PICTURE: outside the message box's panel in screenshot NAME the screen is the one
# in screenshot PICTURE (shaded by the shadow).
box_over() {
  read -r px py pw ph <<<"$(check panel "$E2E_WORK/$1.png" 512 384)"
  # The panel's edge line lies just outside its white.
  check sameoutside "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" $((px - 2)) $((py - 2)) $((pw + 4)) $((ph + 4)) $SHADOW ||
    fail "$1 stands over a stale picture"
}

start_display
fresh_book
rm "$E2E_BOOK/Save1001/p0007a.tl1" "$E2E_BOOK/Save1001/p0007c.tl1"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_shot intro 10 check letterbox "$E2E_WORK/intro.png" || fail "no intro"
wait_still intro 10 || fail "the intro does not settle"

note "a missing heading at the first page: the box stands over the page screen"
key Return
wait_box heading-box
key Return
wait_shot page 10 check blankat "$E2E_WORK/page.png" 2000 || fail "no page after the box"
wait_still page 10 || fail "the page does not settle"
box_over heading-box page

note "a missing solution: the box stands over the page, not over the question just answered"
key s
wait_shot ask 10 check differs "$E2E_WORK/ask.png" "$E2E_WORK/page.png" 356 239 312 290 || fail "no question"
wait_still ask 10 || fail "the question does not settle"
click $((356 + 20 + 64)) $((239 + 226 + 25))
wait_box solution-box
box_over solution-box page
key Return
echo "PASS"
