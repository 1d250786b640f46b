#!/usr/bin/env bash
# The print job on a real print queue: a private cupsd with a cups-pdf printer as the default,
# the job run three times (cancelled, printed landscape, printed portrait) and once on a printer
# that refuses jobs; the printed PDFs are rendered and the page is looked for where the layout
# puts it.
#
# usage: real_printer.sh <print_page_job>   (KEEP_PRINT_WORK=1 keeps the scheduler folder and renderings)
set -euo pipefail

JOB_PROGRAM=$(realpath "$1")
SOURCE_DIR=${TALLYHUE_SOURCE_DIR:?TALLYHUE_SOURCE_DIR names the repository}
BOOK="$SOURCE_DIR/book"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the print test starts its own cupsd, which needs root"
    exit 77
fi
for tool in cupsd lpadmin cupsreject cupsaccept lpstat pdftoppm pdfinfo python3; do
    command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/packages/test.txt)"; exit 1; }
done

WORK=$(mktemp -d /tmp/tallyhue-print.XXXXXX)
CUPSD_PID=""
STARTED=$(mktemp "$WORK/started.XXXXXX")
OUT_DIR=""
cleanup() {
    stop_private_cups
    if [ -n "$OUT_DIR" ] && [ -d "$OUT_DIR" ]; then
        find "$OUT_DIR" -maxdepth 1 -name 'Tallyhue__Printing*.pdf' -newer "$STARTED" -delete 2>/dev/null || true
    fi
    if [ "${KEEP_PRINT_WORK:-0}" = 1 ]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

source "$(dirname "$0")/private_cups.sh"
start_private_cups "$WORK"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the job in a fresh folder with the log on; the folder is left in $RUN.
# usage: run_job <answer> [<run name>]
run_job() {
    RUN="$WORK/run-${2:-$1}"
    mkdir -p "$RUN"
    (cd "$RUN" && TALLYHUE_LOG=1 "$JOB_PROGRAM" "$1" "$BOOK" >"$RUN/report.txt" 2>"$RUN/stderr.txt") ||
        { fail "${2:-$1}: the job program ended with an error"; cat "$RUN/stderr.txt"; }
    cp "$RUN"/print_dialog_*.png . 2>/dev/null || true
}
report_has() { grep -qxF "$2" "$RUN/report.txt" || fail "$1: report lacks '$2': $(tr '\n' ';' <"$RUN/report.txt")"; }
log_has() { sed 's/^[-0-9]*:  //' "$RUN/log.txt" | grep -qxF -- "$2" || fail "$1: log lacks '$2'"; }
log_lacks() { ! sed 's/^[-0-9]*:  //' "$RUN/log.txt" 2>/dev/null | grep -qF -- "$2" || fail "$1: log has '$2'"; }
job_count() { lpstat -W all -o PDF 2>/dev/null | wc -l; }

# Waits for the PDF of the newest job and prints its path.
wait_for_pdf() {
    for _ in $(seq 300); do
        local pdf
        pdf=$(find "$OUT_DIR" -maxdepth 1 -name 'Tallyhue__Printing*.pdf' -newer "$1" -size +0 2>/dev/null | head -n 1)
        if [ -n "$pdf" ] && [ -z "$(lpstat -o PDF 2>/dev/null)" ]; then
            echo "$pdf"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# 1. Cancelled: nothing printed, the window enabled, the cursor untouched.
run_job cancel
report_has cancel "answered 1"
report_has cancel "enabled 1"
report_has cancel "cursor arrow"
report_has cancel "mousemoves 0 at 0 0"
log_has cancel "CPrinter::CPrinter: Unable to get a printer DC"
log_has cancel "CPrinter::CPrinter error trying to print"
[ "$(job_count)" -eq 0 ] || fail "cancel: a job reached the queue"

# 2. A printer that refuses jobs: the job fails to start, nothing printed, the window enabled.
cupsreject PDF
run_job print refused
report_has refused "enabled 1"
log_has refused "Printer error: StartDoc failed"
log_has refused "CPrinter::CPrinter error trying to print"
[ "$(job_count)" -eq 0 ] || fail "refused: a job reached the queue"
cupsaccept PDF

# 3. and 4. Printed in landscape, then in portrait.
check_print() {
    local answer=$1 orientation=$2 xpage=$3 ypage=$4
    local marker
    marker=$(mktemp "$WORK/marker.XXXXXX")
    run_job "$answer"
    report_has "$answer" "enabled 1"
    report_has "$answer" "cursor wait"
    log_has "$answer" "GetDeviceCaps : xPage $xpage  yPage $ypage"
    log_has "$answer" "LoadPages::PrintPicDib : MODIFY BMP STRUCTURE"
    log_lacks "$answer" "error trying to print"
    grep -q '^mousemoves 1 at' "$RUN/report.txt" || fail "$answer: no mouse move after the job"
    local pdf
    if ! pdf=$(wait_for_pdf "$marker"); then
        fail "$answer: no PDF came out of the printer"
        return
    fi
    pdftoppm -r 300 -singlefile "$pdf" "$RUN/page"
    # cups-pdf prints on the portrait sheet of its PPD: a landscape page arrives turned a quarter
    # anticlockwise, its top along the left edge of the paper. Turned back, it must match the layout.
    local size
    size=$(head -c 32 "$RUN/page.ppm" | sed -n 2p)
    if [ "$orientation" = landscape ] && [ "${size% *}" -lt "${size#* }" ]; then
        convert "$RUN/page.ppm" -rotate 90 "$RUN/page.ppm"
    fi
    pdftoppm -r 40 -png -singlefile "$pdf" "printed_$answer"
    sed 's/^[-0-9]*:  //' "$RUN/log.txt" | python3 "$(dirname "$0")/check_printed_page.py" "$RUN/page.ppm" "$orientation" ||
        fail "$answer: the printed page is not where the layout puts it"
    rm -f "$pdf"
}
check_print print landscape 3508 2479
check_print portrait portrait 2479 3508

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "PASS: cancelled, refused, landscape and portrait jobs"
