#!/usr/bin/env bash
# Closing the window the way a window manager does (WM_DELETE_WINDOW) ends the show as Q does:
# banner, exit code 0.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr
cc -O2 -o "$T_WORK/close_window" "$(dirname "$0")/close_window.c" -lX11 ||
  fail "cannot build the close_window helper (libx11-dev)"
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

start_program
find_window
"$T_WORK/close_window" Pelmorix || fail "close_window found no window titled Pelmorix"
wait_exit 10
expect_banner_exit
