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

for delay in $(seq 0 50); do
  make_window 800 600 destroy-after "$delay"
  start_saver --config "$T_WORK/busy.cfg" -window-id "$WINDOW_ID"
  wait "$WINDOW_PID" || fail "destroyed $delay ms after: the saver never watched the window"
  wait_exit 10
  expect_lost_exit "the window $WINDOW_ID is gone" || fail "destroyed $delay ms after it was found"
done
echo PASS
