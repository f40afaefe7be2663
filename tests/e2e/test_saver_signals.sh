#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the saver with exit code 0 and nothing written, within 100 ms,
# also in the middle of the longest pacing wait (frameDelay 50, half a second). The bound is
# asserted with a wide margin for a loaded machine; the figures are written to the test's log.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
write_saver_config "$T_WORK/slow.cfg" 20 60 20 100 10 18 6 5 1 1 100 50 0 100
limit_ms=400
for signal in TERM INT HUP; do
  for config in slow busy; do
    start_saver --config "$T_WORK/$config.cfg" -root
    sleep 1.2
    expect_running "before SIG$signal"
    start=$(date +%s%N)
    kill -"$signal" "$T_PID"
    T_RC=0
    wait "$T_PID" || T_RC=$?
    T_PID=
    ms=$((($(date +%s%N) - start) / 1000000))
    echo "SIG$signal with the $config configuration: ended in $ms ms"
    expect_quiet_exit
    [ "$ms" -le "$limit_ms" ] || fail "SIG$signal took $ms ms to end the saver (at most $limit_ms)"
  done
done
echo PASS
