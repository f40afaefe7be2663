#!/usr/bin/env bash
# The window follows its size: smaller than the screen it shows the screen scaled down, larger
# than once but less than twice the screen it shows it once, centred between black bars. In both
# it shows only the screen's colours, and the show runs on until Q.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
start_xvfb -wr
# A busy show, so that sparks are on the screen at every size.
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
start_program
find_window

# shot_with_sparks NAME: a screenshot of the window with sparks on it, after a few tries.
shot_with_sparks() {
  local attempt shot
  for attempt in 1 2 3 4 5 6; do
    sleep 0.3
    shot=$(screenshot "$1-$attempt")
    expect_palette_only "$shot"
    [ "$(lit_pixels "$shot")" -gt 0 ] && { echo "$shot"; return 0; }
  done
  fail "no sparks in the window at ${T_WW}x${T_WH}"
}

resize_window 320 240
expect_running "after the window shrank to 320 x 240"
shot_with_sparks small >/dev/null

# 1000 x 700: the screen once, at (180, 110), with black bars around it.
resize_window 1000 700
expect_running "after the window grew to 1000 x 700"
shot=$(shot_with_sparks large)
for bar in 180x700+0+0 180x700+820+0 1000x110+0+0 1000x110+0+590; do
  "$T_CONVERT" "$shot" -crop "$bar" +repage "$T_WORK/bar.png"
  [ "$(lit_pixels "$T_WORK/bar.png")" -eq 0 ] || fail "the bar $bar around the screen is not black"
done

send_keys q
wait_exit 10
expect_banner_exit
