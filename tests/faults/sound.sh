#!/usr/bin/env bash
# Sound and music that cannot be had: no audio device, no MIDI port, the soundfont missing (named
# or the default), and a music file that is missing, empty, cut short or not MIDI at all. The
# book works all the same: a page fills, is saved, and the program ends cleanly. One test per case.
source "$(dirname "$0")/lib.sh" "$@"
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

# No audio device: ALSA without a sound card.
case_no_audio_device() {
  fresh_book
  SDL_AUDIODRIVER=alsa session no-audio-device
}

# No MIDI port (no sequencer device, no JACK server): the built-in synthesizer plays.
case_no_midi_port() {
  [ ! -e /dev/snd/seq ] || fail "this machine has an ALSA sequencer: the case needs a machine without one"
  fresh_book
  session no-midi-port
  grep -q 'User_Opendevice' "$E2E_BOOK/log.txt" || fail "no-midi-port: the music device was never opened"
}

case_named_soundfont_missing() {
  fresh_book
  TALLYHUE_SOUNDFONT=/nonexistent/tallyhue.sf2 session named-soundfont-missing
}

# The default soundfont hidden in the program's own mount namespace.
case_default_soundfont_missing() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: hiding the default soundfont needs root"; exit 77; }
  fresh_book
  mkdir -p "$E2E_WORK/empty"
  session default-soundfont-missing "mount --bind '$E2E_WORK/empty' /usr/share/sounds/sf2"
}

# bad_song CASE: TLH1.mid missing, empty, cut short or not MIDI; the loader refuses it.
bad_song() {
  local song="$E2E_SOURCE/book/TLH1.mid"
  fresh_book
  case $1 in
    missing) rm "$E2E_BOOK/TLH1.mid" ;;
    empty) : >"$E2E_BOOK/TLH1.mid" ;;
    truncated) head -c $(($(stat -c %s "$song") / 2)) "$song" >"$E2E_BOOK/TLH1.mid" ;;
    not-midi) cp "$E2E_SOURCE/book/Save1001/p0007c.tl1" "$E2E_BOOK/TLH1.mid" ;;
  esac
  session "music-$1"
  grep -q 'LoadMidiFile reports' "$E2E_BOOK/log.txt" || fail "music-$1: the loader did not refuse the file"
}
case_music_missing() { bad_song missing; }
case_music_empty() { bad_song empty; }
case_music_truncated() { bad_song truncated; }
case_music_not_midi() { bad_song not-midi; }

run_case
