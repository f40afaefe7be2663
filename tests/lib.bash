# The shared helpers of the process and end-to-end tests: the program copied into a temporary
# directory with a pelmorix.cfg of the test's choice beside it, a private X server when the test
# needs a screen, the program's window, keys, screenshots, its output and its exit.
#
# A test script sources this file and calls test_init "$@" (ctest passes the paths of pelmorix and
# pelmorix-record). Everything it starts is stopped and removed on exit.

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/palette.bash"
source "$(dirname "${BASH_SOURCE[0]}")/readme.bash"

T_CONVERT=/usr/bin/convert
T_COMPARE=/usr/bin/compare

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${T_WORK:-}" ]; then
    for f in stdout stderr; do
      [ -s "$T_WORK/$f" ] && { echo "--- program $f:" >&2; head -c 2000 "$T_WORK/$f" >&2; }
    done
  fi
  exit 1
}

test_cleanup() {
  local rc=$?
  if [ -n "${T_PID:-}" ] && kill -0 "$T_PID" 2>/dev/null; then
    # TERM first: a timeout wrapper passes it on to the program.
    kill -TERM "$T_PID" 2>/dev/null || true
    sleep 0.2
    kill -KILL "$T_PID" 2>/dev/null || true
    wait "$T_PID" 2>/dev/null || true
  fi
  stop_private_xvfb
  [ -n "${T_WORK:-}" ] && rm -rf "$T_WORK"
  exit "$rc"
}

# test_init PELMORIX [PELMORIX_RECORD [PELMORIX_SAVER]]: the show in $T_WORK/app/pelmorix (its
# configuration is $T_CFG, none yet), the recorder's and the screensaver's paths in T_RECORD and
# T_SAVER, the cleanup trap. The program runs from $T_WORK/cwd, which holds a malformed
# pelmorix.cfg: the program must find its file beside itself, not in the current directory.
test_init() {
  T_BIN=${1:?usage: $0 PELMORIX [PELMORIX_RECORD [PELMORIX_SAVER]]}
  T_RECORD=${2:-$(dirname "$T_BIN")/pelmorix-record}
  T_SAVER=${3:-$(dirname "$T_BIN")/pelmorix-saver}
  [ -x "$T_BIN" ] || fail "no program at $T_BIN"
  T_WORK=$(mktemp -d)
  trap test_cleanup EXIT
  mkdir "$T_WORK/app" "$T_WORK/cwd"
  cp "$T_BIN" "$T_WORK/app/pelmorix"
  T_CFG=$T_WORK/app/pelmorix.cfg
  printf '%s\r\n' 1.5 >"$T_WORK/cwd/pelmorix.cfg"
}

# start_xvfb [XVFB_ARGS...]: a private X server on a free display; DISPLAY points at it. With -wr
# its root is white, so a window that does not paint itself shows up in a screenshot. The program
# opens its screen before it reads the configuration, so the configuration's failures need one.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  start_private_xvfb "$@" || fail "Xvfb did not start"
}

# need_tools TOOL...: fails unless every tool is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}

# write_config_file FILE V1 ..: a configuration file, one value a line, CR LF line ends, as the
# configuration reader takes them; its folder is made, and whatever was at FILE is replaced.
write_config_file() {
  local file=$1
  shift
  rm -rf "$file"
  mkdir -p "$(dirname "$file")"
  printf '%s\r\n' "$@" >"$file"
}

# write_config V1 .. V14: pelmorix.cfg beside the program.
write_config() {
  write_config_file "$T_CFG" "$@"
}

# install_program V1 .. V14: write_config with exactly the fourteen values.
install_program() {
  [ $# -eq 14 ] || fail "install_program needs 14 values, got $#"
  write_config "$@"
}

# run_program: runs the program to its end (at most 20 s); standard output and error into
# $T_WORK/stdout and stderr, its exit code into T_RC.
run_program() {
  T_RC=0
  (cd "$T_WORK/cwd" && exec timeout -k 5 20 ../app/pelmorix) \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
  [ "$T_RC" -ne 124 ] && [ "$T_RC" -ne 137 ] || fail "the program did not end within 20 s"
}

# start_program: starts the program in the background, T_PID; output into files (not a terminal).
start_program() {
  (cd "$T_WORK/cwd" && exec ../app/pelmorix) >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
  T_PID=$!
}

# expect_end CODE LINE_REGEX WHAT: the exit code is CODE and standard output is one line matching
# the extended regular expression, with its line end and nothing else.
expect_end() {
  local code=$1 pattern=$2 what=$3 out
  out=$(od -An -c "$T_WORK/stdout" | tr -s ' \n' ' ')
  [ "$T_RC" -eq "$code" ] || fail "$what: exit code $T_RC, expected $code; output: $out"
  if [ "$(wc -l <"$T_WORK/stdout")" -ne 1 ] || [ "$(tail -c1 "$T_WORK/stdout" | od -An -tx1)" != " 0a" ]; then
    fail "$what: expected one line on standard output, got: $out"
  fi
  grep -Eqx -- "$pattern" "$T_WORK/stdout" || fail "$what: unexpected output: $out"
}

# Finds the visible window titled Pelmorix, gives it the input focus and reads its geometry into
# T_WID, T_WX, T_WY, T_WW, T_WH.
find_window() {
  local attempt out
  for attempt in 1 2 3; do
    kill -0 "$T_PID" 2>/dev/null || fail "the program ended before its window showed"
    if out=$(timeout 5 xdotool search --sync --onlyvisible --name '^Pelmorix$' 2>/dev/null); then
      T_WID=$(head -n1 <<<"$out")
      if timeout 5 xdotool windowfocus --sync "$T_WID" 2>/dev/null; then
        read_geometry
        return 0
      fi
    fi
    sleep 0.2
  done
  fail "no window titled Pelmorix"
}

# The window's place and size into T_WX, T_WY, T_WW, T_WH.
read_geometry() {
  local geometry WINDOW X Y WIDTH HEIGHT SCREEN
  expect_running "its window is gone"
  geometry=$(xdotool getwindowgeometry --shell "$T_WID" 2>/dev/null) || fail "no window $T_WID"
  eval "$geometry"
  T_WX=$X T_WY=$Y T_WW=$WIDTH T_WH=$HEIGHT
}

# resize_window WIDTH HEIGHT: as a user dragging its border would (there is no window manager).
resize_window() {
  xdotool windowsize --sync "$T_WID" "$1" "$2" || fail "cannot resize the window to $1 x $2"
  read_geometry
  [ "$T_WW" -eq "$1" ] && [ "$T_WH" -eq "$2" ] ||
    fail "the window is ${T_WW}x${T_WH} after resizing to $1 x $2"
}

# Types keys (xdotool key names) into the focused window.
send_keys() {
  xdotool key --delay 20 "$@"
}

# process_ended PID: whether the process has ended: gone, or a zombie that only a wait collects
# (it may be collected between two looks). Reads /proc without starting a process.
process_ended() {
  local pid comm state
  read -r pid comm state _ 2>/dev/null <"/proc/$1/stat" || return 0
  [ "$state" = Z ]
}

# wait_exit SECONDS: waits for the program to end; its exit code into T_RC.
wait_exit() {
  local limit=$1 i
  for ((i = 0; i < limit * 20; i++)); do
    process_ended "$T_PID" && break
    sleep 0.05
  done
  process_ended "$T_PID" || fail "the program did not end within $limit s"
  T_RC=0
  wait "$T_PID" || T_RC=$?
  T_PID=
}

expect_running() {
  kill -0 "$T_PID" 2>/dev/null || fail "the program ended early: $*"
}

# screenshot NAME: the window's part of the screen as $T_WORK/NAME.png; prints the path.
screenshot() {
  local png=$T_WORK/$1.png
  xwd -root -silent | "$T_CONVERT" xwd:- -crop "${T_WW}x${T_WH}+${T_WX}+${T_WY}" +repage \
    "$png" || fail "screenshot failed"
  echo "$png"
}

# colours PNG: "COUNT RRGGBB" for each colour in the picture.
colours() {
  "$T_CONVERT" "$1" -format %c histogram:info:- |
    sed -n 's/^ *\([0-9][0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' | tr a-f A-F
}

# lit_pixels PNG: how many pixels of the picture are not black.
lit_pixels() {
  colours "$1" | awk '$2 != "000000" { n += $1 } END { print n + 0 }'
}

# Fails unless every colour in the picture is one of the screen's 16 (T_PALETTE, from the
# recorder: palette.bash).
expect_palette_only() {
  local count hex
  if [ -z "${T_PALETTE:-}" ]; then
    T_PALETTE=$(screen_palette "$T_RECORD") || fail "no palette from the recorder $T_RECORD"
  fi
  while read -r count hex; do
    grep -qw "$hex" <<<"$T_PALETTE" || fail "$count pixels of colour $hex, not a screen colour, in $1"
  done < <(colours "$1")
}

# Fails unless the window is the screen at twice its size.
expect_double_size() {
  [ "$T_WW" -eq 1280 ] && [ "$T_WH" -eq 960 ] ||
    fail "window is ${T_WW}x${T_WH}, expected 1280x960 on a 1600x1200 desktop"
}

# Fails unless the picture is made of whole 2 x 2 blocks, one screen pixel each.
expect_doubled_pixels() {
  local blocks=$T_WORK/blocks.png differ
  "$T_CONVERT" "$1" -sample 50% -sample 200% "$blocks"
  differ=$("$T_COMPARE" -metric AE "$1" "$blocks" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$differ pixels of $1 break the 2 x 2 blocks of the screen's pixels"
}

# expect_busy_screen NAME WHAT: the busy show in the window within six screenshots half a second
# apart ($T_WORK/NAME-N.png): every one nothing but the screen's 16 colours in whole 2 x 2 blocks
# and more than half black, and sparks in four colours or more. WHAT names the case in a failure.
expect_busy_screen() {
  local name=$1 what=$2 best=0 attempt shot black count
  for attempt in 1 2 3 4 5 6; do
    sleep 0.5
    shot=$(screenshot "$name-$attempt")
    expect_palette_only "$shot"
    expect_doubled_pixels "$shot"
    black=$(colours "$shot" | awk '$2 == "000000" { print $1 }')
    [ "${black:-0}" -gt $((T_WW * T_WH / 2)) ] ||
      fail "only ${black:-0} black pixels: the background is not black ($what)"
    count=$(colours "$shot" | awk '$2 != "000000"' | wc -l)
    [ "$count" -gt "$best" ] && best=$count
    [ "$best" -ge 4 ] && return 0
  done
  fail "only $best spark colours on the busy screen ($what)"
}

# The normal end: exit code 0, and on standard output the banner line, an empty line and nothing
# else (not a terminal, so no escape sequences).
expect_banner_exit() {
  [ "$T_RC" -eq 0 ] || fail "exit code $T_RC, expected 0"
  local out
  out=$(od -An -c "$T_WORK/stdout" | tr -s ' \n' ' ')
  grep -q $'\x1b' "$T_WORK/stdout" && fail "escape sequences on standard output: $out"
  [ "$(wc -l <"$T_WORK/stdout")" -eq 2 ] || fail "expected the banner and an empty line, got: $out"
  head -n1 "$T_WORK/stdout" | grep -q '^Pelmorix v1\.3 .' || fail "no banner line, got: $out"
  [ -z "$(sed -n 2p "$T_WORK/stdout")" ] || fail "the banner is not followed by an empty line: $out"
}

# The break: "^C" and a line end as all of standard output, exit code 255, no banner.
expect_break_exit() {
  [ "$T_RC" -eq 255 ] || fail "exit code $T_RC, expected 255"
  [ "$(cat "$T_WORK/stdout")" = "^C" ] && [ "$(wc -c <"$T_WORK/stdout")" -eq 3 ] ||
    fail "expected exactly ^C on standard output, got: $(od -An -c "$T_WORK/stdout")"
}
