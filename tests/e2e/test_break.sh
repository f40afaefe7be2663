#!/usr/bin/env bash
# The break key: Ctrl+Break in the window and SIGINT to the process both end the program with
# "^C", exit code 255 and no banner.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

for how in ctrl+Pause SIGINT; do
  start_program
  find_window
  send_keys a b
  if [ "$how" = SIGINT ]; then kill -INT "$T_PID"; else send_keys "$how"; fi
  wait_exit 10
  expect_break_exit
done
