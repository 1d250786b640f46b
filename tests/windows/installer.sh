#!/usr/bin/env bash
# The installer, tallyhue-setup.exe, under Wine for a fresh user of a prefix of its own. A silent
# install puts the program in the user's programs folder, the book in the user's data folder, the
# shortcuts in the Start menu and on the desktop and the uninstaller in Add/Remove Programs; the
# program started from the Start menu's shortcut works in the book. No install goes on while the
# program is open; a reinstall keeps a colored page and adds a page the book lacks; a silent
# uninstall removes the program and keeps the book, and an uninstall with the book ticked on its
# page removes the book too.
# Usage: installer.sh tallyhue-setup.exe SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
setup=$WIN_PROGRAM
res="$WIN_SOURCE/src/resources/bitmaps"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyhue'

# Wine links the prefix's desktop to $HOME's: a home of its own keeps the test's shortcuts there.
export HOME="$WIN_WORK/home" WINEPREFIX="$WIN_WORK/prefix"
# No menu entries for the Linux desktop made from the Start menu's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$HOME"
# Programs started through the shell are no children of this script: ending the prefix's server
# ends them all.
stop_prefix() {
  stop_processes
  wineserver -k 2>/dev/null || true
  win_cleanup
}
trap stop_prefix EXIT

# run LIMIT PROGRAM [ARGUMENTS...]: runs a Windows program to its end, for at most LIMIT seconds;
# sets EXIT_CODE.
run() {
  local limit=$1
  shift
  "$WIN_RUN" "$@" >>"$WIN_WORK/wine.out" 2>&1 &
  local pid=$!
  WIN_PIDS+=($pid)
  wait_exit "$pid" "$limit" || fail "$* still runs after $limit s"
}

# folder VARIABLE: the Linux path of the folder a Windows environment variable names.
folder() {
  local windows
  windows=$("$WIN_RUN" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  winepath -u "$windows" 2>/dev/null
}

# install EXPECTED_EXIT_CODE: a silent install.
install() {
  run 120 "$setup" /S
  [ "$EXIT_CODE" = "$1" ] || fail "the silent install ended with exit code $EXIT_CODE, not $1"
}

registered() {
  "$WIN_RUN" reg query "$UNINSTALL_KEY" /v UninstallString 2>/dev/null | grep -q 'uninstall\.exe'
}
gone() { [ ! -e "$1" ]; }
not() { ! "$@"; }
# The uninstaller's caption ends in a space.
uninstaller_open() { xdotool search --onlyvisible --name '^Tallyhue Uninstall'; }

# The uninstaller runs from a copy of itself in the temporary folder and the first process ends at
# once: its end is seen in the files.
uninstall_silently() {
  run 60 "$programs/uninstall.exe" /S
  wait_until 60 gone "$programs" || fail "the silent uninstall left $(ls "$programs")"
}

note "a new prefix and its folders"
run 180 cmd /c exit
appdata=$(folder APPDATA)
programs="$(folder LOCALAPPDATA)/Programs/Tallyhue"
book="$appdata/Tallyhue"
start_menu_link="$appdata/Microsoft/Windows/Start Menu/Programs/Tallyhue.lnk"
desktop_link="$(folder USERPROFILE)/Desktop/Tallyhue.lnk"
[ -d "$appdata" ] || fail "no application data folder ($appdata)"

note "a silent install"
install 0
for file in tallyhue.exe tallyhue.ico LICENSE.txt uninstall.exe; do
  [ -s "$programs/$file" ] || fail "no $file in $programs"
done
diff -r "$WIN_SOURCE/book" "$book" >/dev/null || fail "the book in $book is not the delivered one"
book_windows=$(winepath -w "$book" 2>/dev/null)
icon_windows=$(winepath -w "$programs/tallyhue.ico" 2>/dev/null)
for link in "$start_menu_link" "$desktop_link"; do
  [ -s "$link" ] || fail "no shortcut $link"
  strings -el "$link" >"$WIN_WORK/link.txt"
  grep -qF -- "$book_windows" "$WIN_WORK/link.txt" || fail "the shortcut $link does not start in the book"
  grep -qF -- "$icon_windows" "$WIN_WORK/link.txt" || fail "the shortcut $link has not the program's icon"
done
registered || fail "the uninstaller is not in Add/Remove Programs"

note "the program, started from the Start menu, shows the intro and works in the book"
(cd "$WIN_WORK" && TALLYHUE_LOG=1 exec "$WIN_RUN" start /unix "$start_menu_link") >>"$WIN_WORK/program.out" \
  2>&1
wait_until 120 has_window "Tallyhue 1" || fail "no window"
wait_until 30 shows intro same SHOT 282 150 460 388 "$res/IntroScr.png" 0 0 || fail "no intro"
xdotool key Return
wait_until 30 shows page7 same SHOT 0 0 13 20 "$res/TopBottomBorder.png" 0 0 || fail "no page after Enter"
# The printer setting, which the program makes in its working folder at its first start.
wait_until 10 test -s "$book/printer.dta" || fail "the program does not work in the book (no printer.dta)"

note "no install while the program is open"
touch -d '2000-01-01' "$programs/tallyhue.exe"
install 2
[ "$(stat -c %Y "$programs/tallyhue.exe")" = "$(date -d '2000-01-01' +%s)" ] ||
  fail "the install replaced the open program"

xdotool key q
wait_until 30 shows ending same SHOT 0 0 1024 690 "$res/EndingScrn.png" 0 0 || fail "no goodbye screen after Q"
xdotool key Return
wait_until 60 not has_window "Tallyhue 1" || fail "the program still runs after Q and Enter"

note "a reinstall keeps a colored page and adds a missing one"
page="$book/Save1001/p0007b.tl1"
printf 'colored' >"$page"
rm "$book/Save1001/p0011b.tl1"
install 0
[ "$(cat "$page")" = colored ] || fail "the reinstall replaced the colored page"
cmp -s "$book/Save1001/p0011b.tl1" "$WIN_SOURCE/book/Save1001/p0011b.tl1" ||
  fail "the reinstall did not add the missing page"

note "a silent uninstall removes the program and keeps the book"
uninstall_silently
gone "$start_menu_link" && gone "$desktop_link" || fail "the uninstall left a shortcut"
registered && fail "the uninstall left its entry in Add/Remove Programs"
[ "$(cat "$page")" = colored ] || fail "the uninstall did not keep the colored page"

note "ticked on the uninstaller's page, the book goes with the program"
install 0
"$WIN_RUN" "$programs/uninstall.exe" >>"$WIN_WORK/wine.out" 2>&1 &
WIN_PIDS+=($!)
wait_until 60 uninstaller_open || fail "no uninstaller window"
# The book's box, second in the list of components, where Wine lays it out: drawn with its border,
# unticked; a click ticks it.
eval "$(xdotool search --onlyvisible --name '^Tallyhue Uninstall' getwindowgeometry --shell | head -n 3)"
box_x=$((X + 186)) box_y=$((Y + 152))
wait_until 30 shows uninstaller color SHOT $((box_x - 7)) $box_y 008080 || fail "no list of components"
quietly check color "$WIN_WORK/uninstaller.png" $box_x $box_y 21A521 &&
  fail "the book is ticked before the parent ticks it"
xdotool mousemove $box_x $box_y click 1
wait_until 30 shows book_ticked color SHOT $box_x $box_y 21A521 || fail "a click does not tick the book"
xdotool key Return
wait_until 60 gone "$book" || fail "the uninstall with the book ticked left $(ls "$book")"
gone "$programs" || fail "the uninstall with the book ticked left the program"
xdotool key Return
wait_until 30 not uninstaller_open || fail "the uninstaller's window stays open"
echo "1 passed, 0 failed"
