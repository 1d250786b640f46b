# What every real-binary test script shares, whatever it drives: waiting for a condition, and
# telling whether a process it started still runs.

# poll SECONDS COMMAND...: runs COMMAND until it succeeds; false when SECONDS have passed first.
poll() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# is_running PID: the process is still one of this script's own. A bare kill -0 will not do: once a
# process has ended, its number may soon belong to another test's process (tests that poll the
# screen start thousands of processes, and process numbers wrap at 32768).
is_running() {
  local ppid stat
  read -r ppid stat < <(ps -o ppid=,stat= -p "$1" 2>/dev/null) || return 1
  [ "$ppid" = "$$" ] && [ "${stat#Z}" = "$stat" ]
}

# stop_all PID...: ends those of the processes that are still this script's own, and waits for them.
stop_all() {
  local pid
  for pid in "$@"; do is_running "$pid" && kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}

# wait_exit PID SECONDS: waits for the process to end; sets EXIT_CODE; false when it runs on.
ended() { ! is_running "$1"; }
wait_exit() {
  poll "$2" ended "$1" || return 1
  set +e
  wait "$1"
  EXIT_CODE=$?
  set -e
}
