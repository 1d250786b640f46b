#!/usr/bin/env bash
# Runs the real-port test against a JACK server of its own on the dummy driver, under a server
# name of its own so that it meets no other server.
set -euo pipefail
test_binary=$1
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER="tallyhue-test-$$"
log=$(mktemp)

jackd -n "$JACK_DEFAULT_SERVER" -r -d dummy -r 48000 -p 64 >"$log" 2>&1 &
jackd_pid=$!
stop_jackd() {
  kill "$jackd_pid" 2>/dev/null || true
  wait "$jackd_pid" 2>/dev/null || true
  rm -f "$log"
}
trap stop_jackd EXIT

if ! "$test_binary"; then
  echo "--- jackd log" >&2
  cat "$log" >&2
  exit 1
fi
