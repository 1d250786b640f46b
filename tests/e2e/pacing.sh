#!/usr/bin/env bash
# The book's moments at the pace they were designed for, on the real program: a fill of a whole
# page spreads over some 2.8 s in about 180 frames, with its continuing sound (35) heard after the
# fill sound; the clear's wave takes some 1.8 s in many frames, with sound 36 after sound 37.
# Frames are the distinct pictures of the page that the X server shows, read as fast as it answers.
source "$(dirname "$0")/lib.sh" "$@"
frames() { /usr/bin/python3 "$(dirname "$0")/frames.py" "$@"; }
holds() { /usr/bin/python3 "$(dirname "$0")/audio.py" holds "$SDL_DISKAUDIOFILE" "$@"; }
# The recording is silent until the first sound of what was started: times count from there.
onset() { /usr/bin/python3 "$(dirname "$0")/audio.py" onset "$SDL_DISKAUDIOFILE" "$1" || fail "nothing heard"; }
field() { /usr/bin/python3 -c "import json, sys; d = json.load(open(sys.argv[1])); print($2)" "$1"; }
between() { /usr/bin/python3 -c "import sys; sys.exit(0 if $2 <= float('$1') <= $3 else 1)"; }
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_WORK/heard.raw"
sounds="$E2E_SOURCE/src/resources/sounds"
bytes_per_s=$((44100 * 8))

# every WINDOW of the match list from FIRST on (0-based, 200 ms each) at least LEVEL
all_from() { /usr/bin/python3 -c "import sys; m = [float(v) for v in sys.argv[3:]][$1:]; sys.exit(0 if m and min(m) >= $2 else 1)" "$@"; }

start_display
fresh_book
rm "$E2E_BOOK/TLH1.mid"  # the effects alone, without the music over them
frames framedpage "$E2E_BOOK/Save1001/p0007b.tl1"
start_program
wait_for_window "Tallyhue 1" >/dev/null || fail "no window"
wait_intro intro
key Return
wait_page_screen page

# paced NAME MIN_FRAMES FROM_MS TO_MS SOUND SECONDS_HEARD_TENTHS -- COMMAND...: COMMAND starts a
# fill or a clear; the page shows at least MIN_FRAMES distinct frames, the last FROM_MS to TO_MS
# after COMMAND, and SOUND holds from 600 ms after the first sound heard on, for that many tenths
# of a second. MATCH is what SOUND matched in each 200 ms.
paced() {
  local name=$1 least=$2 from=$3 to=$4 sound=$5 tenths=$6 heard shown took
  shift 7
  heard=$(stat -c %s "$SDL_DISKAUDIOFILE")
  frames watch 90 138 844 540 600 10 "$E2E_WORK/$name.json" "$E2E_WORK/$name-stages" -- "$@"
  shown=$(field "$E2E_WORK/$name.json" 'd["distinct"]')
  took=$(field "$E2E_WORK/$name.json" 'd["changes_ms"][-1]')
  note "$name: $shown distinct frames, the last $took ms after it was asked for"
  # Every redraw is a frame (counted exactly by the in-process tests and the benchmarks); read from
  # outside on a loaded machine some are missed, so here it is enough that it is seen in many stages.
  [ "$shown" -ge "$least" ] || fail "the $name showed only $shown frames"
  between "$took" "$from" "$to" || fail "the $name took $took ms"
  heard=$(onset "$heard")
  MATCH=$(holds "$heard" $((heard + bytes_per_s * tenths / 10)) "$sounds/$sound.wav")
  note "sound $sound in each 200 ms from the first sound on: $MATCH"
  all_from 3 0.9 $MATCH || fail "sound $sound is not heard from 600 ms into the $name on: $MATCH"
}

note "a whole-page fill: some 180 frames over some 2.8 s, sound 35 from 450 ms on"
paced fill 60 2300 4000 35 25 -- xdotool mousemove 500 400 click 1
all_from 0 0.9 $MATCH && fail "sound 35 from the start: the fill sound was not heard first"

note "the clear: 1.5-2.5 s in many frames (the key's flash of 125 ms included), sound 36 after sound 37"
paced clear 40 1500 2500 36 16 -- xdotool key c
[ -n "${E2E_SHOTS:-}" ] && cp -R "$E2E_WORK/fill-stages" "$E2E_WORK/clear-stages" "$E2E_SHOTS/" || true
echo "PASS"
