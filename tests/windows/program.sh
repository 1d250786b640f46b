#!/usr/bin/env bash
# The real tallyhue.exe under Wine: the intro shows and Enter leaves it, a click fills an area, Down
# saves the page in its colored form, Q and Enter end the program with exit code 0, and the next
# start finds the coloring. A second copy hands over to the first and exits.
source "$(dirname "$0")/lib.sh" "$@"
res="$WIN_SOURCE/src/resources/bitmaps"
BLANK=EFEFEF
COLORED_PAGE_BYTES=456838

# Q shows the goodbye screen and Enter ends the program, which must exit with code 0.
quit_program() {
  xdotool key q
  wait_until 30 shows ending same SHOT 0 0 1024 690 "$res/EndingScrn.png" 0 0 || fail "no goodbye screen after Q"
  xdotool key Return
  wait_exit "$APP_PID" 60 || fail "the program still runs after Q and Enter"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

fresh_book
page="$WIN_BOOK/Save1001/p0007b.tl1"
delivered_page="$WIN_WORK/p0007b.delivered"
cp "$page" "$delivered_page"
start_program
wait_until 120 has_window "Tallyhue 1" || fail "no window"

note "the intro"
wait_until 30 shows intro same SHOT 282 150 460 388 "$res/IntroScr.png" 0 0 || fail "intro picture: $(check same "$WIN_WORK/intro.png" 282 150 460 388 "$res/IntroScr.png" 0 0)"
wait_until 10 shows intro same SHOT 450 538 128 50 "$res/OKButtonUp.png" 0 0 || fail "intro OK button"

note "Enter leaves the intro for the first page"
xdotool key Return
wait_until 30 shows page7 same SHOT 0 0 13 20 "$res/TopBottomBorder.png" 0 0 || fail "no page after Enter"
wait_until 10 shows page7 same SHOT 609 694 64 60 "$res/DownBtn.png" 0 0 || fail "Down button"

note "a click fills the area under it"
read -r x y <<<"$(check blankat "$WIN_WORK/page7.png" 3000)" || fail "no blank area on the page"
xdotool mousemove "$x" "$y" click 1
wait_until 30 shows filled filled "$WIN_WORK/page7.png" SHOT "$x" "$y" $BLANK 202022 || fail "fill: $(check filled "$WIN_WORK/page7.png" "$WIN_WORK/filled.png" "$x" "$y" $BLANK 202022)"
fill_colour=$(convert "$WIN_WORK/filled.png" -format "%[hex:u.p{$x,$y}]" info: | cut -c1-6)

note "Down saves the page in its colored form"
xdotool key Down
wait_until 30 file_size_is "$page" $COLORED_PAGE_BYTES || fail "page file is $(stat -c %s "$page") bytes"
cmp -s "$page" "$delivered_page" && fail "the page file did not change"

note "a second copy hands over to the first and exits"
second_out="$WIN_WORK/second.out"
(cd "$WIN_BOOK" && exec "$WIN_RUN" tallyhue.exe) >"$second_out" 2>&1 &
second=$!
WIN_PIDS+=($second)
wait_exit "$second" 60 || fail "the second copy still runs"
[ "$EXIT_CODE" = 0 ] || fail "second copy exit code $EXIT_CODE"
is_running "$APP_PID" || fail "the first copy ended"
wait_until 30 shows forward same SHOT 609 694 64 60 "$res/DownBtn.png" 0 0 || fail "the first copy's page is not in front"

note "Q and Enter end the program with exit code 0, also while a colour button just clicked has the focus"
xdotool mousemove $((15 + 32)) $((304 + 32)) click 1
wait_until 30 shows swatch-focus differs "$WIN_WORK/forward.png" SHOT 15 304 64 64 || fail "the colour button did not take the click"
quit_program

note "the next start finds the coloring"
start_program
wait_until 120 has_window "Tallyhue 1" || fail "no window on the second start"
wait_until 30 shows intro2 same SHOT 282 150 460 388 "$res/IntroScr.png" 0 0 || fail "no intro on the second start"
xdotool key Return
wait_until 30 shows again color SHOT "$x" "$y" "$fill_colour" || fail "the coloring is gone: $(check color "$WIN_WORK/again.png" "$x" "$y" "$fill_colour")"
quit_program
echo "1 passed, 0 failed"
