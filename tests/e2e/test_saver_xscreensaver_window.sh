#!/usr/bin/env bash
# XSCREENSAVER_WINDOW: with no option the saver draws into the window it names, as it does with
# -root, for which that window stands in for the root window (here with SDL_VIDEODRIVER naming
# another driver, which cannot draw into an X window and is passed over). When the X server goes
# away the saver ends with a message and exit code 3.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
make_window 900 600
for args in "" "-root"; do
  # shellcheck disable=SC2086
  XSCREENSAVER_WINDOW=$WINDOW_ID SDL_VIDEODRIVER=${args:+dummy} start_saver --config "$T_WORK/busy.cfg" $args
  shot_of_show "daemon${args}" "$WINDOW_ID" 1
  if [ -z "$args" ]; then
    kill -TERM "$T_PID"
    wait_exit 5
    expect_quiet_exit
  fi
done

stop_private_xvfb
wait_exit 10
expect_lost_exit "lost the connection to the X server"
echo PASS
