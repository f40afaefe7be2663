#!/usr/bin/env bash
# The saver's command line: a bad option, value or XSCREENSAVER_WINDOW gives a line saying what is
# wrong and the usage line on standard error, exit code 2, before any display is opened; --help
# and --version answer on standard output with exit code 0.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
usage='usage: pelmorix-saver [-root | -window-id ID] [--config FILE] [--help] [--version]'

# saver [VAR=VALUE ...] -- ARGS: the saver with no display, at most 10 s; exit code into T_RC.
saver() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  T_RC=0
  env -u DISPLAY -u XSCREENSAVER_WINDOW "${vars[@]}" timeout -k 2 10 "$T_SAVER" "$@" \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
}

while IFS='|' read -r vars args problem; do
  # shellcheck disable=SC2086
  saver $vars -- $args
  what="'$args' ${vars:+with $vars}"
  [ "$T_RC" -eq 2 ] || fail "$what: exit code $T_RC, expected 2"
  [ ! -s "$T_WORK/stdout" ] || fail "$what: output on standard output"
  [ "$(sed -n 1p "$T_WORK/stderr")" = "pelmorix-saver: $problem" ] ||
    fail "$what: first line '$(sed -n 1p "$T_WORK/stderr")', expected 'pelmorix-saver: $problem'"
  [ "$(sed -n 2p "$T_WORK/stderr")" = "$usage" ] && [ "$(wc -l <"$T_WORK/stderr")" -eq 2 ] ||
    fail "$what: no usage line after the problem"
done <<'CASES'
|-fps|unknown option '-fps'
|-window-id 12abc|'12abc' is not a window id (decimal, or hexadecimal after 0x)
|--window-id|option '-window-id' needs a value
|-root -window-id 0x400001|-root and -window-id name two different windows: give one
|-root extra|unexpected argument 'extra'
XSCREENSAVER_WINDOW=nowindow||XSCREENSAVER_WINDOW holds 'nowindow', not a window id
CASES

saver -- --help
[ "$T_RC" -eq 0 ] && [ "$(head -n1 "$T_WORK/stdout")" = "$usage" ] ||
  fail "--help: exit code $T_RC, output $(head -c 200 "$T_WORK/stdout")"
saver -- -version
[ "$T_RC" -eq 0 ] && [ "$(cat "$T_WORK/stdout")" = "pelmorix-saver (Pelmorix) 1.3" ] ||
  fail "-version: exit code $T_RC, output $(head -c 200 "$T_WORK/stdout")"
echo PASS
