#!/usr/bin/env bash
# The show's window at every scale: resized to 1000 x 700 it shows the screen at its own size in
# the middle, black around it; resized to 320 x 240 it shows it scaled down to fit; Alt+Enter
# fills the monitor (1600 x 1200) with the screen at twice its size, and again brings the window
# back. Always nothing but the screen's 16 colours, each screen pixel a whole k x k block.
source "$(dirname "$0")/lib.bash"
win_init
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100

# expect_picture WIDTH HEIGHT X Y SCALE WHAT: the window shows the screen as a WIDTH x HEIGHT
# picture at X, Y of the window, at SCALE (0: scaled down), black around it, lit.
expect_picture() {
  local width=$1 height=$2 x=$3 y=$4 scale=$5 what=$6 shot picture lit=0 attempt
  for attempt in 1 2 3 4 5 6; do
    sleep 0.5
    shot=$(screenshot "$what-$attempt")
    expect_palette_only "$shot"
    picture=$T_WORK/$what-picture.png
    "$T_CONVERT" "$shot" -crop "${width}x${height}+$x+$y" +repage "$picture"
    if [ "$scale" -gt 1 ]; then
      local blocks=$T_WORK/blocks.png differ
      "$T_CONVERT" "$picture" -sample "$((100 / scale))%" -sample "$((100 * scale))%" "$blocks"
      differ=$("$T_COMPARE" -metric AE "$picture" "$blocks" null: 2>&1 || true)
      [ "$differ" = 0 ] || fail "$what: $differ pixels break the $scale x $scale blocks"
    fi
    # Black around the picture: the window's lit pixels are all in it.
    [ "$(lit_pixels "$shot")" -eq "$(lit_pixels "$picture")" ] ||
      fail "$what: lit pixels outside the ${width}x${height} picture at $x, $y"
    lit=$(lit_pixels "$picture")
    [ "$lit" -gt 100 ] && return 0
  done
  fail "$what: only $lit lit pixels in the picture"
}

start_windows pelmorix.exe
find_window
expect_double_size
resize_window 1000 700
expect_picture 640 480 180 110 1 "at 1000x700"
resize_window 320 240
expect_picture 320 240 0 0 0 "at 320x240"
resize_window 1280 960

send_keys alt+Return
sleep 1
read_geometry
[ "$T_WX" -eq 0 ] && [ "$T_WY" -eq 0 ] && [ "$T_WW" -eq 1600 ] && [ "$T_WH" -eq 1200 ] ||
  fail "Alt+Enter: the window is ${T_WW}x${T_WH}+$T_WX+$T_WY, not the whole monitor"
expect_picture 1280 960 160 120 2 "fullscreen"
send_keys alt+Return
sleep 1
read_geometry
expect_double_size
expect_picture 1280 960 0 0 2 "back from fullscreen"

send_keys q
wait_exit 20
expect_banner_exit
