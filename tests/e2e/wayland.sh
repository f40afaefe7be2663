#!/usr/bin/env bash
# The window on a Wayland compositor, natively: sway's headless backend with no X server, so that
# SDL takes Wayland. Every window pixel read back from the compositor's output (grim) against the
# screen, at scales 1 and 2 (the window backend's WindowPixels test); the show in its window,
# busy in the screen's colours in whole blocks, of the desktop entry's app id, ended by q with the
# banner; the screensaver's own window likewise, ended by Esc, quietly. sway refuses to run as
# root: as root the compositor and its clients run as the user nobody.
#
# Usage: wayland.sh PELMORIX PELMORIX_RECORD PELMORIX_SAVER PELMORIX_SDL_TESTS
source "$(dirname "$0")/../lib.bash"
test_init "$1" "$2" "$3"
sdl_tests=${4:?usage: $0 PELMORIX PELMORIX_RECORD PELMORIX_SAVER PELMORIX_SDL_TESTS}
need_tools sway swaymsg grim wtype "$T_CONVERT" "$T_COMPARE"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER WAYLAND_SOCKET
top=$(cd "$(dirname "$0")/../.." && pwd)
# In a sanitized build (tests/CMakeLists.txt gives the options) leaks are not looked for here: SDL's
# Wayland driver and the EGL libraries that it loads and unloads as it runs leave at the exit what
# LeakSanitizer cannot lay to a library (frames of modules unloaded by then). The same code of
# ours is held to its leaks on X11 by every other sanitized test.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}; fi

session=()
runtime=$T_WORK/runtime
mkdir -m 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
  session=(runuser -u nobody --)
  chmod 755 "$T_WORK"
  chown nobody "$runtime"
fi
# as_session COMMAND...: COMMAND as a client of the compositor, once its sockets are known.
as_session() {
  "${session[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" SWAYSOCK="$swaysock" "$@"
}

# The compositor: one output of 1600 x 1200, no borders, no X server of its own; the clients'
# windows fill it.
cat >"$T_WORK/sway.cfg" <<'CONFIG'
output HEADLESS-1 resolution 1600x1200 background #ffffff solid_color
default_border none
xwayland disable
CONFIG
chmod 644 "$T_WORK/sway.cfg"
"${session[@]}" env -i PATH="$PATH" HOME="$T_WORK" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$T_WORK/sway.cfg" >"$T_WORK/sway.log" 2>&1 &
sway_pid=$!
wayland= swaysock=
# Asked to exit, the compositor ends, and runuser, which waits for it, with it; killed only when
# it does not, since a compositor whose runuser is gone first is left to no one to collect.
stop_sway() {
  if [ -n "$swaysock" ]; then as_session swaymsg exit >/dev/null 2>&1 || true; fi
  for attempt in $(seq 50); do
    process_ended "$sway_pid" && break
    sleep 0.1
  done
  kill "$sway_pid" 2>/dev/null || true
  wait "$sway_pid" 2>/dev/null || true
}
trap 'rc=$?; stop_sway; (exit "$rc"); test_cleanup' EXIT
# Its display's socket and its own, in the runtime folder.
for attempt in $(seq 100); do
  wayland=$(cd "$runtime" && ls | grep -m1 -x 'wayland-[0-9]*' || true)
  swaysock=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
  [ -n "$wayland" ] && [ -n "$swaysock" ] && as_session swaymsg -t get_outputs >/dev/null 2>&1 && break
  kill -0 "$sway_pid" 2>/dev/null || fail "sway ended: $(tail -n 5 "$T_WORK/sway.log")"
  sleep 0.1
done
as_session swaymsg -t get_outputs >/dev/null 2>&1 || fail "sway did not start: $(tail -n 5 "$T_WORK/sway.log")"

# Every window pixel, at scale 2 on the output of 1600 x 1200, then at scale 1; the test program
# beside the show, where the compositor's user can run it wherever the build is.
cp "$sdl_tests" "$T_WORK/app/pelmorix_sdl_tests"
sdl_tests=$T_WORK/app/pelmorix_sdl_tests
for resolution in 1600x1200 1000x800; do
  as_session swaymsg output HEADLESS-1 resolution "$resolution" >/dev/null || fail "no $resolution"
  out=$(as_session env PELMORIX_WINDOW_PIXELS=1 "$sdl_tests" --gtest_filter='WindowPixels.*' 2>&1) ||
    fail "the window's pixels at $resolution: $out"
  grep -q '^\[  PASSED  \] 1 test' <<<"$out" || fail "the window's pixels at $resolution did not run: $out"
done
as_session swaymsg output HEADLESS-1 resolution 1600x1200 >/dev/null

# The screen's part of the output: the window fills it, the screen at twice its size in the middle.
T_WW=1280 T_WH=960 T_WX=160 T_WY=120
screenshot() {
  as_session grim -t png - | "$T_CONVERT" - -crop "${T_WW}x${T_WH}+${T_WX}+${T_WY}" +repage \
    "$T_WORK/$1.png" || fail "screenshot failed"
  echo "$T_WORK/$1.png"
}
# The app id of the one window on the output.
app_id() {
  as_session swaymsg -t get_tree | sed -n 's/^ *"app_id": "\(.*\)",$/\1/p'
}
class=$(sed -n 's/^StartupWMClass=//p' "$top/packaging/pelmorix.desktop.in")

# run_in_session PROGRAM: the program as a client, in the background (T_PID), from cwd/.
run_in_session() {
  (cd "$T_WORK/cwd" && as_session "../app/$1") >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
  T_PID=$!
  for attempt in $(seq 50); do
    [ -n "$(app_id)" ] && return 0
    expect_running "before its window showed"
    sleep 0.1
  done
  fail "$1: no window on the output"
}

install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
cp "$T_SAVER" "$T_WORK/app/pelmorix-saver"
for program in pelmorix pelmorix-saver; do
  run_in_session "$program"
  [ "$(app_id)" = "$class" ] || fail "$program: the window's app id is '$(app_id)', not $class"
  expect_busy_screen "$program" "$program on Wayland"
  # wtype's keyboard comes and goes with it; its pause lets the window take it first.
  key=q
  [ "$program" = pelmorix-saver ] && key=Escape
  if [ "$key" = q ]; then as_session wtype -s 300 q; else as_session wtype -s 300 -k Escape; fi
  wait_exit 10
  if [ "$program" = pelmorix ]; then expect_banner_exit; else
    [ "$T_RC" -eq 0 ] && [ ! -s "$T_WORK/stdout" ] || fail "the saver's end: exit code $T_RC"
  fi
done
echo PASS
