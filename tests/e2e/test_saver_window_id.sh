#!/usr/bin/env bash
# -window-id: the saver draws into another client's 1000 x 700 window, the screen once and
# centred with black around it; after the window grows to 1400 x 1100 at twice the screen's size;
# and again where another window covered it for a moment (the server paints the uncovered part
# white, the saver paints it again). Keys typed into that window are not the show's. When the window is destroyed the saver ends
# with a message and exit code 3.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
make_window 1000 700
start_saver --config "$T_WORK/busy.cfg" -window-id "$WINDOW_ID"
shot_of_show once "$WINDOW_ID" 1

xdotool windowsize --sync "$WINDOW_ID" 1400 1100 || fail "cannot resize the window"
shot_of_show twice "$WINDOW_ID" 2

given=$WINDOW_ID given_pid=$WINDOW_PID
make_window 400 400
kill "$WINDOW_PID"
WINDOW_ID=$given WINDOW_PID=$given_pid
shot_of_show uncovered "$WINDOW_ID" 2

xdotool key --window "$WINDOW_ID" --delay 20 q Escape
sleep 0.5
expect_running "after Q and Esc were typed into the given window"

kill "$WINDOW_PID"
wait_exit 10
expect_lost_exit "the window $WINDOW_ID is gone"
echo PASS
