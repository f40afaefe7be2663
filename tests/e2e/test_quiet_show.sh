#!/usr/bin/env bash
# A show in which almost nothing is launched: the window opens at twice the screen's size and shows
# it black; keys that do not end the show (Ctrl+C included, an ordinary key in the window, and the
# window's own Alt+Enter) are read and dropped; Q ends it with the banner and exit code 0.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr

# One slot, a launch in a hundred frames, and any shell a dud: at most a pixel or two is lit.
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0
start_program
find_window
expect_double_size

shot=$(screenshot quiet)
expect_palette_only "$shot"
lit=$(lit_pixels "$shot")
[ "$lit" -le 16 ] || fail "$lit pixels of the quiet show are not black"

send_keys a Z 1 space F1 Left ctrl+c BackSpace Return alt+Return
sleep 0.5
expect_running "after keys that do not end the show"
send_keys q
wait_exit 10
expect_banner_exit
