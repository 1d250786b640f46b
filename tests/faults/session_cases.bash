# The session ends (signal SIGNAL, or "display": the X server goes away) at every screen state:
# the intro, the page screen, each dialog, the print dialog, a message box, the goodbye screen, a
# fill and a clear. Each time the program ends within 1 s with exit code 0, showing nothing more,
# its window is gone, and the page file holds the coloring that was on screen.
# Usage: source session_cases.bash SIGNAL BINARY SOURCE_DIR (from a script of its own per signal).
SESSION_END=$1
shift
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"
export CUPS_SERVER=/nonexistent/tallyhue-faults/cups.sock

# A display of the case's own when the case takes it away; else one for all.
[ "$SESSION_END" = display ] || start_display
display_for_case() {
  [ "$SESSION_END" = display ] || return 0
  start_display
  XVFB_PID=${E2E_PIDS[-2]}
}

# end_session NAME: ends the session and checks how the program went.
end_session() {
  local started ended
  started=$(date +%s%N)
  if [ "$SESSION_END" = display ]; then kill "$XVFB_PID"; else kill -"$SESSION_END" "$APP_PID"; fi
  for _ in $(seq 150); do is_running "$APP_PID" || break; sleep 0.01; done
  ended=$(date +%s%N)
  is_running "$APP_PID" && fail "$1: still running 1.5 s after the session ended"
  set +e; wait "$APP_PID"; EXIT_CODE=$?; set -e
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE; it said: $(tail -c 800 "$E2E_WORK/program.out")"
  [ $(( (ended - started) / 1000000 )) -le 1000 ] || fail "$1: took $(( (ended - started) / 1000000 )) ms to end"
  if [ "$SESSION_END" != display ]; then
    [ -z "$(xdotool search --name '^Tallyhue 1$' 2>/dev/null || true)" ] || fail "$1: a window is left"
  fi
  whole_book "$1"
  note "$1: ended in $(( (ended - started) / 1000000 )) ms"
}

# kept_fill NAME: the page on screen was saved with the fill under FILL_X/FILL_Y.
kept_fill() { filled_page "$1" 0007; }

note "intro"
fresh_book
display_for_case
start_program
WIN=$(wait_for_window "Tallyhue 1") || fail "no window; program said: $(head -c 600 "$E2E_WORK/program.out")"
wait_intro intro
end_session intro

note "page screen, after a fill"
fresh_book
display_for_case
to_page
fill page
end_session page
kept_fill page

for dialog in about:i solve-question:s solution:s print:p; do
  name=${dialog%%:*}
  note "inside the dialog: $name"
  fresh_book
  display_for_case
  to_page
  fill "$name"
  key "${dialog#*:}"
  wait_changed "$name-open" "$name-after" 360 250 300 200
  if [ "$name" = solution ]; then
    click_yes
    wait_changed "$name-picture" "$name-open" 360 250 300 200
  fi
  end_session "$name"
  kept_fill "$name"
done

note "inside a message box (the top image of the first page is missing)"
fresh_book
display_for_case
rm "$E2E_BOOK/Save1001/p0007a.tl1"
to_page
shot box
faults box "$E2E_WORK/box.png" || fail "no message box for the missing top image"
end_session box

note "on the goodbye screen"
fresh_book
display_for_case
to_page
fill goodbye
xdotool key --window "$WIN" alt+F4
wait_goodbye goodbye-open
end_session goodbye
kept_fill goodbye

note "during a fill: the part filled so far is kept"
fresh_book
display_for_case
to_page
shot during-fill-before
read -r FILL_X FILL_Y <<<"$(check blankat "$E2E_WORK/during-fill-before.png" 100000)" || fail "no large blank area"
click "$FILL_X" "$FILL_Y"
wait_changed during-fill during-fill-before 90 138 844 540
end_session during-fill
kept_fill during-fill

note "during a clear"
fresh_book
display_for_case
to_page
fill during-clear
key c
wait_changed during-clear during-clear-after 90 138 844 540
end_session during-clear
echo "PASS"
