#!/usr/bin/env bash
# Crisp at any size: at twice the book's size the screen is the 1024 x 768 picture with every pixel
# doubled, exactly; at 3840 x 2160 (2.8125 times) the page's outlines keep a pure dark core with
# less than one source pixel of grey beside them.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }

# show SIZE: the intro and the first page of a fresh book on a screen of that size.
show() {
  start_display "$1"
  fresh_book
  start_program
  wait_for_window "Tallyhue 1" >/dev/null || fail "no window at $1"
  wait_shot "intro-$1" 10 check letterbox "$E2E_WORK/intro-$1.png" || fail "no intro at $1"
  wait_still "intro-$1" 10 || fail "intro does not settle at $1"
  key Return
  wait_shot "page-$1" 10 check blankat "$E2E_WORK/page-$1.png" 2000 || fail "no page at $1"
  wait_still "page-$1" 10 || fail "page does not settle at $1"
  stop_processes
}

show 1024x768
show 2048x1536
show 3840x2160
check upscaled "$E2E_WORK/intro-1024x768.png" "$E2E_WORK/intro-2048x1536.png" 2 || fail "intro at 2048x1536"
check upscaled "$E2E_WORK/page-1024x768.png" "$E2E_WORK/page-2048x1536.png" 2 || fail "page at 2048x1536"
for row in 300 420 560; do
  check sharp "$E2E_WORK/page-1024x768.png" "$E2E_WORK/page-3840x2160.png" "$row" >/dev/null || fail "outlines on row $row"
done
echo "PASS"
