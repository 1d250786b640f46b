#!/usr/bin/env bash
# The book shows its window even when the window manager drops the first request to map it, as one
# that starts at the same moment may (a login's start-up programs racing it): the program asks again
# instead of waiting unseen for good.
# Usage: forgetful.sh BINARY SOURCE_DIR FORGETFUL_WM
source "$(dirname "$0")/../lib.sh" "$1" "$2"
forgetful_wm=$(realpath "$3")

start_display 1024x768 bare
"$forgetful_wm" >"$E2E_WORK/wm.out" 2>&1 &
E2E_PIDS+=($!)
poll "$WAIT_LIMIT" grep -q '^ready$' "$E2E_WORK/wm.out" || fail "the window manager did not start: $(cat "$E2E_WORK/wm.out")"

fresh_book
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "the window never showed: $(cat "$E2E_WORK/wm.out")"
grep -q '^dropped ' "$E2E_WORK/wm.out" || fail "no request was dropped, so nothing was tested"
wait_intro intro
is_running "$APP_PID" || fail "the program ended"
echo "PASS"
