#!/usr/bin/env bash
# On a desktop larger than the largest window SDL makes (16384 pixels a side), the show and the
# saver open their window at the largest whole factor of 640 x 480 that fits both: 25, a window
# of 16000 x 12000, on a 17280 x 12960 desktop (27 would fit the desktop) and on a 32768 x 32768
# one; they run without a word and end as usual.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100

for desktop in 17280x12960 32768x32768; do
  stop_private_xvfb
  PELMORIX_XVFB_SCREEN=${desktop}x24 start_xvfb
  for program in pelmorix pelmorix-saver; do
    if [ "$program" = pelmorix ]; then
      start_program
    else
      start_saver --config "$T_WORK/busy.cfg"
    fi
    find_window
    [ "$T_WW" -eq 16000 ] && [ "$T_WH" -eq 12000 ] ||
      fail "$program on a $desktop desktop: a window of ${T_WW}x${T_WH}, expected 16000x12000"
    sleep 1
    expect_running "$program on a $desktop desktop"
    if [ "$program" = pelmorix ]; then
      send_keys q
      wait_exit 10
      expect_banner_exit
    else
      kill -TERM "$T_PID"
      wait_exit 10
      expect_quiet_exit
    fi
    [ ! -s "$T_WORK/stderr" ] || fail "$program on a $desktop desktop: $(head -c 500 "$T_WORK/stderr")"
  done
done
echo PASS
