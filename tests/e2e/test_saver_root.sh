#!/usr/bin/env bash
# -root on the 1600 x 1200 server: the root window shows the screen at twice its size, centred,
# black around it, in the screen's colours only; SIGTERM ends it quietly. A root window of 16 bits
# a pixel shows the screen too, in the nearest colours it has; one of 8 bits (a colour map) is no
# screen for it: a message and exit code 1.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
start_saver --config "$T_WORK/busy.cfg" -root
shot_of_show root root 2
kill -TERM "$T_PID"
wait_exit 5
expect_quiet_exit

stop_private_xvfb
start_xvfb -screen 0 1600x1200x16
start_saver --config "$T_WORK/busy.cfg" -root
# The show is random: look a few times until its sparks show at least three colours.
seen=0
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  sleep 0.5
  expect_running "on a server of 16 bits a pixel"
  png=$(window_shot "depth16-$attempt" root)
  "$T_CONVERT" "$png" -crop 1280x960+160+120 +repage "$T_WORK/depth16-screen.png"
  seen=$(colours "$T_WORK/depth16-screen.png" | wc -l)
  [ "$seen" -ge 3 ] && break
done
[ "$seen" -ge 3 ] || fail "only $seen colours on the screen at 16 bits a pixel"
"$T_CONVERT" "$png" -crop 160x1200+0+0 +repage "$T_WORK/depth16-bar.png"
[ "$(lit_pixels "$T_WORK/depth16-bar.png")" -eq 0 ] || fail "the bar left of the screen is not black"
kill -TERM "$T_PID"
wait_exit 5
expect_quiet_exit

stop_private_xvfb
start_xvfb -screen 0 1600x1200x8
start_saver --config "$T_WORK/busy.cfg" -root
wait_exit 10
[ "$T_RC" -eq 1 ] || fail "exit code $T_RC on a server of 8 bits a pixel, expected 1"
grep -qx "pelmorix-saver: cannot draw into the window: its pixels are colour-map indices of 8 bits" \
  "$T_WORK/stderr" && grep -qx "You must have a VGA to run this program" "$T_WORK/stderr" ||
  fail "unexpected message at 8 bits a pixel: $(cat "$T_WORK/stderr")"
echo PASS
