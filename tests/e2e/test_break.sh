#!/usr/bin/env bash
# The break key: Ctrl+Break in the window and SIGINT to the process both end the program with
# "^C", exit code 255 and no banner.
source "$(dirname "$0")/lib.bash"
e2e_init "$1"
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

for how in ctrl+Pause SIGINT; do
  start_program
  find_window
  send_keys a b
  if [ "$how" = SIGINT ]; then kill -INT "$E2E_PID"; else send_keys "$how"; fi
  wait_exit 10
  expect_break_exit
done
