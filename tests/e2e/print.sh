#!/usr/bin/env bash
# Printing from the running program: P opens the print dialog with the default printer, Enter
# prints, and a one-page PDF named after the job comes out of a real (private) CUPS printer.
source "$(dirname "$0")/lib.sh" "$@"
if [ "$(id -u)" -ne 0 ]; then echo "SKIP: the print test starts its own cupsd, which needs root"; exit 77; fi
source "$E2E_SOURCE/tests/print/private_cups.sh"
# The scheduler's filters run as an unprivileged user: they must reach its spool.
chmod 755 "$E2E_WORK"
start_private_cups "$E2E_WORK/cups"
trap 'stop_private_cups; e2e_cleanup' EXIT
marker="$E2E_WORK/marker"; touch "$marker"

start_display
fresh_book
TALLYHUE_LOG=1 start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro intro
key Return
wait_page_screen page
note "P opens the print dialog; Enter prints"
key p
wait_changed print-dialog page 360 250 300 200
key Return
pdf=""
for _ in $(seq 300); do
  pdf=$(find "$OUT_DIR" -maxdepth 1 -name 'Tallyhue__Printing*.pdf' -newer "$marker" -size +0 2>/dev/null | head -n1)
  [ -n "$pdf" ] && [ -z "$(lpstat -o PDF 2>/dev/null)" ] && break
  sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF came out of the printer"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the PDF has $pages pages"
rm -f "$pdf"
note "the program runs on after printing"
key i
wait_shows after-print 332 204 360 290 "$E2E_BITMAPS/AboutTextFrame.png" 0 0
key Escape
wait_shows about-closed 0 0 1024 90 "$E2E_WORK/page.png" 0 0
key q
wait_goodbye ending
key Return
wait_exit "$APP_PID" 5 || fail "did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
