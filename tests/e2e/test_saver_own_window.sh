#!/usr/bin/env bash
# With no window given the saver opens a window of its own, like the show's, and Q ends it with
# exit code 0 and nothing written: a screensaver writes no banner.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
start_saver --config "$T_WORK/busy.cfg"
find_window
expect_double_size
send_keys q
wait_exit 10
expect_quiet_exit
echo PASS
