#!/usr/bin/env bash
# Programs started with standard streams closed (`>&-`, `2>&-`, `<&- >&- 2>&-`): no connection or
# file they open takes a closed stream's number, so nothing meant for a stream lands in the X
# connection. The show's warning about a configuration with bare line feeds, written while its
# window is open, goes nowhere (it once went into the X connection and hung the show); a banner
# that cannot be written is told by the exit code (EBADF, 9, as for any failed write on standard
# output); the screensaver, which writes nothing, ends with 0.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb

# expect_streams_held PID WHAT FD...: each descriptor of the process is /dev/null.
expect_streams_held() {
  local pid=$1 what=$2 fd target
  shift 2
  for fd in "$@"; do
    target=$(readlink "/proc/$pid/fd/$fd" 2>/dev/null) || target="closed"
    [ "$target" = /dev/null ] || fail "$what: its descriptor $fd is $target, not /dev/null"
  done
}

# show_until_q WHAT FD REDIRECTIONS...: the show with those redirections (under a timeout), its
# descriptor FD checked while the window is open, then ended with q; the exit code into T_RC.
show_until_q() {
  local what=$1 fd=$2 show
  shift 2
  (cd "$T_WORK/cwd" && eval "exec timeout -k 5 30 ../app/pelmorix $*") &
  T_PID=$!
  find_window
  show=$(pgrep -P "$T_PID" -x pelmorix) || fail "$what: the show is not running under its timeout"
  expect_streams_held "$show" "$what" "$fd"
  send_keys q
  T_RC=0
  wait "$T_PID" || T_RC=$?
  T_PID=
  [ "$T_RC" -ne 124 ] && [ "$T_RC" -ne 137 ] || fail "$what: the show did not end after q"
}

# Lines that end in a line feed alone: the show warns on standard error, with its window open.
printf '%s\n' 12 60 60 80 6 18 6 5 5 15 10 2 4 20 >"$T_CFG"
show_until_q "the show, standard error closed" 2 '</dev/null >"$T_WORK/stdout" 2>&-'
expect_banner_exit

write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 20
show_until_q "the show, standard output closed" 1 '</dev/null >&- 2>"$T_WORK/stderr"'
[ "$T_RC" -eq 9 ] || fail "the show, standard output closed: exit code $T_RC, expected 9 (EBADF)"

"$T_SAVER" --config "$T_WORK/busy.cfg" <&- >&- 2>&- &
T_PID=$!
find_window
expect_streams_held "$T_PID" "the screensaver" 0 1 2
kill -TERM "$T_PID"
wait_exit 10
[ "$T_RC" -eq 0 ] || fail "the screensaver with its streams closed: exit code $T_RC after SIGTERM"
echo PASS
