#!/usr/bin/env bash
# A window given to the saver and destroyed while the saver starts, the way a screensaver's
# settings dialog drops its preview: at every moment from 0 to 50 ms after the saver has found it
# (while SDL starts, adopts the window, reads its size and makes its first picture), the saver
# ends with exit code 3 and only "the window ... is gone": never another message first (a size
# read from a window that was no longer there, SDL's own reason), never exit code 1. The e2e run
# of the sanitized build holds the same under AddressSanitizer.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
cc -O2 -o "$T_WORK/doomed_window" "$(dirname "$0")/doomed_window.c" -lX11 ||
  fail "cannot build the doomed_window helper (libx11-dev)"

for delay in $(seq 0 50); do
  "$T_WORK/doomed_window" 800 600 "$delay" >"$T_WORK/id" &
  doomed=$!
  id=
  for attempt in $(seq 100); do
    id=$(head -n1 "$T_WORK/id")
    [ -n "$id" ] && break
    sleep 0.02
  done
  [ -n "$id" ] || fail "the doomed_window helper gave no window id"
  start_saver --config "$T_WORK/busy.cfg" -window-id "$id"
  wait "$doomed" || fail "destroyed $delay ms after: the saver never watched the window"
  wait_exit 10
  expect_lost_exit "the window $id is gone" || fail "destroyed $delay ms after it was found"
done
echo PASS
