#!/usr/bin/env bash
# A busy show: every slot launches at once and bursts into many sparks. The window shows sparks in
# several colours on a black background, nothing but the screen's 16 colours, each screen pixel as
# a whole 2 x 2 block; Q still ends the show with the banner and exit code 0. Once paced (the
# window is shown during each frame's wait) and once unpaced (shown at the end of frames).
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr

for frameDelay in 2 0; do
  # 20 slots, every idle slot launches, short fuses, no duds or flashes, 100 sparks, multicoloured.
  install_program 20 60 20 100 10 18 6 5 1 1 100 "$frameDelay" 0 100
  start_program
  find_window
  expect_double_size
  expect_busy_screen "busy$frameDelay" "frameDelay $frameDelay"

  expect_running "during the busy show (frameDelay $frameDelay)"
  send_keys q
  wait_exit 10
  expect_banner_exit
done
