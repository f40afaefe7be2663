#!/usr/bin/env bash
# An end asked for by a signal while the X server does not answer: stopped (SIGSTOP), or grabbed by
# another client. The saver ends with exit code 0 and nothing written, and the window show's break
# (SIGINT) with "^C" and exit code 255, within 100 ms of the signal, whatever the program waits for
# (SDL's window surface update waits for the server, through shared memory or without it, as on the
# second server). The figures are written to the test's log.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
cc -O2 -o "$T_WORK/grab_server" "$(dirname "$0")/grab_server.c" -lX11 ||
  fail "cannot build the grab_server helper (libx11-dev)"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
limit_ms=100
unset XSCREENSAVER_WINDOW
mkfifo "$T_WORK/never"
exec 9<>"$T_WORK/never"

GRAB_PID=
release_server() {
  if [ -n "$GRAB_PID" ]; then
    kill -KILL "$GRAB_PID" 2>/dev/null || true
    wait "$GRAB_PID" 2>/dev/null || true
    GRAB_PID=
  fi
  [ -n "${XVFB_PID:-}" ] && kill -CONT "$XVFB_PID" 2>/dev/null || true
}
trap 'release_server; test_cleanup' EXIT

# hold_server stopped|grabbed: the X server answers no one but the grabbing client from now on.
hold_server() {
  if [ "$1" = stopped ]; then
    kill -STOP "$XVFB_PID"
    return
  fi
  "$T_WORK/grab_server" >"$T_WORK/grab" &
  GRAB_PID=$!
  local i
  for ((i = 0; i < 200; i++)); do
    grep -q grabbed "$T_WORK/grab" 2>/dev/null && return
    read -rt 0.01 -u 9 _ || true
  done
  fail "the grab_server helper did not grab the server"
}

# end_held PROGRAM HOLD SIGNAL [ARGS...]: the program running under a busy show, the server held
# as HOLD, then SIGNAL; checks the exit code, the output and the time to the end.
end_held() {
  local program=$1 hold=$2 signal=$3 what start ms
  shift 3
  what="$program${*:+ $*} on a $hold server, SIG$signal"
  if [ "$program" = saver ]; then
    start_saver --config "$T_CFG" "$@"
  else
    start_program
  fi
  sleep 1.2
  expect_running "$what: before the server was held"
  hold_server "$hold"
  sleep 0.3  # the program is now waiting for the server
  start=$EPOCHREALTIME
  kill -"$signal" "$T_PID"
  while ! process_ended "$T_PID"; do
    (((${EPOCHREALTIME/./} - ${start/./}) < 3000000)) || break
    read -rt 0.001 -u 9 _ || true
  done
  ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
  if ! process_ended "$T_PID"; then
    kill -KILL "$T_PID"
    release_server
    fail "$what: the program did not end within 3 s"
  fi
  T_RC=0
  wait "$T_PID" || T_RC=$?
  T_PID=
  release_server
  echo "$what: ended in $ms ms"
  if [ "$program" = saver ]; then
    expect_quiet_exit
  else
    expect_break_exit
  fi
  [ "$ms" -le "$limit_ms" ] || fail "$what took $ms ms to end (at most $limit_ms)"
}

for server in shared no-shared-memory; do
  if [ "$server" = shared ]; then start_xvfb; else start_xvfb -extension MIT-SHM; fi
  for signal in TERM INT HUP; do
    end_held saver stopped "$signal" -root
  done
  end_held saver grabbed TERM -root
  end_held saver stopped TERM
  end_held saver grabbed TERM
  end_held pelmorix stopped INT
  end_held pelmorix grabbed INT
  stop_private_xvfb
done
echo PASS
