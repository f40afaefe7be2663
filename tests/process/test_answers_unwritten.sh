#!/usr/bin/env bash
# An answer to the command line (--help, --version, --settings) that cannot be written is told by
# every program the same way: a standard output that is full (/dev/full) or closed (>&-) gives
# "PROGRAM: cannot write standard output: WHY" on standard error as all that is written, and exit
# code 3; never a silent exit.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
write_config_file "$T_WORK/answer.cfg" 12 60 60 80 6 18 6 5 5 15 10 2 4 1
declare -A path=([pelmorix-record]=$T_RECORD [pelmorix-saver]=$T_SAVER)

while read -r program answer; do
  for output in full closed; do
    what="$program $answer, standard output $output"
    T_RC=0
    if [ "$output" = full ]; then
      env -u DISPLAY "${path[$program]}" $answer >/dev/full 2>"$T_WORK/stderr" \
        </dev/null || T_RC=$?
      why="No space left on device"
    else
      env -u DISPLAY "${path[$program]}" $answer >&- 2>"$T_WORK/stderr" </dev/null ||
        T_RC=$?
      why="it is closed"
    fi
    [ "$T_RC" -eq 3 ] || fail "$what: exit code $T_RC, expected 3"
    [ "$(cat "$T_WORK/stderr")" = "$program: cannot write standard output: $why" ] ||
      fail "$what: standard error: $(head -c 300 "$T_WORK/stderr")"
  done
done <<CASES
pelmorix-record --help
pelmorix-record --version
pelmorix-record --settings --config $T_WORK/answer.cfg
pelmorix-saver --help
pelmorix-saver --version
pelmorix-saver --settings --config $T_WORK/answer.cfg
CASES
echo PASS
