#!/usr/bin/env bash
# The saver's command line: a bad option, value or XSCREENSAVER_WINDOW gives a line saying what is
# wrong and the usage line on standard error, exit code 2, before any display is opened; what the
# user gave is shown with its control bytes escaped, never raw. --help and --version answer on
# standard output with exit code 0, and the recorder's --version gives the same version, the
# project's.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
usage='usage: pelmorix-saver [-root] [-window-id ID] [--config FILE] [--SETTING N ...] [--settings] [--help] [--version]'

# saver [VAR=VALUE ...] -- ARGS: the saver with no display, at most 10 s; exit code into T_RC.
saver() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  T_RC=0
  env -u DISPLAY -u XSCREENSAVER_WINDOW "${vars[@]}" timeout -k 2 10 "$T_SAVER" "$@" \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
}

# expect_usage_error WHAT PROBLEM: exit code 2, nothing on standard output, and on standard error
# exactly "pelmorix-saver: PROBLEM" and the usage line.
expect_usage_error() {
  [ "$T_RC" -eq 2 ] || fail "$1: exit code $T_RC, expected 2"
  [ ! -s "$T_WORK/stdout" ] || fail "$1: output on standard output"
  printf 'pelmorix-saver: %s\n%s\n' "$2" "$usage" | cmp -s - "$T_WORK/stderr" ||
    fail "$1: standard error $(od -An -c "$T_WORK/stderr" | head -c 600)"
}

while IFS='|' read -r vars args problem; do
  # shellcheck disable=SC2086
  saver $vars -- $args
  expect_usage_error "'$args' ${vars:+with $vars}" "$problem"
done <<'CASES'
|-fps|unknown option '-fps'
|-window-id 12abc|'12abc' is not a window id (decimal, or hexadecimal after 0x)
|--window-id|option '-window-id' needs a value
|-root extra|unexpected argument 'extra'
|--shell-count 12x|'12x' is not a number for -shell-count (1..20)
|--gravity=2147483648|'2147483648' is not a number for -gravity (2..10)
|-frame-delay|option '-frame-delay' needs a value
|--settings=yes|option '-settings' takes no value
XSCREENSAVER_WINDOW=nowindow||XSCREENSAVER_WINDOW holds 'nowindow', not a window id
XSCREENSAVER_WINDOW=nowindow|-root|XSCREENSAVER_WINDOW holds 'nowindow', not a window id
CASES

# Escape sequences and line ends from the environment or the command line reach the terminal
# only as text.
saver XSCREENSAVER_WINDOW=$'\e]0;title\a\e[2J0x1\r' -- -root
expect_usage_error "an escape sequence in XSCREENSAVER_WINDOW" \
  "XSCREENSAVER_WINDOW holds '\\x1b]0;title\\x07\\x1b[2J0x1\\x0d', not a window id"
saver -- --window-id $'0x1\e[31m'
expect_usage_error "an escape sequence in -window-id" \
  "'0x1\\x1b[31m' is not a window id (decimal, or hexadecimal after 0x)"
saver -- --shell-count $'5\n'
expect_usage_error "a line feed in a setting" "'5\\x0a' is not a number for -shell-count (1..20)"

version=$(sed -n 's/^project(pelmorix VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
saver -- --help
[ "$T_RC" -eq 0 ] && [ "$(head -n1 "$T_WORK/stdout")" = "$usage" ] ||
  fail "--help: exit code $T_RC, output $(head -c 200 "$T_WORK/stdout")"
options=
for option in $(sed -n 's/^  --\([a-z-]*\) N .*/\1/p' "$T_WORK/stdout"); do
  options+=" $option"
done
[ "$options" = " shell-count spark-life fuse-time max-sparks burst-power launch-speed spark-scale gravity dud-chance flash-chance launch-chance frame-delay white-time multi-color-chance" ] ||
  fail "--help does not list the fourteen settings' options in the file's order:$options"
saver -- -version
[ "$T_RC" -eq 0 ] && [ "$(cat "$T_WORK/stdout")" = "pelmorix-saver (Pelmorix) $version" ] ||
  fail "-version: exit code $T_RC, output $(head -c 200 "$T_WORK/stdout")"
T_RC=0
"$T_RECORD" --version >"$T_WORK/stdout" 2>"$T_WORK/stderr" || T_RC=$?
[ "$T_RC" -eq 0 ] && [ "$(cat "$T_WORK/stdout")" = "pelmorix-record (Pelmorix) $version" ] &&
  [ ! -s "$T_WORK/stderr" ] ||
  fail "pelmorix-record --version: exit code $T_RC, output $(head -c 200 "$T_WORK/stdout")"
echo PASS
