#!/usr/bin/env bash
# With no display at all (SDL then falls back to a driver that shows nothing) the program says
# "You must have a VGA to run this program" and ends with exit code 1. The screen is opened before
# the configuration is read, so a missing or malformed configuration makes no difference.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

run_program
expect_end 1 'You must have a VGA to run this program' "no display, no configuration"

write_config 12word 60 60 80 6 18 6 5 5 15 10 2 4 20
run_program
expect_end 1 'You must have a VGA to run this program' "no display, a malformed configuration"
echo "PASS"
