#!/usr/bin/env bash
# The break acts while a huge configuration file is being read, not only once the show runs:
# SIGINT and Ctrl+Break in the window each end the show with "^C" and exit code 255 within a
# second (the program promises a tenth), long before the file's end; SIGTERM ends the screensaver
# quietly as soon. The file is a terabyte of zero bytes, all blanks on one line, which takes
# minutes to read.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool
start_xvfb
truncate -s 1T "$T_CFG" || fail "cannot make a sparse file of a terabyte"

# The file position of the program's open configuration file, 0 when it has none open.
config_position() {
  local fd
  for fd in /proc/"$T_PID"/fd/*; do
    if [ "$(readlink "$fd")" = "$T_CFG" ]; then
      awk '$1 == "pos:" { print $2 }' "/proc/$T_PID/fdinfo/${fd##*/}"
      return
    fi
  done
  echo 0
}

for how in SIGINT ctrl+Pause; do
  start_program
  find_window
  for ((i = 0; i < 100; i++)); do
    [ "$(config_position)" -gt 100000000 ] && break
    sleep 0.05
  done
  [ "$(config_position)" -gt 100000000 ] || fail "$how: the program is not reading its file"
  start=$(date +%s%N)
  if [ "$how" = SIGINT ]; then kill -INT "$T_PID"; else send_keys "$how"; fi
  wait_exit 10
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  expect_break_exit
  [ "$elapsed_ms" -lt 1000 ] || fail "$how: the program ended $elapsed_ms ms after the break"
done

(exec "$T_SAVER" --config "$T_CFG") >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
for ((i = 0; i < 100; i++)); do
  [ "$(config_position)" -gt 100000000 ] && break
  sleep 0.05
done
[ "$(config_position)" -gt 100000000 ] || fail "the screensaver is not reading its file"
start=$(date +%s%N)
kill -TERM "$T_PID"
wait_exit 10
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$T_RC" -eq 0 ] || fail "the screensaver ended with exit code $T_RC after SIGTERM, expected 0"
[ "$elapsed_ms" -lt 1000 ] || fail "the screensaver ended $elapsed_ms ms after SIGTERM"
