#!/usr/bin/env bash
# A held Page Down on the real program: the pages turn while the key is held, one after each flash
# of the Down button, and once it is let go only the turn under way and at most one more follow,
# however long it was held (a turn is the title tile's changes less than 60 ms apart).
source "$(dirname "$0")/lib.sh" "$@"
frames() { /usr/bin/python3 "$(dirname "$0")/frames.py" "$@"; }
field() { /usr/bin/python3 -c "import json, sys; d = json.load(open(sys.argv[1])); print($2)" "$1"; }
turns() { field "$1" 'sum(1 for i, t in enumerate(d["changes_ms"]) if i == 0 or t - d["changes_ms"][i - 1] >= 60)'; }
TITLE="414 705 195 40"  # the title tile, which every turn changes

start_display
fresh_book
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro intro
key Return
wait_page_screen page

note "held for 2 s"
frames watch $TITLE 100000 2 "$E2E_WORK/held.json" "$E2E_WORK/held" -- xdotool keydown Next
turns=$(turns "$E2E_WORK/held.json")
note "$turns turns while held"
[ "$turns" -ge 3 ] || fail "only $turns turns while the key was held"

note "released"
frames watch $TITLE 1500 6 "$E2E_WORK/released.json" "$E2E_WORK/released" -- xdotool keyup Next
late=$(turns "$E2E_WORK/released.json")
last=$(field "$E2E_WORK/released.json" 'int(d["changes_ms"][-1]) if d["changes_ms"] else 0')
note "$late turns after the release: $(field "$E2E_WORK/released.json" 'd["changes_ms"]') ms"
[ "$late" -le 2 ] || fail "$late turns after the key was let go"
# Two flashes of 125 ms and two turns at the most.
[ "$last" -le 800 ] || fail "a turn came $last ms after the key was let go"
echo "PASS"
