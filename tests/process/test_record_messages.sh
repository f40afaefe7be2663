#!/usr/bin/env bash
# The recorder's messages on standard error: a bad command line says what was wrong on a line of
# its own before the usage line (exit 2; tests/unit/recorder/test_recorder.cpp holds every such
# line); a configuration that cannot be read gives the show's line and then the path and why
# (exit 1); on a terminal the progress line is gone at the end.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
usage='usage: pelmorix-record [--config FILE] [--seed N] [--frames N] [--raw FILE] [--gif FILE] [--png FILE] [--settings] [--help] [--version]'
write_config 20 100 30 100 20 30 10 10 20 20 100 0 5 50

code=0
"$T_RECORD" --raw /dev/null --frames 0 >"$T_WORK/stdout" 2>"$T_WORK/stderr" || code=$?
[ "$code" -eq 2 ] || fail "a bad command line: exit code $code, expected 2"
[ "$(cat "$T_WORK/stderr")" = "pelmorix-record: --frames: 0 is not in 1..1000000"$'\n'"$usage" ] ||
  fail "a bad command line: standard error: $(cat "$T_WORK/stderr")"
[ -s "$T_WORK/stdout" ] && fail "a bad command line: wrote on standard output"

code=0
"$T_RECORD" --config "$T_WORK/none.cfg" --raw /dev/null >"$T_WORK/stdout" 2>"$T_WORK/stderr" ||
  code=$?
[ "$code" -eq 1 ] || fail "a missing configuration: exit code $code, expected 1"
[ "$(cat "$T_WORK/stderr")" = "Cannot read Config file."$'\n'"pelmorix-record: cannot read $T_WORK/none.cfg: there is no such file" ] ||
  fail "a missing configuration: standard error: $(cat "$T_WORK/stderr")"
[ -s "$T_WORK/stdout" ] && fail "a missing configuration: wrote on standard output"

# The progress line on a terminal: counts with the time taken and left, then the line cleared,
# and nothing after it.
need_tools script
code=0
script -qefc "'$T_RECORD' --config '$T_CFG' --seed 1 --frames 250 --raw /dev/null" /dev/null \
  </dev/null >"$T_WORK/stdout" 2>"$T_WORK/stderr" || code=$?
[ "$code" -eq 0 ] || fail "progress: exit code $code"
shown=$(cat "$T_WORK/stdout")
[[ $shown =~ $'\r'"frame 250 of 250, "[0-9]+:[0-9][0-9]" elapsed, about 0:00 left"$'\e[K\r\e[K'$ ]] ||
  fail "progress: the line is not cleared at the end: $(tail -c 80 "$T_WORK/stdout" | od -An -c)"
echo "PASS"
