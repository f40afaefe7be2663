#!/usr/bin/env bash
# -root on the 1600 x 1200 server: the root window shows the screen at twice its size, centred,
# black around it, in the screen's colours only; SIGTERM ends it quietly.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
start_saver --config "$T_WORK/busy.cfg" -root
shot_of_show root root 2
kill -TERM "$T_PID"
wait_exit 5
expect_quiet_exit
echo PASS
