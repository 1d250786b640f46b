# Waiting for what the program shows instead of sleeping: each wait takes screenshots until its
# condition holds and fails the test when it has not held within WAIT_LIMIT seconds (15 unless
# set). Sourced by lib.sh; uses its shot, fail and E2E_* names.
WAIT_LIMIT=${WAIT_LIMIT:-15}

_check() { /usr/bin/python3 "$E2E_SOURCE/tests/e2e/check.py" "$@" >/dev/null 2>&1; }

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds; the test fails after WAIT_LIMIT.
wait_until() {
  local what=$1
  shift
  poll "$WAIT_LIMIT" "$@" || fail "waited ${WAIT_LIMIT} s for $what"
}

# wait_shot NAME SECONDS COMMAND...: takes screenshot NAME until COMMAND (which reads
# $E2E_WORK/NAME.png) succeeds; false after SECONDS.
shot_passes() { shot "$1" && "${@:2}" >/dev/null 2>&1; }
wait_shot() { poll "$2" shot_passes "$1" "${@:3}"; }

# wait_still NAME SECONDS: screenshots until two in a row are the same (an animation or a fill has
# ended; the last is NAME); false after SECONDS.
wait_still() { poll "$2" settled "$1" 0 0 100000 100000; }

# shows NAME X Y W H IMAGE IX IY: a new screenshot NAME shows the part of IMAGE at (IX, IY) in
# the rectangle.
shows() { shot "$1" && _check same "$E2E_WORK/$1.png" "${@:2}"; }
wait_shows() { wait_until "$(basename "$7") at ($2,$3) ($1)" shows "$@"; }

# color_is NAME X Y RRGGBB: a new screenshot NAME has that colour at (X, Y).
color_is() { shot "$1" && _check color "$E2E_WORK/$1.png" "$2" "$3" "$4"; }
wait_color() { wait_until "colour $4 at ($2,$3) ($1)" color_is "$@"; }

# changed NAME BEFORE X Y W H: a new screenshot NAME differs from screenshot BEFORE in the rectangle.
# A dialog is seen in the middle of the page (360 250 300 200), away from the buttons whose flash
# comes before it.
changed() { shot "$1" && _check differs "$E2E_WORK/$2.png" "$E2E_WORK/$1.png" "${@:3}"; }
wait_changed() { wait_until "a change from $2 at ($3,$4) ($1)" changed "$@"; }

# settled NAME X Y W H: two screenshots in a row are the same in the rectangle; the last is NAME.
settled() {
  shot "$1-previous" && shot "$1" && ! _check differs "$E2E_WORK/$1-previous.png" "$E2E_WORK/$1.png" "${@:2}"
}

# wait_work NAME BEFORE: a fill or a clear started after screenshot BEFORE changes the page, and
# has ended once the page stops changing (it redraws every 16 ms while it works); NAME shows the end.
wait_work() {
  wait_changed "$1" "$2" 90 138 844 540
  wait_until "the page to stop changing ($1)" settled "$1" 90 138 844 540
}

# wait_file_size PATH BYTES: the file has that size.
file_size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
wait_file_size() { wait_until "$1 to be $2 bytes" file_size_is "$1" "$2"; }

# wait_file_grows PATH BYTES: the file has at least that many bytes (a recording has run so long).
file_has() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }
wait_file_grows() { wait_until "$1 to reach $2 bytes" file_has "$1" "$2"; }

# wait_front WINDOW: that window is the active one.
in_front() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_front() { wait_until "window $1 in front" in_front "$1"; }

# The book's own screens, for the waits above.
E2E_BITMAPS="$E2E_SOURCE/src/resources/bitmaps"
wait_intro() { wait_shows "$1" 450 538 128 50 "$E2E_BITMAPS/OKButtonUp.png" 0 0; }
wait_page_screen() { wait_shows "$1" 609 694 64 60 "$E2E_BITMAPS/DownBtn.png" 0 0; }
wait_goodbye() { wait_shows "$1" 0 0 1024 690 "$E2E_BITMAPS/EndingScrn.png" 0 0; }
# wait_title NAME N: the page screen shows the title tile of book page N.
wait_title() { wait_shows "$1" 414 705 195 40 "$E2E_BITMAPS/Titles.png" 0 $(($2 * 40)); }
