#!/usr/bin/env bash
# A clear can be taken back: Clear pressed again on the page it has just wiped brings the picture
# back, on screen and in the saved page file, also after turning away and back.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }
PAGE_AREA="90 138 844 540"
TITLE="414 705 196 40"

# turn KEY FROM TO: turns the page shown in screenshot FROM and waits until another title is shown
# and the screen settles in screenshot TO.
turn() {
  key "$1"
  wait_shot "$3" 10 check differs "$E2E_WORK/$3.png" "$E2E_WORK/$2.png" $TITLE || fail "no page turn to $3"
  wait_still "$3" 10 || fail "$3 does not settle"
}

start_display
fresh_book
page7="$E2E_BOOK/Save1001/p0007b.tl1"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_shot intro 10 check letterbox "$E2E_WORK/intro.png" || fail "no intro"
key Return
wait_shot page 10 check blankat "$E2E_WORK/page.png" 3000 || fail "no page"
wait_still page 10 || fail "page does not settle"

note "a fill, saved by turning away and back"
read -r x y <<<"$(check blankat "$E2E_WORK/page.png" 3000)"
click "$x" "$y"
wait_shot filled 15 check color "$E2E_WORK/filled.png" "$x" "$y" 202022 || fail "no fill"
wait_still filled 15 || fail "the fill does not end"
turn Down filled page9
turn Up page9 colored
cp "$page7" "$E2E_WORK/before.tl1"
check same "$E2E_WORK/colored.png" $PAGE_AREA "$E2E_WORK/filled.png" 90 138 || fail "the fill did not come back with the page"

note "Clear wipes it; Clear again brings it back"
key c
wait_shot cleared 10 check color "$E2E_WORK/cleared.png" "$x" "$y" EFEFEF || fail "Clear did not wipe"
wait_still cleared 10 || fail "the clear does not end"
key c
wait_shot restored 10 check same "$E2E_WORK/restored.png" $PAGE_AREA "$E2E_WORK/colored.png" 90 138 ||
  fail "Clear again did not bring the picture back"
wait_still restored 10 || fail "bringing back does not end"
turn Down restored page9-again
cmp "$page7" "$E2E_WORK/before.tl1" || fail "the saved page is not the picture before the clear"

note "Clear, turn away and back, Clear: back again"
turn Up page9-again colored-again
key c
wait_shot cleared-again 10 check color "$E2E_WORK/cleared-again.png" "$x" "$y" EFEFEF || fail "second Clear did not wipe"
wait_still cleared-again 10 || fail "the second clear does not end"
turn Down cleared-again page9-third
turn Up page9-third cleared-back
check color "$E2E_WORK/cleared-back.png" "$x" "$y" EFEFEF || fail "the wiped page came back colored"
key c
wait_shot restored-again 10 check same "$E2E_WORK/restored-again.png" $PAGE_AREA "$E2E_WORK/colored.png" 90 138 ||
  fail "Clear after turning back did not bring the picture back"
wait_still restored-again 10 || fail "bringing back does not end"

note "quitting saves the picture brought back"
key q
wait_shot ending 10 check differs "$E2E_WORK/ending.png" "$E2E_WORK/restored-again.png" 300 300 400 200 || fail "no goodbye"
key Return
wait_exit "$APP_PID" 10 || fail "did not end"
cmp "$page7" "$E2E_WORK/before.tl1" || fail "the page saved at the end is not the picture before the clears"
echo "PASS"
