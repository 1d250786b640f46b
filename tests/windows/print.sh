#!/usr/bin/env bash
# Printing through Wine's own printing (GDI, winspool) to a private CUPS server with a PDF printer:
# the program's print job, run by the test's job program under Wine, reaches the queue as a page
# of the printer's A4 sheet, and the printed page is where the layout puts it.
source "$(dirname "$0")/lib.sh" "$@"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print test starts its own cupsd, which needs root"; exit 77; }
export PATH=$PATH:/usr/sbin
for tool in cupsd lpadmin lpstat pdftoppm pdfinfo; do command -v "$tool" >/dev/null || fail "$tool is missing"; done
JOB="$(dirname "$WIN_PROGRAM")/tests/windows/windows_print_page_job.exe"
[ -f "$JOB" ] || fail "no job program at $JOB"

source "$WIN_SOURCE/tests/print/private_cups.sh"
CUPSD_PID=""
trap 'stop_private_cups; win_cleanup' EXIT
# The scheduler's filters run as an unprivileged user: they must reach its spool (else "Unable to
# open print file: Permission denied", and no PDF).
chmod 755 "$WIN_WORK"
start_private_cups "$WIN_WORK/cups"
marker="$WIN_WORK/marker"
touch "$marker"

note "the job prints on the default printer in landscape"
run="$WIN_WORK/run"
mkdir -p "$run"
(cd "$run" && TALLYHUE_LOG=1 "$WIN_RUN" "$JOB" print "$WIN_SOURCE/book" >"$run/report.txt" 2>"$run/stderr.txt") ||
  fail "the job program ended with an error: $(tail -3 "$run/stderr.txt")"
# The program's text files have Windows line ends.
tr -d '\r' <"$run/report.txt" | grep -qx "enabled 1" || fail "the window stayed disabled: $(tr '\n' ';' <"$run/report.txt")"
grep -q "GetDeviceCaps : xPage 3508  yPage 2479" "$run/log.txt" || fail "not the A4 landscape area at 300 dpi"
grep -q "error trying to print" "$run/log.txt" && fail "the job reported an error"

printed() { find "$OUT_DIR" -maxdepth 1 -name 'Tallyhue__Printing*.pdf' -newer "$marker" -size +0 | head -n 1 | grep .; }
# Written whole: the PDF reads to its end.
printed_whole() { pdfinfo "$(printed)" >/dev/null 2>&1; }
wait_until 150 printed_whole || fail "no PDF came out of the printer"
pdf=$(printed)
pdftoppm -r 300 -singlefile "$pdf" "$run/page"
# cups-pdf writes a portrait sheet: the landscape page arrives turned a quarter.
size=$(head -c 32 "$run/page.ppm" | sed -n 2p)
[ "${size% *}" -lt "${size#* }" ] && convert "$run/page.ppm" -rotate 90 "$run/page.ppm"
sed 's/\r$//; s/^[-0-9]*:  //' "$run/log.txt" | python3 "$WIN_SOURCE/tests/print/check_printed_page.py" "$run/page.ppm" landscape ||
  fail "the printed page is not where the layout puts it"
rm -f "$pdf"
echo "1 passed, 0 failed"
