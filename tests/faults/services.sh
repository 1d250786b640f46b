#!/usr/bin/env bash
# The services around the book: no print server (Print shows its dialog with no printer, Escape
# ends it, the book goes on), printer.dta that its user may not read, and a second copy (it ends
# with exit code 0 and the first comes forward). One test per case.
source "$(dirname "$0")/lib.sh" "$@"

# No print server: the dialog comes, Escape ends it, the book goes on.
case_no_print_server() {
  fresh_book
  export CUPS_SERVER=/nonexistent/tallyhue-faults/cups.sock
  to_page
  fill no-printer
  key p
  wait_changed print-dialog no-printer-after 360 250 300 200
  key Escape
  wait_shows print-closed 0 0 1024 768 "$E2E_WORK/no-printer-after.png" 0 0
  alive no-printer
  fill no-printer-again
  quit no-printer
  filled_page no-printer-again 0007
}

# printer.dta that the program's user may not read (mode 000, run as nobody).
case_printer_setting_unreadable() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: needs root to change to another user"; exit 77; }
  export CUPS_SERVER=/nonexistent/tallyhue-faults/cups.sock
  fresh_book
  : >"$E2E_BOOK/printer.dta"
  chmod 000 "$E2E_BOOK/printer.dta"
  chown -R 65534:65534 "$E2E_BOOK"
  chmod 0755 "$E2E_WORK"
  nobody_runtime="$E2E_WORK/runtime-nobody"
  mkdir -m 0700 "$nobody_runtime" && chown 65534:65534 "$nobody_runtime"
  (cd "$E2E_BOOK" && XDG_RUNTIME_DIR="$nobody_runtime" HOME="$E2E_BOOK" \
     exec setpriv --reuid 65534 --regid 65534 --clear-groups "$E2E_BINARY") >"$E2E_WORK/program.out" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
  WIN=$(wait_for_window "Tallyhue 1") || fail "printer-unreadable: no window; $(head -c 600 "$E2E_WORK/program.out")"
  wait_intro printer-unreadable-intro
  key Return
  wait_page_screen printer-unreadable-page
  fill printer-unreadable
  key p
  wait_changed printer-unreadable-dialog printer-unreadable-after 360 250 300 200
  key Escape
  wait_shows printer-unreadable-closed 0 0 1024 768 "$E2E_WORK/printer-unreadable-after.png" 0 0
  alive printer-unreadable
  quit printer-unreadable
  filled_page printer-unreadable 0007
  [ "$(stat -c %a "$E2E_BOOK/printer.dta")" = 0 ] || fail "printer-unreadable: printer.dta was replaced"
}

# A second copy ends with exit code 0 and brings the first forward.
case_second_copy() {
  fresh_book
  to_page
  first=$APP_PID
  xmessage -name other -center "another program in front" &
  E2E_PIDS+=($!)
  other=$(wait_for_window other) || fail "second-copy: no other window"
  xdotool windowactivate --sync "$other" 2>/dev/null || true
  wait_front "$other"
  start_program
  wait_exit "$APP_PID" 5 || fail "second-copy: the second copy still runs"
  [ "$EXIT_CODE" = 0 ] || fail "second-copy: exit code $EXIT_CODE"
  wait_front "$WIN"
  APP_PID=$first
  fill second-copy
  quit second-copy
  filled_page second-copy 0007
}

run_case
