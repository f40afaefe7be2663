# Helpers of the screensaver's tests, on top of lib.bash: the saver started with a configuration
# of the test's choice, windows made by another client for it to draw into, and checks of the
# letterboxed picture and of its ends.
#
# A test script sources this file and calls saver_init "$@" (ctest passes the paths of pelmorix,
# pelmorix-record and pelmorix-saver); it starts its X server itself.

source "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

# saver_init PELMORIX PELMORIX_RECORD PELMORIX_SAVER: lib.bash's set-up, the window helper built.
saver_init() {
  test_init "$@"
  [ -x "$T_SAVER" ] || fail "no program at $T_SAVER"
  need_tools xdotool xwd "$T_CONVERT" "$T_COMPARE" cc
  cc -O2 -o "$T_WORK/saver_window" "$(dirname "${BASH_SOURCE[0]}")/saver_window.c" -lX11 ||
    fail "cannot build the saver_window helper (libx11-dev)"
  # A busy show, so that sparks are on the screen at any moment.
  write_saver_config "$T_WORK/busy.cfg" 20 60 20 100 10 18 6 5 1 1 100 2 0 100
}

# write_saver_config FILE V1 .. V14: write_config_file with exactly the fourteen values.
write_saver_config() {
  [ $# -eq 15 ] || fail "write_saver_config needs 14 values, got $(($# - 1))"
  write_config_file "$@"
}

# start_saver [ARGS...]: the saver in the background (T_PID), its output into files.
start_saver() {
  "$T_SAVER" "$@" >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
  T_PID=$!
}

# make_window WIDTH HEIGHT [input-only | destroy-after MS]: a window of another client
# (saver_window.c); its id into WINDOW_ID, the client's process into WINDOW_PID (killing it
# destroys the window).
make_window() {
  local idfile attempt
  idfile=$(mktemp -p "$T_WORK")
  "$T_WORK/saver_window" "$@" >"$idfile" &
  WINDOW_PID=$!
  WINDOW_ID=
  for attempt in $(seq 100); do
    WINDOW_ID=$(head -n1 "$idfile")
    [ -n "$WINDOW_ID" ] && return 0
    sleep 0.05
  done
  fail "the saver_window helper gave no window id"
}

# window_shot NAME WINDOW: the window's contents (WINDOW an id, or "root") as $T_WORK/NAME.png;
# prints the path.
window_shot() {
  local png=$T_WORK/$1.png which=(-id "$2")
  [ "$2" = root ] && which=(-root)
  xwd "${which[@]}" -silent | "$T_CONVERT" xwd:- "$png" || fail "screenshot of window $2 failed"
  echo "$png"
}

# expect_letterboxed PNG SCALE: the picture is the screen at SCALE, centred, with black around
# it; the screen part shows sparks in the screen's colours only, and at scale 2 whole 2 x 2
# blocks. A picture without sparks is taken again (up to a few times) by the caller's NAME.
expect_letterboxed() {
  local png=$1 scale=$2 w h sw sh ox oy bar show=$T_WORK/show.png
  read -r w h < <("$T_CONVERT" "$png" -format '%w %h\n' info:)
  sw=$((640 * scale)) sh=$((480 * scale)) ox=$(((w - sw) / 2)) oy=$(((h - sh) / 2))
  expect_palette_only "$png"
  for bar in "${ox}x${h}+0+0" "$((w - ox - sw))x${h}+$((ox + sw))+0" "${w}x${oy}+0+0" \
    "${w}x$((h - oy - sh))+0+$((oy + sh))"; do
    case $bar in 0x* | *x0+*) continue ;; esac
    "$T_CONVERT" "$png" -crop "$bar" +repage "$T_WORK/bar.png"
    [ "$(lit_pixels "$T_WORK/bar.png")" -eq 0 ] ||
      fail "the bar $bar around the ${sw}x${sh} screen in the ${w}x${h} picture is not black"
  done
  "$T_CONVERT" "$png" -crop "${sw}x${sh}+${ox}+${oy}" +repage "$show"
  [ "$(colours "$show" | wc -l)" -ge 3 ] || fail "fewer than three colours on the screen in $png"
  [ "$scale" -eq 2 ] && expect_doubled_pixels "$show"
  return 0
}

# shot_of_show NAME WINDOW SCALE: waits for a picture of the window with sparks and checks it.
shot_of_show() {
  local attempt png
  for attempt in 1 2 3 4 5 6 7 8; do
    sleep 0.4
    expect_running "while drawing into window $2"
    png=$(window_shot "$1-$attempt" "$2")
    # Sparks in three colours at least: then the picture is worth checking.
    if [ "$(colours "$png" | wc -l)" -ge 3 ]; then
      expect_letterboxed "$png" "$3"
      return 0
    fi
  done
  fail "no sparks in window $2"
}

# expect_quiet_exit: exit code 0 and nothing written at all.
expect_quiet_exit() {
  [ "$T_RC" -eq 0 ] || fail "exit code $T_RC, expected 0"
  [ ! -s "$T_WORK/stdout" ] || fail "standard output is not empty: $(head -c 300 "$T_WORK/stdout")"
  [ ! -s "$T_WORK/stderr" ] || fail "standard error is not empty: $(head -c 300 "$T_WORK/stderr")"
}

# expect_lost_exit WHAT_REGEX: exit code 3 and one line on standard error matching the regex.
expect_lost_exit() {
  [ "$T_RC" -eq 3 ] || fail "exit code $T_RC, expected 3"
  [ "$(wc -l <"$T_WORK/stderr")" -eq 1 ] && grep -Eq "^pelmorix-saver: $1\$" "$T_WORK/stderr" ||
    fail "unexpected standard error: $(head -c 300 "$T_WORK/stderr")"
  [ ! -s "$T_WORK/stdout" ] || fail "standard output is not empty"
}

# The xscreensaver daemon of a test, with the home DAEMON_HOME: xscreensaver runs no display
# programs as root, so as root its commands run as the user nobody, who is given the test's
# folder. daemon_cmd COMMAND... runs one of them there, on this DISPLAY.
daemon_init() {
  DAEMON_HOME=$1
  DAEMON_USER=()
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$T_WORK"
    chown -R nobody "$T_WORK"
    DAEMON_USER=(runuser -u nobody --)
  fi
}
daemon_cmd() {
  "${DAEMON_USER[@]}" env HOME="$DAEMON_HOME" DISPLAY="$DISPLAY" PATH="$PATH" "$@"
}

# start_daemon_and_activate LOG: the daemon in the background (T_PID), answering xscreensaver-command, its
# verbose log in LOG; then activated, it has started pelmorix-saver, whose pid is SAVER_PID.
start_daemon_and_activate() {
  local attempt
  daemon_cmd xscreensaver --no-splash --verbose --log "$1" >"$T_WORK/stdout" 2>"$T_WORK/stderr" &
  T_PID=$!
  for attempt in $(seq 150); do
    daemon_cmd xscreensaver-command -version >/dev/null 2>&1 && break
    sleep 0.1
  done
  daemon_cmd xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver-command -activate failed"
  SAVER_PID=
  for attempt in $(seq 150); do
    SAVER_PID=$(sed -n 's/.*forked ".*pelmorix-saver.*" in pid \([0-9]*\).*/\1/p' "$1" | tail -n1)
    [ -n "$SAVER_PID" ] && return 0
    sleep 0.1
  done
  fail "xscreensaver did not start pelmorix-saver: $(tail -n 5 "$1")"
}

# stop_daemon: the daemon asked to exit, and gone.
stop_daemon() {
  daemon_cmd xscreensaver-command -exit >/dev/null 2>&1 || true
  wait_exit 10
}
