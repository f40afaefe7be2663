#!/usr/bin/env bash
# The show's keys in its window under wine, from X key events through Windows' key messages to the
# PC key codes: Q, q, Esc, Page Down (the keypad's too, Num Lock off) and Alt+F10 end the show
# with the banner and exit code 0; other keys (Ctrl+C among them) are read and passed over; Ctrl+Break
# stops it with ^C and exit code 255; the window's close button ends it as Q does.
source "$(dirname "$0")/lib.bash"
win_init
need_tools xdotool cc
cc -O2 -o "$T_WORK/close_window" "$(dirname "$0")/../e2e/close_window.c" -lX11 ||
  fail "cannot build the close_window helper (libx11-dev)"
# A quiet show: a few slots, little drawn; paced at 2 hundredths.
install_program 3 20 100 25 1 2 1 2 100 1 1 2 0 0

# KEYS... (xdotool names; "close" for the close button), then the end: banner, break, or running
# on (then q ends it).
cases=(
  "q:banner"
  "shift+q:banner"
  "Escape:banner"
  "Next:banner"
  "KP_Next:banner"
  "alt+F10:banner"
  "a F1 Left Return ctrl+c alt+x Tab:running"
  "ctrl+Pause:break"
  "close:banner"
)
for case in "${cases[@]}"; do
  keys=${case%%:*} end=${case##*:}
  start_windows pelmorix.exe
  find_window
  if [ "$keys" = close ]; then
    "$T_WORK/close_window" Pelmorix || fail "close_window found no window titled Pelmorix"
  else
    # shellcheck disable=SC2086
    send_keys $keys
  fi
  if [ "$end" = running ]; then
    # Read and passed over: the show goes on until q.
    sleep 1.5
    expect_running "after $keys"
    send_keys q
    end=banner
  fi
  wait_exit 20
  if [ "$end" = banner ]; then expect_banner_exit; else expect_break_exit; fi
done
