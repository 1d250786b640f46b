#!/usr/bin/env bash
# A child's whole session with the real program: the intro, the first page with its controls,
# filling areas, choosing colours, turning pages, clearing, the solution, the About box, quitting,
# and the coloring still there on the next start.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }
res="$E2E_SOURCE/src/resources/bitmaps"
BLANK=EFEFEF

# A point of a blank area of at least MIN pixels on the page in SHOT (scanning a coarse grid).
blank_point() {
  local shot=$1 min=$2 x y n
  for y in $(seq 160 40 660); do
    for x in $(seq 110 40 920); do
      n=$(check region "$E2E_WORK/$shot.png" "$x" "$y" $BLANK)
      if [ "$n" -ge "$min" ]; then echo "$x $y"; return 0; fi
    done
  done
  return 1
}

start_display
fresh_book
start_program
win=$(wait_for_window "Tallyhue 1") || fail "no window"

note "the intro: dot pattern, bands, picture and only the OK button"
wait_shows intro 450 538 128 50 "$res/OKButtonUp.png" 0 0
check same "$E2E_WORK/intro.png" 282 150 460 388 "$res/IntroScr.png" 0 0 || fail "intro picture"
check same "$E2E_WORK/intro.png" 0 0 8 8 "$res/DotPattern.png" 0 0 || fail "dot pattern at (0,0)"
check same "$E2E_WORK/intro.png" 742 158 8 8 "$res/DotPattern.png" 0 0 || fail "right band tile at (742,158)"
check same "$E2E_WORK/intro.png" 450 538 128 50 "$res/OKButtonUp.png" 0 0 || fail "intro OK button"

note "Enter leaves the intro: border, title, seven buttons, 8 tabs and 28 swatches"
key Return
wait_shows page7 414 705 195 40 "$res/Titles.png" 0 280
check same "$E2E_WORK/page7.png" 0 0 13 20 "$res/TopBottomBorder.png" 0 0 || fail "top border"
check same "$E2E_WORK/page7.png" 414 705 195 40 "$res/Titles.png" 0 280 || fail "title tile 7"
check same "$E2E_WORK/page7.png" 13 20 128 50 "$res/QuitBtn.png" 0 0 || fail "Quit button"
check same "$E2E_WORK/page7.png" 885 15 64 60 "$res/PrintBtn.png" 0 0 || fail "Print button"
check same "$E2E_WORK/page7.png" 609 694 64 60 "$res/DownBtn.png" 0 0 || fail "Down button"
check same "$E2E_WORK/page7.png" 228 9 60 65 "$res/92.png" 0 65 || fail "tab 2001 highlighted"
check same "$E2E_WORK/page7.png" 154 9 60 65 "$res/91.png" 0 0 || fail "tab 2000 normal"
check same "$E2E_WORK/page7.png" 15 109 64 64 swatch:29 64 0 || fail "swatch 2008 highlighted with colour 29"
check same "$E2E_WORK/page7.png" 949 109 64 64 swatch:56 0 0 || fail "swatch 2035 with colour 56"

note "a click on a blank area fills exactly that area with colour 29"
read -r x1 y1 <<<"$(blank_point page7 3000)" || fail "no blank area on page 7"
click "$x1" "$y1"
wait_work filled1 page7
check filled "$E2E_WORK/page7.png" "$E2E_WORK/filled1.png" "$x1" "$y1" $BLANK 202022 >/dev/null || fail "first fill"

note "a tab and a swatch choose the colour of the next click (tab 2004, swatch 2010: colour 115)"
click $((589 + 30)) $((9 + 30))
wait_shows tab 589 9 60 65 "$res/95.png" 0 65
click $((15 + 32)) $((239 + 32))
wait_changed chosen tab 15 239 64 64
read -r x2 y2 <<<"$(blank_point chosen 500)" || fail "no second blank area"
click "$x2" "$y2"
wait_work filled2 chosen
check filled "$E2E_WORK/chosen.png" "$E2E_WORK/filled2.png" "$x2" "$y2" $BLANK ED0A3F >/dev/null || fail "second fill"

note "Down saves page 7 in its colored form and shows page 9 with its title"
click $((609 + 32)) $((694 + 30))
wait_shows page9 414 705 195 40 "$res/Titles.png" 0 360
wait_file_size "$E2E_BOOK/Save1001/p0007b.tl1" 456838

note "Clear wipes a filled area of page 9"
read -r x3 y3 <<<"$(blank_point page9 3000)" || fail "no blank area on page 9"
click "$x3" "$y3"
wait_work filled3 page9
check color "$E2E_WORK/filled3.png" "$x3" "$y3" ED0A3F || fail "fill on page 9 with the colour still chosen"
click $((447 + 32)) $((15 + 30))
wait_work cleared filled3
check color "$E2E_WORK/cleared.png" "$x3" "$y3" $BLANK || fail "Clear left the area coloured"

note "Solve asks first; Yes shows the solution picture; Escape closes it"
click $((513 + 32)) $((15 + 30))
wait_shows ask $((356 + 20)) $((239 + 226)) 128 50 "$res/YesButtonUp.png" 0 0
check same "$E2E_WORK/ask.png" 356 239 312 220 "$res/SolutionAreYouSureFrame.png" 0 0 || fail "solution question"
click $((356 + 20 + 64)) $((239 + 226 + 25))
wait_shows solution 356 239 312 11 "$res/SolutionFrame.png" 0 0
check differs "$E2E_WORK/solution.png" "$E2E_WORK/ask.png" 396 275 100 100 || fail "no solution picture"
key Escape
wait_shows after-solution 0 0 1024 90 "$E2E_WORK/cleared.png" 0 0

note "Info shows the About box; Escape closes it"
key i
wait_shows about 332 204 360 290 "$res/AboutTextFrame.png" 0 0
key Escape
wait_shows after-about 0 0 1024 90 "$E2E_WORK/cleared.png" 0 0

note "Q shows the goodbye screen even while a swatch just clicked has the focus; Enter ends the program with exit code 0"
click $((15 + 32)) $((304 + 32))
wait_changed swatch-focus after-about 15 304 64 64
key q
wait_shows ending 0 0 1024 690 "$res/EndingScrn.png" 0 0
key Return
wait_exit "$APP_PID" 5 || fail "the program did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

note "started again, page 7 still shows its coloring"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window on the second start"
wait_shows intro-again 450 538 128 50 "$res/OKButtonUp.png" 0 0
key Return
wait_shows again 414 705 195 40 "$res/Titles.png" 0 280
check color "$E2E_WORK/again.png" "$x1" "$y1" 202022 || fail "first fill lost"
check color "$E2E_WORK/again.png" "$x2" "$y2" ED0A3F || fail "second fill lost"
kill "$APP_PID"
echo "PASS"
