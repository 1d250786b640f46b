#!/usr/bin/env bash
# The end of the user's session under Wine (wineboot --end-session sends WM_QUERYENDSESSION and
# WM_ENDSESSION, as a logout does): the program keeps the colored page on screen and ends with
# exit code 0, without the goodbye screen's wait for a key.
source "$(dirname "$0")/lib.sh" "$@"
res="$WIN_SOURCE/src/resources/bitmaps"
BLANK=EFEFEF

fresh_book
page="$WIN_BOOK/Save1001/p0007b.tl1"
start_program
wait_until 120 has_window "Tallyhue 1" || fail "no window"
wait_until 30 shows intro same SHOT 282 150 460 388 "$res/IntroScr.png" 0 0 || fail "no intro"
xdotool key Return
wait_until 30 shows page7 same SHOT 609 694 64 60 "$res/DownBtn.png" 0 0 || fail "no page after Enter"
read -r x y <<<"$(check blankat "$WIN_WORK/page7.png" 3000)" || fail "no blank area on the page"
xdotool mousemove "$x" "$y" click 1
wait_until 30 shows filled filled "$WIN_WORK/page7.png" SHOT "$x" "$y" $BLANK 202022 || fail "no fill"

note "the session ends: the page is kept and the program exits 0"
"$WIN_RUN" wineboot --end-session >"$WIN_WORK/wineboot.out" 2>&1 || fail "wineboot could not end the session"
ended=0
wait_exit "$APP_PID" 60 && ended=1
# The session's end ended the prefix's own programs too. Started again now, with none of this
# test's output to hold open, they are up for the tests that follow, as the run's first test left them.
"$WIN_RUN" cmd /c exit </dev/null >/dev/null 2>&1 || true
[ "$ended" = 1 ] || fail "the program still runs after the session's end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
file_size_is "$page" 456838 || fail "the page was not saved colored: $(stat -c %s "$page") bytes"
echo "1 passed, 0 failed"
