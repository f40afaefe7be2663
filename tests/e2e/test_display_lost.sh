#!/usr/bin/env bash
# The window drawn in destroyed by another client, or the X server gone: the show and the saver
# (in its own window, in a given one, in the root window) end with exit code 3 and one line that
# names what happened, on the stream each writes its messages on (the show's standard output, the
# saver's standard error); never Xlib's own report, never a run that goes on without a window.
# Each ends well within 100 ms; the bound is asserted with a wide margin for a loaded machine,
# and the figures are written to the test's log.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
limit_ms=400

# start_case PROGRAM PLACE: the show ("pelmorix") or the saver, on a fresh server, in its own
# window ("own"), in another client's window ("given") or in the root window ("root"); the
# window drawn in, when it can be destroyed, into T_WID.
start_case() {
  stop_private_xvfb
  start_xvfb -wr
  T_WID=
  case $1:$2 in
    pelmorix:own) start_program && find_window ;;
    pelmorix-saver:own) start_saver --config "$T_WORK/busy.cfg" && find_window ;;
    pelmorix-saver:given)
      make_window 1000 700
      T_WID=$WINDOW_ID
      start_saver --config "$T_WORK/busy.cfg" -window-id "$WINDOW_ID"
      ;;
    pelmorix-saver:root) start_saver --config "$T_WORK/busy.cfg" -root ;;
    *) fail "no case $1 $2" ;;
  esac
  sleep 1
  expect_running "$1 in the $2 window, before its end"
}

# expect_lost WHAT PROGRAM LINE: once the end has been set off (at T_START), the program ends
# within limit_ms with exit code 3 and LINE, after "PROGRAM: ", as all it wrote.
expect_lost() {
  local what=$1 program=$2 line=$3 ms said silent
  while ! process_ended "$T_PID"; do
    ms=$((($(date +%s%N) - T_START) / 1000000))
    [ "$ms" -le 10000 ] || fail "$what: still running 10 s later"
    sleep 0.005
  done
  ms=$((($(date +%s%N) - T_START) / 1000000))
  T_RC=0
  wait "$T_PID" || T_RC=$?
  T_PID=
  echo "$what: ended in $ms ms"
  said=$T_WORK/stderr silent=$T_WORK/stdout
  [ "$program" = pelmorix ] && said=$T_WORK/stdout silent=$T_WORK/stderr
  [ "$T_RC" -eq 3 ] || fail "$what: exit code $T_RC, expected 3"
  [ "$(cat "$said")" = "$program: $line" ] && [ "$(wc -l <"$said")" -eq 1 ] ||
    fail "$what: expected '$program: $line', got: $(head -c 500 "$said")"
  [ ! -s "$silent" ] || fail "$what: unexpected output: $(head -c 500 "$silent")"
  [ "$ms" -le "$limit_ms" ] || fail "$what: took $ms ms to end (at most $limit_ms)"
}

# The window destroyed (xdotool's windowclose destroys it, as a client that kills windows does).
while read -r program place; do
  start_case "$program" "$place"
  T_START=$(date +%s%N)
  xdotool windowclose "$T_WID" || fail "cannot destroy the window of $program ($place)"
  expect_lost "$program in the $place window, destroyed" "$program" \
    "$(printf 'the window 0x%x is gone' "$T_WID")"
done <<'CASES'
pelmorix own
pelmorix-saver own
pelmorix-saver given
CASES

# The X server gone.
while read -r program place; do
  start_case "$program" "$place"
  T_START=$(date +%s%N)
  stop_private_xvfb
  expect_lost "$program in the $place window, the server gone" "$program" \
    "lost the connection to the X server"
done <<'CASES'
pelmorix own
pelmorix-saver own
pelmorix-saver given
pelmorix-saver root
CASES
echo PASS
