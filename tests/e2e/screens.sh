#!/usr/bin/env bash
# Any screen shows the whole 1024 x 768 book scaled to fit and letterboxed, and a click lands on the
# right spot of the page at every scale.
source "$(dirname "$0")/lib.sh" "$@"
check() { /usr/bin/python3 "$(dirname "$0")/check.py" "$@"; }

for size in 1280x1024 1920x1080; do
  note "screen $size"
  start_display "$size"
  fresh_book
  start_program
  wait_for_window "Tallyhue 1" >/dev/null || fail "no window at $size"
  sleep 1
  key Return
  sleep 1.5
  shot "page-$size"
  W=${size%x*}; H=${size#*x}
  # The logical screen scaled by the smaller factor and centred: the bars outside it are black.
  read -r scale_num scale_den <<<"$( [ $((W * 768)) -le $((H * 1024)) ] && echo "$W 1024" || echo "$H 768")"
  fw=$((1024 * scale_num / scale_den)); fh=$((768 * scale_num / scale_den))
  ox=$(((W - fw) / 2)); oy=$(((H - fh) / 2))
  if [ "$oy" -gt 1 ]; then check color "$E2E_WORK/page-$size.png" $((W / 2)) 0 000000 || fail "no letterbox bar"; fi
  if [ "$ox" -gt 1 ]; then check color "$E2E_WORK/page-$size.png" 0 $((H / 2)) 000000 || fail "no pillarbox bar"; fi

  read -r sx sy <<<"$(check blankat "$E2E_WORK/page-$size.png" 2000)" || fail "no blank area at $size"
  click "$sx" "$sy"
  sleep 2
  shot "filled-$size"
  check color "$E2E_WORK/filled-$size.png" "$sx" "$sy" 202022 || fail "click at $size did not fill where it landed"

  # The same point on the logical screen, and on the page, holds colour 29 once the page is saved.
  lx=$(( (sx - ox) * scale_den / scale_num )); ly=$(( (sy - oy) * scale_den / scale_num ))
  key q
  sleep 0.8
  key Return
  wait_exit "$APP_PID" 5 || fail "did not end at $size"
  idx=$(check pageindex "$E2E_BOOK/Save1001/p0007b.tl1" $((lx - 90)) $((ly - 138)))
  [ "$idx" = 29 ] || fail "page point under the click holds index $idx at $size"
  stop_processes
done
echo "PASS"
