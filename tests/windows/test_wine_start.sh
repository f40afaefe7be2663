#!/usr/bin/env bash
# Wine starts a program with its loader's heap right after the loader, well below 0x7ffe0000, where
# it maps the shared user data at the start: a heap there ends the program before it runs, with
# exit code 1 and no word (run.sh).
source "$(dirname "$0")/lib.bash"
win_init
cp "$W_BUILD/pelmorix-record.exe" "$T_WORK/app/"
write_config 1
start_windows pelmorix-record.exe --seed 1 --frames 1000000 --raw NUL
sleep 1
expect_running "the recorder ended before its heap was seen"
heap=$(awk '$NF == "[heap]" { split($1, a, "-"); print a[1]; exit }' "/proc/$T_PID/maps")
[ -n "$heap" ] || fail "the recorder's process has no heap: $(head -c 2000 "/proc/$T_PID/maps")"
# Right after the loader (at 0x7d000000), not anywhere in the next GiB.
[ $((16#$heap)) -lt $((0x7e000000)) ] ||
  fail "the loader's heap starts at 0x$heap, at random: there it may lie on the shared user data"
kill "$T_PID"
wait_exit 10
echo PASS
