#!/usr/bin/env bash
# Saving when the disk will not take the page: the book folder read-only, and the disk full. The
# save fails, the old page file stays byte for byte, no temporary file stays behind, and the
# program goes on; once there is room again the next save keeps the coloring. Also printer.dta
# that cannot be read or written.
source "$(dirname "$0")/lib.sh" "$@"
[ "$(id -u)" = 0 ] || { echo "SKIP: the disk faults mount file systems, which needs root"; exit 77; }
start_display
book="$E2E_WORK/book/Save1001"

# unsaved NAME BEFORE: the book is as it was and holds nothing else.
unsaved() {
  [ "$2" = "$(book_sums)" ] || fail "$1: a page file changed although the save could not be made"
  whole_book "$1"
}

# turns NAME: fills a page, turns to the next and back (each turn saves the page it leaves).
turns() {
  fill "$1"
  key Down
  wait_title "$1-page-9" 9
  alive "$1"
  fill "$1-next"
  key Up
  wait_title "$1-page-7" 7
  alive "$1"
}

note "the book folder is read-only"
fresh_book
mount --bind "$book" "$book" && E2E_MOUNTS+=("$book")
mount -o remount,bind,ro "$book"
before=$(book_sums)
to_page
turns read-only
unsaved read-only-turns "$before"
note "writable again: the next turn saves"
mount -o remount,bind,rw "$book"
fill writable
key Down
wait_title writable-page-9 9
filled_page writable 0007
quit writable
umount "$book"; E2E_MOUNTS=()

note "the disk is full"
fresh_book
used=$(du -sk "$book" | cut -f1)
mv "$book" "$book.delivered"
mkdir "$book"
# Room for less than one colored page (446 KiB).
mount -t tmpfs -o size=$((used + 200))k tallyhue-full "$book" && E2E_MOUNTS+=("$book")
cp -a "$book.delivered/." "$book/"
rm -rf "$book.delivered"
before=$(book_sums)
to_page
turns full
unsaved full-turns "$before"
note "room again: the next turn saves"
mount -o remount,size=16m "$book"
fill room
key Down
wait_title room-page-9 9
filled_page room 0007
quit room
umount "$book"; E2E_MOUNTS=()

note "printer.dta is a folder: it can be neither read nor made"
fresh_book
mkdir "$E2E_BOOK/printer.dta"
to_page
fill printer-folder
key Down
wait_title printer-folder-page-9 9
alive printer-folder
quit printer-folder
[ -d "$E2E_BOOK/printer.dta" ] || fail "printer-folder: the folder was replaced"
filled_page printer-folder 0007
echo "PASS"
