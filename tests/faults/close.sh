#!/usr/bin/env bash
# The desktop closes the window at every screen state: the intro, the page screen, each dialog, a
# message box, the goodbye screen itself, a fill and a clear. The program shows the goodbye
# screen, ends with exit code 0 on Enter, and the book is whole, with the coloring of the page
# on screen kept. One test per case.
source "$(dirname "$0")/lib.sh" "$@"

close_window() { xdotool key --window "$WIN" alt+F4; }

# goodbye NAME: after a close request, the goodbye screen and a clean end on Enter.
goodbye() {
  wait_goodbye "$1-ending"
  alive "$1"
  key Return
  ended_cleanly "$1"
  whole_book "$1"
}

# The coloring on screen survives a close: the page on screen is saved with it.
kept_fill() { filled_page "$1" 0007; }

case_intro() {
  fresh_book
  start_program
  WIN=$(wait_for_window "Tallyhue 1") || fail "no window"
  wait_intro intro
  close_window
  goodbye intro
}

case_page() {
  fresh_book
  to_page
  fill page
  close_window
  goodbye page
  kept_fill page
}

# inside_dialog NAME KEY: the close comes while the dialog that KEY opens is up.
inside_dialog() {
  local name=$1
  fresh_book
  export CUPS_SERVER=/nonexistent/tallyhue-faults/cups.sock
  to_page
  fill "$name"
  key "$2"
  wait_changed "$name-open" "$name-after" 360 250 300 200
  if [ "$name" = solution ]; then
    click_yes
    wait_changed "$name-picture" "$name-open" 360 250 300 200
  fi
  close_window
  goodbye "$name"
  kept_fill "$name"
}
case_about() { inside_dialog about i; }
case_solve_question() { inside_dialog solve-question s; }
case_solution() { inside_dialog solution s; }
case_print() { inside_dialog print p; }

# Inside a message box: the top image of the first page is missing.
case_message_box() {
  fresh_book
  rm "$E2E_BOOK/Save1001/p0007a.tl1"
  to_page
  shot box
  faults box "$E2E_WORK/box.png" || fail "no message box for the missing top image"
  close_window
  goodbye box
}

case_goodbye_screen() {
  fresh_book
  to_page
  fill again
  close_window
  wait_goodbye again-first-close
  close_window
  goodbye again
  kept_fill again
}

case_during_fill() {
  fresh_book
  to_page
  shot during-fill-before
  read -r FILL_X FILL_Y <<<"$(check blankat "$E2E_WORK/during-fill-before.png" 100000)" || fail "no large blank area"
  click "$FILL_X" "$FILL_Y"
  wait_changed during-fill during-fill-before 90 138 844 540
  close_window
  goodbye during-fill
}

case_during_clear() {
  fresh_book
  to_page
  fill clear
  key c
  wait_changed during-clear clear-after 90 138 844 540
  close_window
  goodbye during-clear
}

run_case
