#!/usr/bin/env bash
# What a child hears, as SDL's disk audio driver records it: the music while the book is open,
# silence without the music file, a fill sound at a click, the clear sounds at Clear.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }
level() { /usr/bin/python3 "$(dirname "$0")/audio.py" "$@"; }
loud() { /usr/bin/python3 -c "import sys; sys.exit(0 if float('$1') > $2 else 1)"; }
export SDL_AUDIODRIVER=disk

start_display
fresh_book

note "the music plays while the book is open"
export SDL_DISKAUDIOFILE="$E2E_WORK/music.raw"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_file_grows "$SDL_DISKAUDIOFILE" $((44100 * 8 * 4))
peak=$(level "$SDL_DISKAUDIOFILE" $((44100 * 8 * 1)))
loud "$peak" 0.01 || fail "no music: peak $peak"
wait_intro intro
key Return
wait_page_screen music-page
key q
wait_goodbye music-ending
key Return
wait_exit "$APP_PID" 5 || fail "did not end"

note "without the music file the book is silent until a click fills an area"
rm "$E2E_BOOK/TLH1.mid"
export SDL_DISKAUDIOFILE="$E2E_WORK/effects.raw"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro silent-intro
key Return
wait_page_screen page
before=$(stat -c %s "$SDL_DISKAUDIOFILE")
peak=$(level "$SDL_DISKAUDIOFILE" 0 "$before")
loud "$peak" 0.0001 && fail "sound without music or a click: peak $peak"
read -r x y <<<"$(check blankat "$E2E_WORK/page.png" 20000)" || fail "no blank area"
before=$(stat -c %s "$SDL_DISKAUDIOFILE")
click "$x" "$y"
# The fill sound lasts under half a second; the device pauses half a second after it.
wait_file_grows "$SDL_DISKAUDIOFILE" $((before + 44100 * 8 * 9 / 10))
after=$(stat -c %s "$SDL_DISKAUDIOFILE")
peak=$(level "$SDL_DISKAUDIOFILE" "$before" "$after")
loud "$peak" 0.05 || fail "no fill sound: peak $peak"

note "Clear plays its sound"
wait_work filled page
before=$(stat -c %s "$SDL_DISKAUDIOFILE")
key c
wait_file_grows "$SDL_DISKAUDIOFILE" $((before + 44100 * 8 * 2))
after=$(stat -c %s "$SDL_DISKAUDIOFILE")
peak=$(level "$SDL_DISKAUDIOFILE" "$before" "$after")
loud "$peak" 0.05 || fail "no clear sound: peak $peak"
echo "PASS"
