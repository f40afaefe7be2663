#!/usr/bin/env bash
# pelmorix.exe with a busy show: a window titled Pelmorix at twice the screen's size on a
# 1600 x 1200 desktop, showing sparks in several colours on black, nothing but the screen's 16
# colours, each screen pixel a whole 2 x 2 block; q ends the show with the banner on standard
# output and exit code 0. Once paced (shown during each frame's wait) and once unpaced (shown at
# the end of frames).
source "$(dirname "$0")/lib.bash"
win_init
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"

for frameDelay in 2 0; do
  # 20 slots, every idle slot launches, short fuses, no duds or flashes, 100 sparks, multicoloured.
  install_program 20 60 20 100 10 18 6 5 1 1 100 "$frameDelay" 0 100
  start_windows pelmorix.exe
  find_window
  expect_double_size
  expect_busy_screen "busy$frameDelay" "frameDelay $frameDelay"

  expect_running "during the busy show (frameDelay $frameDelay)"
  send_keys q
  wait_exit 20
  expect_banner_exit
done
