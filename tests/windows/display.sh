#!/usr/bin/env bash
# The picture on monitors of other sizes. The program's own 1024 x 768 screen is taken from a Wine
# desktop of that size; on a 1920 x 1080 monitor (1.40625 times) the program must show, to the
# pixel, what the shared scaler makes of it, black bars included, from the start and after colour
# buttons redrew (the monitor pixels around a button mix its edge with its neighbours). While the
# program runs, the display's resolution changes as a user's settings change it (WM_DISPLAYCHANGE):
# the picture follows to 1920 x 1080, 1280 x 1024 and back to 1024 x 768.
source "$(dirname "$0")/lib.sh" "$@"
res="$WIN_SOURCE/src/resources/bitmaps"
tools="$(dirname "$WIN_PROGRAM")/tests/windows"
# A prefix and an X server of this test's own: Wine reads the monitor's size when its server
# starts, and another test's server would keep its own display.
export WINEPREFIX="$WIN_WORK/wine"
X_PIDS=()
GREY=(980 204)  # two colour buttons, in the picture's coordinates
GREEN=(112 725)

stop_screen() {
  stop_all "${X_PIDS[@]}"
  X_PIDS=()
}

end_all() {
  [ ! -d "$WINEPREFIX" ] || end_wine || true
  stop_processes
  stop_screen
  win_cleanup
}
trap end_all EXIT

start_screen() {
  exec 3>"$WIN_WORK/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$WIN_WORK/xvfb.log" 2>&1 &
  X_PIDS+=($!)
  exec 3>&-
  wait_until 30 test -s "$WIN_WORK/display" || fail "no X server: $(tail -c 600 "$WIN_WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WIN_WORK/display")"
  wait_until 30 xdotool getdisplaygeometry || fail "X server $DISPLAY does not answer"
}

# run_in_book COMMAND...: starts the command under Wine in the book folder; APP_PID is its process.
run_in_book() {
  (cd "$WIN_BOOK" && TALLYHUE_LOG=1 exec "$WIN_RUN" "$@") >>"$WIN_WORK/program.out" 2>&1 &
  APP_PID=$!
  WIN_PIDS+=($APP_PID)
}

# desktop [WIDTHxHEIGHT]: the prefix's programs run on a Wine desktop of that size (a window of
# the X display, whose resolution can be changed as a monitor's can), or, with none, on the X
# display itself; from the next start of Wine's server on.
desktop() {
  local key='HKCU\Software\Wine\Explorer'
  if [ $# = 1 ]; then
    "$WIN_RUN" reg add "$key\Desktops" /v book /d "$1" /f >>"$WIN_WORK/tools.out" 2>&1 &&
      "$WIN_RUN" reg add "$key" /v Desktop /d book /f >>"$WIN_WORK/tools.out" 2>&1
  else
    "$WIN_RUN" reg delete "$key" /v Desktop /f >>"$WIN_WORK/tools.out" 2>&1
  fi || fail "no desktop $*: $(tail -n 3 "$WIN_WORK/tools.out")"
  end_wine || fail "Wine's server does not end"
}

# A Windows tool of the build, run in the work folder (its file names are relative to it).
tool() { (cd "$WIN_WORK" && "$WIN_RUN" "$tools/$1.exe" "${@:2}") >>"$WIN_WORK/tools.out" 2>&1; }

# own_screen NAME: the 1024 x 768 screen of shot NAME, where the Wine desktop shows it.
own_screen() { convert "$WIN_WORK/$1.png" -crop 1024x768+0+0 +repage -strip -depth 8 "$WIN_WORK/$1.ppm"; }
# expect NAME SCREEN WIDTH HEIGHT: the picture the scaler makes of SCREEN at that size, as NAME.ppm.
expect() { tool windows_scaled_screen "$2.ppm" "$3" "$4" "$1.ppm" || fail "no scaled picture $1"; }
# wait_picture SHOT EXPECTED WIDTH HEIGHT: the monitor's top-left WIDTH x HEIGHT shows EXPECTED.ppm.
wait_picture() {
  wait_until 30 shows "$1" same SHOT 0 0 "$3" "$4" "$WIN_WORK/$2.ppm" 0 0 ||
    fail "$1: $(check same "$WIN_WORK/$1.png" 0 0 "$3" "$4" "$WIN_WORK/$2.ppm" 0 0)"
}
# settle NAME: shot NAME shows a screen that stays as it is.
unchanged() { shot "$1-before" && shot "$1" && ! check differs "$WIN_WORK/$1-before.png" "$WIN_WORK/$1.png" 0 0 1024 768; }
settle() { wait_until 30 unchanged "$1" || fail "$1 does not settle"; }
# redrawn NAME BEFORE X Y W H: shot NAME differs from shot BEFORE in the rectangle, and settles.
redrawn() {
  wait_until 30 shows "$1" differs "$WIN_WORK/$2.png" SHOT "${@:3}" || fail "$1: nothing redrew at ($3,$4)"
  settle "$1"
}

# click_at X Y WIDTH HEIGHT: a click at the picture's point (X, Y) on a monitor of that size, on the
# monitor pixel at the point's centre.
click_at() {
  local w=$3 h=$4 vw=$3 vh=$(($3 * 768 / 1024))
  if [ $(($3 * 768)) -gt $(($4 * 1024)) ]; then vh=$4 vw=$(($4 * 1024 / 768)); fi
  xdotool mousemove $((($w - vw) / 2 + (2 * $1 + 1) * vw / 2048)) $((($h - vh) / 2 + (2 * $2 + 1) * vh / 1536)) click 1
}

# change_display WIDTH HEIGHT: the Wine desktop's resolution changes, for the programs running on it.
change_display() { tool windows_change_display "$1" "$2" || fail "the display stays: $(tail -n 3 "$WIN_WORK/tools.out")"; }

# end_wine: the program and every other process of the prefix end (the ending of the program
# itself is program.sh's).
end_wine() {
  stop_processes
  wineserver -k 2>/dev/null || true
  timeout 60 wineserver -w
}

start_screen

note "the program's own screen, on a Wine desktop of 1024 x 768"
desktop 1024x768
fresh_book
run_in_book tallyhue.exe
wait_until 150 shows intro-1x same SHOT 450 538 128 50 "$res/OKButtonUp.png" 0 0 || fail "no intro"
settle intro-1x
xdotool key Return
wait_until 30 shows page-1x same SHOT 609 694 64 60 "$res/DownBtn.png" 0 0 || fail "no page after Enter"
settle page-1x
click_at "${GREY[@]}" 1024 768
redrawn grey-1x page-1x 940 164 80 80
click_at "${GREEN[@]}" 1024 768
redrawn green-1x grey-1x 72 685 80 80
for name in intro page grey green; do own_screen $name-1x; done

note "the resolution changes while the program runs"
expect green-1920 green-1x 1920 1080
change_display 1920 1080
wait_picture changed-1920 green-1920 1920 1080
expect grey-1920 grey-1x 1920 1080
click_at "${GREY[@]}" 1920 1080
wait_picture grey-after-change grey-1920 1920 1080
expect grey-1280 grey-1x 1280 1024
change_display 1280 1024
wait_picture changed-1280 grey-1280 1280 1024
expect green-1280 green-1x 1280 1024
click_at "${GREEN[@]}" 1280 1024
wait_picture green-1280 green-1280 1280 1024
change_display 1024 768
wait_picture changed-1024 green-1x 1024 768
end_wine || fail "Wine's server does not end"
desktop

note "a program started on a 1920 x 1080 monitor"
# A new X server: the Wine desktop that had the keyboard's focus is gone, and its focus with it.
stop_screen
start_screen
rm -rf "$WIN_BOOK"
fresh_book
expect intro-1920 intro-1x 1920 1080
expect page-1920 page-1x 1920 1080
run_in_book tallyhue.exe
wait_until 120 has_window "Tallyhue 1" || fail "no window"
wait_picture intro-1920 intro-1920 1920 1080
xdotool key Return
wait_picture page-1920 page-1920 1920 1080
click_at "${GREY[@]}" 1920 1080
wait_picture grey-1920 grey-1920 1920 1080
click_at "${GREEN[@]}" 1920 1080
wait_picture green-1920 green-1920 1920 1080
echo "1 passed, 0 failed"
