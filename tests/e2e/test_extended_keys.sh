#!/usr/bin/env bash
# An extended key reads as 0 and then its scan code, and a scan code that is the character Q
# ends the show like Q: Page Down (81, "Q"), also on the keypad with Num Lock off, and Alt+F10
# (113, "q"). Other extended keys do not.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

for key in Next KP_Next alt+F10; do
  start_program
  find_window
  send_keys Left F1 Home shift+F2 Delete
  sleep 0.5
  expect_running "after extended keys that do not end the show"
  send_keys "$key"
  wait_exit 10
  expect_banner_exit
done
