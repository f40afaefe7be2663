#!/usr/bin/env bash
# pelmorix.scr /s: a window over the whole primary monitor (1600 x 1200) with the busy show at
# twice its size in the middle, black around it, nothing but the screen's 16 colours, each screen
# pixel a whole 2 x 2 block; a key, a click, a move of the mouse beyond a few pixels or Ctrl+C in
# the console it was started from ends it with exit code 0 and nothing written, a move of two
# pixels does not. Its settings come from %APPDATA%\Pelmorix\pelmorix.cfg first, which is told
# when it cannot be reached, not passed over; a bad argument is told, with exit code 2.
source "$(dirname "$0")/lib.bash"
win_init
need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100

# Starts the screensaver with the cursor in the middle of the screen, and finds its window.
start_saver() {
  xdotool mousemove 800 600
  start_windows pelmorix.scr /s
  find_window
  [ "$T_WX" -eq 0 ] && [ "$T_WY" -eq 0 ] && [ "$T_WW" -eq 1600 ] && [ "$T_WH" -eq 1200 ] ||
    fail "the screensaver's window is ${T_WW}x${T_WH}+$T_WX+$T_WY, not the whole 1600 x 1200"
}

# crop PNG GEOMETRY NAME: a part of a screenshot.
crop() {
  "$T_CONVERT" "$1" -crop "$2" +repage "$T_WORK/$3.png"
  echo "$T_WORK/$3.png"
}

start_saver
lit=0
for attempt in 1 2 3 4 5 6; do
  sleep 0.5
  shot=$(screenshot "saver-$attempt")
  expect_palette_only "$shot"
  picture=$(crop "$shot" 1280x960+160+120 "picture-$attempt")
  expect_doubled_pixels "$picture"
  for bar in 1600x120+0+0 1600x120+0+1080 160x960+0+120 160x960+1440+120; do
    [ "$(lit_pixels "$(crop "$shot" "$bar" bar)")" -eq 0 ] || fail "the bar $bar is not black"
  done
  lit=$(lit_pixels "$picture")
  [ "$lit" -gt 500 ] && break
done
[ "$lit" -gt 500 ] || fail "only $lit lit pixels of the busy show on the screen"

# How it ends: a key, a click, a move of the mouse (after one of two pixels, which does not).
for ending in key click move; do
  [ "$ending" = key ] || start_saver
  case "$ending" in
    key) send_keys x ;;
    click) xdotool click 1 ;;
    move)
      xdotool mousemove 802 601
      sleep 1
      expect_running "after a move of the mouse by two pixels"
      xdotool mousemove 900 650
      ;;
  esac
  wait_exit 20
  expect_quiet_exit "ended by a $ending"
done

# Started from a console, Ctrl+C there ends it as the end signals end pelmorix-saver: exit code 0,
# nothing on the console.
console_run pelmorix.scr 3 ctrl-c /s
if [ "$T_RC" != 0 ]; then
  "$WINE" taskkill /f /im pelmorix.scr >/dev/null 2>&1 || true
  fail "Ctrl+C in its console: $T_OUT"
fi
[ -z "$T_CONSOLE" ] || fail "Ctrl+C in its console: it wrote: $T_OUT"

# The user's own settings first: a malformed one there is what it reads.
mkdir -p "$W_APPDATA/Pelmorix"
printf '%s\r\n' 20 60 20 100 10 18 6 5 1 1 100 2 0 10x >"$W_APPDATA/Pelmorix/pelmorix.cfg"
run_windows pelmorix.scr /s
rm -rf "$W_APPDATA/Pelmorix"
[ "$T_RC" -eq 106 ] || fail "with %APPDATA%\\Pelmorix\\pelmorix.cfg malformed: exit code $T_RC"
grep -Eqx 'Runtime error 106 at 0001:[0-9A-F]{4}\.' "$T_WORK/stderr" ||
  fail "with %APPDATA%\\Pelmorix\\pelmorix.cfg malformed: $(cat "$T_WORK/stderr")"

# One that cannot be reached (a loop of links) is told as one that cannot be read, not passed over
# for the file beside the screensaver, which is malformed here.
printf '%s\r\n' 20 60 1.5 >"$T_CFG"
mkdir -p "$W_APPDATA/Pelmorix"
ln -s pelmorix.cfg "$W_APPDATA/Pelmorix/pelmorix.cfg"
run_windows pelmorix.scr /s
rm -rf "$W_APPDATA/Pelmorix"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
[ "$T_RC" -eq 1 ] || fail "with %APPDATA%\\Pelmorix\\pelmorix.cfg a loop: exit code $T_RC"
[ "$(tr -d '\r' <"$T_WORK/stderr")" = "Cannot read Config file."$'\n'"pelmorix: cannot read C:\\users\\$(id -un)\\AppData\\Roaming\\Pelmorix\\pelmorix.cfg: The filename cannot be resolved" ] ||
  fail "with %APPDATA%\\Pelmorix\\pelmorix.cfg a loop: $(cat "$T_WORK/stderr")"

run_windows pelmorix.scr /x
[ "$T_RC" -eq 2 ] || fail "/x: exit code $T_RC, expected 2"
grep -q "^pelmorix: unknown option '/x'$" "$T_WORK/stderr" &&
  grep -q "^pelmorix: usage: pelmorix.scr " "$T_WORK/stderr" || fail "/x: $(cat "$T_WORK/stderr")"
