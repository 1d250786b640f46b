#!/usr/bin/env bash
# Sound and music that cannot be had: no audio device, no MIDI port, the soundfont missing (named
# or the default), and a music file that is missing, empty, cut short or not MIDI at all. The
# book works all the same: a page fills, is saved, and the program ends cleanly.
source "$(dirname "$0")/lib.sh" "$@"
start_display
export TALLYHUE_LOG=1

# session NAME [SETUP]: a fill, the Down button (which saves it) and Quit.
session() {
  to_page "${2:-}"
  fill "$1"
  key Down
  wait_file_size "$E2E_BOOK/Save1001/p0007b.tl1" 456838
  alive "$1"
  quit "$1"
  filled_page "$1" 0007
  whole_book "$1"
}

note "no audio device: ALSA without a sound card"
fresh_book
SDL_AUDIODRIVER=alsa session no-audio-device
note "no MIDI port: no sequencer device and no JACK server; the built-in synthesizer plays"
[ ! -e /dev/snd/seq ] || fail "this machine has an ALSA sequencer: the case needs a machine without one"
fresh_book
session no-midi-port
grep -q 'User_Opendevice' "$E2E_BOOK/log.txt" || fail "no-midi-port: the music device was never opened"

note "the soundfont named in TALLYHUE_SOUNDFONT is missing"
fresh_book
TALLYHUE_SOUNDFONT=/nonexistent/tallyhue.sf2 session named-soundfont-missing
note "the default soundfont is missing (hidden in the program's own mount namespace)"
if [ "$(id -u)" = 0 ]; then
  fresh_book
  mkdir -p "$E2E_WORK/empty"
  session default-soundfont-missing "mount --bind '$E2E_WORK/empty' /usr/share/sounds/sf2"
else
  note "skipped: hiding the default soundfont needs root"
fi

song="$E2E_SOURCE/book/TLH1.mid"
for case in missing empty truncated not-midi; do
  note "TLH1.mid $case"
  fresh_book
  case $case in
    missing) rm "$E2E_BOOK/TLH1.mid" ;;
    empty) : >"$E2E_BOOK/TLH1.mid" ;;
    truncated) head -c $(( $(stat -c %s "$song") / 2 )) "$song" >"$E2E_BOOK/TLH1.mid" ;;
    not-midi) cp "$E2E_SOURCE/book/Save1001/p0007c.tl1" "$E2E_BOOK/TLH1.mid" ;;
  esac
  session "music-$case"
  grep -q 'LoadMidiFile reports' "$E2E_BOOK/log.txt" || fail "music-$case: the loader did not refuse the file"
done
echo "PASS"
