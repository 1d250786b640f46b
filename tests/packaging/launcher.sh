#!/usr/bin/env bash
# The launcher: where it keeps the user's book (HOME, the password database's home when HOME is
# unset, XDG_DATA_HOME only when absolute), and a book folder that cannot be made is shown to the
# user in a dialog, not only printed. The launcher runs from an installation laid out in the test's
# folder and starts the real program, which without a display ends at once.
source "$(dirname "$0")/../e2e/lib.sh" "$@"
launcher_source="$(dirname "$E2E_BINARY")/packaging/tallyhue"
[ -f "$launcher_source" ] || fail "no configured launcher at $launcher_source"
prefix="$E2E_WORK/prefix"
mkdir -p "$prefix/bin" "$prefix/share/tallyhue" "$prefix/libexec/tallyhue"
install -m 0755 "$launcher_source" "$prefix/bin/tallyhue"
cp -R "$E2E_SOURCE/book" "$prefix/share/tallyhue/book"
ln -s "$E2E_BINARY" "$prefix/libexec/tallyhue/tallyhue"

# launch [VAR=VALUE | -u VAR]...: the launcher with that environment and no display.
launch() { env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$prefix/bin/tallyhue" >"$E2E_WORK/launch.out" 2>&1 || fail "the launcher failed: $(cat "$E2E_WORK/launch.out")"; }

# has_book NAME FOLDER: the launcher made the user's book there, and the program ran in it.
has_book() {
  [ -f "$2/tallyhue/book/Save1001/p0007b.tl1" ] || fail "$1: no book in $2; launcher said: $(cat "$E2E_WORK/launch.out")"
  grep -q "no display" "$E2E_WORK/launch.out" || fail "$1: the program did not start: $(cat "$E2E_WORK/launch.out")"
}

note "HOME set: the book goes to its data folder"
home="$E2E_WORK/home"
mkdir -p "$home"
launch -u XDG_DATA_HOME HOME="$home"
has_book home "$home/.local/share"

note "an absolute XDG_DATA_HOME is the data folder"
launch HOME="$home" XDG_DATA_HOME="$E2E_WORK/data"
has_book absolute "$E2E_WORK/data"

note "a relative XDG_DATA_HOME is ignored"
rm -rf "$home/.local"
mkdir -p "$E2E_WORK/cwd"
(cd "$E2E_WORK/cwd" && launch HOME="$home" XDG_DATA_HOME=relative/data)
has_book relative "$home/.local/share"
[ ! -e "$E2E_WORK/cwd/relative" ] || fail "relative: a book was made below the current folder"

note "HOME unset: the home of the password database"
if [ "$(id -u)" = 0 ]; then
  passwd_home=$(getent passwd "$(id -u)" | cut -d: -f6)
  fake_home="$E2E_WORK/passwd-home"
  mkdir -p "$fake_home"
  # The real home stays untouched: the launcher sees a folder of the test in its place.
  env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_DATA_HOME unshare -m --propagation private \
    sh -c 'mount --bind "$1" "$2" && exec "$3"' sh "$fake_home" "$passwd_home" "$prefix/bin/tallyhue" \
    >"$E2E_WORK/launch.out" 2>&1
  has_book no-home "$fake_home/.local/share"
else
  note "skipped: needs root to put a folder in place of the user's home"
fi

note "the book folder cannot be made: the user is told in a dialog"
start_display
: >"$E2E_WORK/not-a-folder"
HOME="$home" XDG_DATA_HOME="$E2E_WORK/not-a-folder" "$prefix/bin/tallyhue" >"$E2E_WORK/launch.out" 2>&1 &
launcher=$!
E2E_PIDS+=($launcher)
box=$(wait_for_window Tallyhue) || fail "no-folder: no dialog; launcher said: $(cat "$E2E_WORK/launch.out")"
shot no-folder
xdotool windowactivate --sync "$box" 2>/dev/null || true
key Return
wait_exit "$launcher" 10 || fail "no-folder: the launcher did not end after the dialog"
[ "$EXIT_CODE" != 0 ] || fail "no-folder: the launcher reported success"
grep -q "^$E2E_WORK/not-a-folder/tallyhue/book$" "$E2E_WORK/launch.out" ||
  fail "no-folder: nothing said on standard error: $(cat "$E2E_WORK/launch.out")"
echo "PASS"
