#!/usr/bin/env bash
# A pelmorix.cfg saved with line feeds alone is read as the rules say (its first number, then the
# lowest values), and a warning on standard error names the file: in the show, which then runs and
# ends with its banner as usual, and in the recorder, --settings included.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb
printf '%s\n' 3 40 50 60 7 12 5 9 30 40 50 9 8 70 >"$T_CFG"
warning="its lines end in a line feed alone, so only its first number was read and the other"
warning+=" settings took their lowest values; lines must end in CR LF (carriage return, line feed)"

start_program
find_window
send_keys q
wait_exit 10
expect_banner_exit
[ "$(cat "$T_WORK/stderr")" = "pelmorix: warning: $T_CFG: $warning" ] ||
  fail "the show: standard error: $(cat "$T_WORK/stderr")"

cp "$T_RECORD" "$T_WORK/app/pelmorix-record"
"$T_WORK/app/pelmorix-record" --settings >"$T_WORK/stdout" 2>"$T_WORK/stderr" ||
  fail "--settings: exit code $?"
[ "$(head -n2 "$T_WORK/stdout" | tr '\n' ' ')" = "shellCount 3 sparkLife 20 " ] ||
  fail "--settings: $(tr '\n' ' ' <"$T_WORK/stdout")"
[ "$(cat "$T_WORK/stderr")" = "pelmorix-record: warning: $T_CFG: $warning" ] ||
  fail "--settings: standard error: $(cat "$T_WORK/stderr")"

"$T_RECORD" --config "$T_CFG" --seed 1 --frames 2 --raw /dev/null 2>"$T_WORK/stderr" ||
  fail "a recording: exit code $?"
[ "$(cat "$T_WORK/stderr")" = "pelmorix-record: warning: $T_CFG: $warning" ] ||
  fail "a recording: standard error: $(cat "$T_WORK/stderr")"
echo "PASS"
