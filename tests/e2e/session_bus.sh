#!/usr/bin/env bash
# A session without a message bus: the program starts no dbus-launch, which would search the PATH
# and leave a bus daemon behind; a session that names its bus keeps it.
source "$(dirname "$0")/lib.sh" "$@"
fresh_book
start_display

# A dbus-launch that only says it was run, first on the PATH.
fake="$E2E_WORK/bin"
mkdir "$fake"
printf '#!/bin/sh\ntouch "%s"\nexit 1\n' "$E2E_WORK/dbus-launch-ran" >"$fake/dbus-launch"
chmod +x "$fake/dbus-launch"
export PATH="$fake:$PATH"

note "no bus address and no bus in the runtime folder: the intro comes without dbus-launch"
unset DBUS_SESSION_BUS_ADDRESS
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro intro
[ ! -e "$E2E_WORK/dbus-launch-ran" ] || fail "dbus-launch was run"
kill "$APP_PID"
wait_exit "$APP_PID" 5 || fail "did not end on SIGTERM"

# D-Bus tries its own folder before the PATH, so the fake is only first where none is installed.
if [ ! -e /usr/bin/dbus-launch ]; then
  note "a session that names its bus (here: start one) is left to D-Bus"
  export DBUS_SESSION_BUS_ADDRESS=autolaunch:
  start_program
  wait_until "dbus-launch to be run" test -e "$E2E_WORK/dbus-launch-ran"
fi
echo "PASS"
