# Shared helpers of the end-to-end tests: a private Xvfb, the program in a temporary directory
# with a configuration of the test's choice, its window, keys, screenshots and its exit.
#
# A test script sources this file, calls e2e_init "$1" (the pelmorix binary), then uses the
# functions below. Everything it starts is stopped and removed on exit.

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.bash"

# The 16 colours of the screen, as the window must show them.
E2E_PALETTE="000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF
FF5555 FF55FF FFFF55 FFFFFF"
E2E_CONVERT=/usr/bin/convert
E2E_COMPARE=/usr/bin/compare

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_WORK:-}" ]; then
    for f in stdout stderr; do
      [ -s "$E2E_WORK/$f" ] && { echo "--- program $f:" >&2; head -c 2000 "$E2E_WORK/$f" >&2; }
    done
  fi
  exit 1
}

e2e_cleanup() {
  local rc=$?
  if [ -n "${E2E_PID:-}" ] && kill -0 "$E2E_PID" 2>/dev/null; then kill -KILL "$E2E_PID" 2>/dev/null || true; fi
  stop_private_xvfb
  [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
  exit "$rc"
}

# e2e_init BINARY: a temporary directory, a private X server, the cleanup trap.
e2e_init() {
  E2E_BIN=${1:?usage: $0 PELMORIX_BINARY}
  [ -x "$E2E_BIN" ] || fail "no program at $E2E_BIN"
  for tool in Xvfb xdotool xwd "$E2E_CONVERT" "$E2E_COMPARE"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  E2E_WORK=$(mktemp -d)
  trap e2e_cleanup EXIT
  start_xvfb
}

# A server on a free display at a size that takes the window at twice its size. The root is white,
# so a window that does not paint itself shows up in a screenshot.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  start_private_xvfb -wr || fail "Xvfb did not start"
}

# install_program V1 .. V14: the program and a pelmorix.cfg beside it, one value a line. The file
# ends its lines with CR LF, as the configuration reader takes them.
install_program() {
  [ $# -eq 14 ] || fail "install_program needs 14 values, got $#"
  mkdir -p "$E2E_WORK/app"
  cp "$E2E_BIN" "$E2E_WORK/app/pelmorix"
  printf '%s\r\n' "$@" >"$E2E_WORK/app/pelmorix.cfg"
}

# Starts the installed program with standard output and error into files (not a terminal).
start_program() {
  (cd "$E2E_WORK" && exec ./app/pelmorix) >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_PID=$!
}

# Finds the visible window titled Pelmorix, gives it the input focus and reads its geometry into
# E2E_WID, E2E_WX, E2E_WY, E2E_WW, E2E_WH.
find_window() {
  local attempt out
  for attempt in 1 2 3; do
    kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended before its window showed"
    if out=$(timeout 5 xdotool search --sync --onlyvisible --name '^Pelmorix$' 2>/dev/null); then
      E2E_WID=$(head -n1 <<<"$out")
      if timeout 5 xdotool windowfocus --sync "$E2E_WID" 2>/dev/null; then
        read_geometry
        return 0
      fi
    fi
    sleep 0.2
  done
  fail "no window titled Pelmorix"
}

# The window's place and size into E2E_WX, E2E_WY, E2E_WW, E2E_WH.
read_geometry() {
  local geometry WINDOW X Y WIDTH HEIGHT SCREEN
  expect_running "its window is gone"
  geometry=$(xdotool getwindowgeometry --shell "$E2E_WID" 2>/dev/null) || fail "no window $E2E_WID"
  eval "$geometry"
  E2E_WX=$X E2E_WY=$Y E2E_WW=$WIDTH E2E_WH=$HEIGHT
}

# resize_window WIDTH HEIGHT: as a user dragging its border would (there is no window manager).
resize_window() {
  xdotool windowsize --sync "$E2E_WID" "$1" "$2" || fail "cannot resize the window to $1 x $2"
  read_geometry
  [ "$E2E_WW" -eq "$1" ] && [ "$E2E_WH" -eq "$2" ] ||
    fail "the window is ${E2E_WW}x${E2E_WH} after resizing to $1 x $2"
}

# lit_pixels PNG: how many pixels of the picture are not black.
lit_pixels() {
  colours "$1" | awk '$2 != "000000" { n += $1 } END { print n + 0 }'
}

# Types keys (xdotool key names) into the focused window.
send_keys() {
  xdotool key --delay 20 "$@"
}

# wait_exit SECONDS: waits for the program to end; its exit code into E2E_RC.
wait_exit() {
  local limit=$1 i
  for ((i = 0; i < limit * 20; i++)); do
    [ -d "/proc/$E2E_PID" ] || break
    # A zombie has ended; only the wait below collects it.
    [ "$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null)" = Z ] && break
    sleep 0.05
  done
  if [ -d "/proc/$E2E_PID" ] && [ "$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null)" != Z ]; then
    fail "the program did not end within $limit s"
  fi
  E2E_RC=0
  wait "$E2E_PID" || E2E_RC=$?
  E2E_PID=
}

expect_running() {
  kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended early: $*"
}

# screenshot NAME: the window's part of the screen as $E2E_WORK/NAME.png; prints the path.
screenshot() {
  local png=$E2E_WORK/$1.png
  xwd -root -silent | "$E2E_CONVERT" xwd:- -crop "${E2E_WW}x${E2E_WH}+${E2E_WX}+${E2E_WY}" +repage \
    "$png" || fail "screenshot failed"
  echo "$png"
}

# colours PNG: "COUNT RRGGBB" for each colour in the picture.
colours() {
  "$E2E_CONVERT" "$1" -format %c histogram:info:- |
    sed -n 's/^ *\([0-9][0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' | tr a-f A-F
}

# Fails unless every colour in the picture is one of the screen's 16.
expect_palette_only() {
  local count hex
  while read -r count hex; do
    grep -qw "$hex" <<<"$E2E_PALETTE" || fail "$count pixels of colour $hex, not a screen colour, in $1"
  done < <(colours "$1")
}

# Fails unless the window is the screen at twice its size.
expect_double_size() {
  [ "$E2E_WW" -eq 1280 ] && [ "$E2E_WH" -eq 960 ] ||
    fail "window is ${E2E_WW}x${E2E_WH}, expected 1280x960 on a 1600x1200 desktop"
}

# Fails unless the picture is made of whole 2 x 2 blocks, one screen pixel each.
expect_doubled_pixels() {
  local blocks=$E2E_WORK/blocks.png differ
  "$E2E_CONVERT" "$1" -sample 50% -sample 200% "$blocks"
  differ=$("$E2E_COMPARE" -metric AE "$1" "$blocks" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$differ pixels of $1 break the 2 x 2 blocks of the screen's pixels"
}

# The normal end: exit code 0, and on standard output the banner line, an empty line and nothing
# else (not a terminal, so no escape sequences).
expect_banner_exit() {
  [ "$E2E_RC" -eq 0 ] || fail "exit code $E2E_RC, expected 0"
  local out
  out=$(od -An -c "$E2E_WORK/stdout" | tr -s ' \n' ' ')
  grep -q $'\x1b' "$E2E_WORK/stdout" && fail "escape sequences on standard output: $out"
  [ "$(wc -l <"$E2E_WORK/stdout")" -eq 2 ] || fail "expected the banner and an empty line, got: $out"
  head -n1 "$E2E_WORK/stdout" | grep -q '^Pelmorix v1\.3 .' || fail "no banner line, got: $out"
  [ -z "$(sed -n 2p "$E2E_WORK/stdout")" ] || fail "the banner is not followed by an empty line: $out"
}

# The break: "^C" and a line end as all of standard output, exit code 255, no banner.
expect_break_exit() {
  [ "$E2E_RC" -eq 255 ] || fail "exit code $E2E_RC, expected 255"
  [ "$(cat "$E2E_WORK/stdout")" = "^C" ] && [ "$(wc -c <"$E2E_WORK/stdout")" -eq 3 ] ||
    fail "expected exactly ^C on standard output, got: $(od -An -c "$E2E_WORK/stdout")"
}
