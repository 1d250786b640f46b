#!/usr/bin/env bash
# The last visual flaws, each checked on the screen as the program shows it: the welcome screen's
# crayons clear of the OK button, the big fish's stripes inside its body, the dinosaur page's
# bushes inside the page.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }
TITLE="414 705 196 40"

# turn FROM TO: the next page after the one in screenshot FROM, settled in screenshot TO.
turn() {
  key Down
  wait_shot "$2" 10 check differs "$E2E_WORK/$2.png" "$E2E_WORK/$1.png" $TITLE || fail "no page turn to $2"
  wait_still "$2" 10 || fail "$2 does not settle"
}

start_display
fresh_book
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_shot intro 10 check letterbox "$E2E_WORK/intro.png" || fail "no intro"
wait_still intro 10 || fail "the intro does not settle"
# Around the OK button (450, 538) a ring of 20 pixels shows the button's well and the picture's sky.
check nodark "$E2E_WORK/intro.png" 430 518 168 90 450 538 128 50 || fail "something dark pokes at the OK button"

key Return
wait_shot page7 10 check blankat "$E2E_WORK/page7.png" 2000 || fail "no page"
wait_still page7 10 || fail "page 7 does not settle"
turn page7 page9
# The big fish's body (page x 280-580, y 150-380) shows as a clear band around its middle stripe,
# above it and below it: the stripe ends inside the body instead of running into its outline.
# From a point between the first two stripes to one between the last two (page y 260 and 277).
for box in "280 150 300 120 260" "280 267 300 115 277"; do
  read -r bx by bw bh y <<<"$box"
  check connected "$E2E_WORK/page9.png" $((415 + 90)) $((y + 138)) $((480 + 90)) $((y + 138)) 5 \
    $((bx + 90)) $((by + 138)) "$bw" "$bh" || fail "a stripe runs into the fish's outline (page y $by-$((by + bh)))"
done
turn page9 page11
# Near the bottom right, inside the ground's own edge lines (page x 842-843, y 538-539), nothing
# shows of a drawing cut off by the page's edge.
check nodark "$E2E_WORK/page11.png" $((90 + 826)) $((138 + 440)) 14 96 || fail "a shape cut off at the page's edge"
echo "PASS"
