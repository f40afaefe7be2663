#!/usr/bin/env bash
# With no display at all (SDL then falls back to a driver that shows nothing) the program says
# "You must have a VGA to run this program" and ends with exit code 1. The screen is opened before
# the configuration is read, so a missing or malformed configuration makes no difference. Beside
# it, on standard error, one line of help: what to set, and SDL's reason; without XDG_RUNTIME_DIR
# nothing of the Wayland library's complaint about it.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_RUNTIME_DIR WAYLAND_SOCKET

# expect_help WHAT REASON_REGEX: standard error is the one line of help, with the reason.
expect_help() {
  local help='pelmorix: no X11 or Wayland display could be opened; set DISPLAY or WAYLAND_DISPLAY'
  help+=' to the display that is to show the window \('
  [ "$(wc -l <"$T_WORK/stderr")" -eq 1 ] || fail "$1: expected one line on standard error"
  grep -Eqx -- "$help$2\)" "$T_WORK/stderr" || fail "$1: standard error: $(cat "$T_WORK/stderr")"
}

run_program
expect_end 1 'You must have a VGA to run this program' "no display, no configuration"
expect_help "no display" 'neither is set; SDL: .+'

write_config 12word 60 60 80 6 18 6 5 5 15 10 2 4 20
run_program
expect_end 1 'You must have a VGA to run this program' "no display, a malformed configuration"
expect_help "no display, a malformed configuration" 'neither is set; SDL: .+'

# A Wayland display named without XDG_RUNTIME_DIR, where its socket would lie: that is the reason,
# so the Wayland library's own complaint about it may stand before the line of help.
WAYLAND_DISPLAY=wayland-7919 run_program
expect_end 1 'You must have a VGA to run this program' "WAYLAND_DISPLAY=wayland-7919"
tail -n1 "$T_WORK/stderr" | grep -q 'WAYLAND_DISPLAY=wayland-7919, but XDG_RUNTIME_DIR, where its socket lies, is not set; SDL: ' ||
  fail "WAYLAND_DISPLAY=wayland-7919: standard error: $(cat "$T_WORK/stderr")"

# What SDL_VIDEODRIVER chooses is told.
SDL_VIDEODRIVER=offscreen run_program
expect_end 1 'You must have a VGA to run this program' "SDL_VIDEODRIVER=offscreen"
expect_help "SDL_VIDEODRIVER=offscreen" "neither is set, SDL_VIDEODRIVER=offscreen; SDL: its 'offscreen' driver shows nothing"

# A display that is named but is not there.
DISPLAY=:7919 run_program
expect_end 1 'You must have a VGA to run this program' "DISPLAY=:7919"
expect_help "DISPLAY=:7919" 'DISPLAY=:7919; SDL: .+'
echo "PASS"
