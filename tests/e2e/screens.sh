#!/usr/bin/env bash
# Any screen, with a window manager or without one (a kiosk session): the window covers the screen,
# the whole 1024 x 768 book is scaled to fit, centred and letterboxed, and a click lands on the spot
# of the page it was aimed at.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }

for wm in openbox bare; do
  for size in 800x600 1366x768 1920x1080 3840x2160 768x1024; do
    case="$size-$wm"
    note "screen $size, $wm"
    W=${size%x*}; H=${size#*x}
    start_display "$size" "$wm"
    fresh_book
    start_program
    win=$(wait_for_window "Tallyhue 1") || fail "no window ($case)"
    wait_shot "intro-$case" 10 check letterbox "$E2E_WORK/intro-$case.png" || fail "intro not letterboxed ($case)"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,$W,$H" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT ($case)"
    # Full screen, not only the display's size: above panels and docks, as the window manager keeps it.
    if [ "$wm" = openbox ]; then
      xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "not full screen ($case)"
    fi

    key Return
    wait_shot "page-$case" 10 check blankat "$E2E_WORK/page-$case.png" 2000 || fail "no page ($case)"
    wait_still "page-$case" 10 || fail "page does not settle ($case)"
    check letterbox "$E2E_WORK/page-$case.png" || fail "page not letterboxed ($case)"
    read -r sx sy <<<"$(check blankat "$E2E_WORK/page-$case.png" 2000)"
    click "$sx" "$sy"
    wait_shot "filled-$case" 15 check color "$E2E_WORK/filled-$case.png" "$sx" "$sy" 202022 ||
      fail "the click did not fill where it landed ($case)"

    # The logical point whose centre is nearest the click holds colour 29 once the page is saved.
    read -r ox oy fw fh <<<"$(check viewport "$E2E_WORK/page-$case.png")"
    lx=$(( ((sx - ox) * 2 + 1) * 1024 / (2 * fw) )); ly=$(( ((sy - oy) * 2 + 1) * 768 / (2 * fh) ))
    wait_still "filled-$case" 15 || fail "the fill does not end ($case)"
    key q
    # The goodbye screen stands over the middle of the page (the Quit button's flash does not reach it).
    wait_shot "ending-$case" 10 check differs "$E2E_WORK/ending-$case.png" "$E2E_WORK/filled-$case.png" \
      $((ox + fw * 3 / 10)) $((oy + fh * 4 / 10)) $((fw * 4 / 10)) $((fh * 2 / 10)) ||
      fail "no goodbye screen ($case)"
    key Return
    wait_exit "$APP_PID" 10 || fail "did not end ($case)"
    idx=$(check pageindex "$E2E_BOOK/Save1001/p0007b.tl1" $((lx - 90)) $((ly - 138)))
    [ "$idx" = 29 ] || fail "page point under the click holds index $idx ($case)"
    stop_processes
  done
done

# A window manager that was killed leaves the number of its check window, now gone, on the root, as
# if one still ran; nobody acts on the window's full screen state, so the window covers the screen
# by its size alone.
note "screen 1024x768, the window manager killed"
start_display 1024x768 openbox
wm=${E2E_PIDS[-1]}
kill -KILL "$wm"
wait_exit "$wm" 10 || fail "the window manager runs on"
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "no check window number left on the root"
fresh_book
start_program
win=$(wait_for_window "Tallyhue 1") || fail "no window (window manager killed)"
wait_intro intro-wm-killed
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1024,768" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT (window manager killed)"
is_running "$APP_PID" || fail "the program ended (window manager killed)"
echo "PASS"
