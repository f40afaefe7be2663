#!/usr/bin/env bash
# A window too large for a surface (24000 x 24000 pixels, beyond where SDL's sizes overflow): the
# show's own window resized to it by another client, and a window of that size given to the saver.
# Neither ends nor asks SDL for such a surface (no shmget while it is that large, under strace);
# each says so once on standard error and draws again once the window is smaller.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
need_tools strace
start_xvfb -wr
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
huge=24000
said="the window is too large to draw in ($huge x $huge pixels); nothing is drawn until it is smaller"

# shmgets TRACE: the shared memory segments asked for so far.
shmgets() { grep -c 'shmget(' "$1" || true; }

# expect_said_once PROGRAM: standard error is the one line about the huge window.
expect_said_once() {
  [ "$(cat "$T_WORK/stderr")" = "$1: $said" ] ||
    fail "expected one line about the huge window on standard error, got: $(head -c 500 "$T_WORK/stderr")"
}

# A sanitized build's leak check cannot run under strace; its other checks still do.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# The own window, through strace: the trace's file names the calls.
(cd "$T_WORK/cwd" && exec strace -f -qq -e trace=shmget -o "$T_WORK/own.trace" ../app/pelmorix) \
  >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
find_window
xdotool windowsize --sync "$T_WID" "$huge" "$huge" || fail "cannot resize the window to $huge x $huge"
sleep 0.3
before=$(shmgets "$T_WORK/own.trace")
sleep 1
expect_running "in a $huge x $huge window"
[ "$(shmgets "$T_WORK/own.trace")" -eq "$before" ] ||
  fail "shared memory asked for while the window is $huge x $huge: $(grep shmget "$T_WORK/own.trace" | tail -n 3)"
expect_said_once pelmorix
resize_window 1280 960
sleep 0.5
png=$(screenshot own-smaller)
[ "$(colours "$png" | wc -l)" -ge 3 ] || fail "no sparks in the window once it is smaller again"
expect_palette_only "$png"
send_keys q
wait_exit 10
expect_banner_exit
expect_said_once pelmorix

# The saver in a window of another client that is that large from the start.
make_window "$huge" "$huge"
(exec strace -f -qq -e trace=shmget -o "$T_WORK/saver.trace" "$T_SAVER" --config "$T_WORK/busy.cfg" \
  -window-id "$WINDOW_ID") >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
sleep 1.5
expect_running "in a given $huge x $huge window"
before=$(shmgets "$T_WORK/saver.trace")
sleep 1
[ "$(shmgets "$T_WORK/saver.trace")" -eq "$before" ] ||
  fail "the saver asked for shared memory while its window is $huge x $huge"
expect_said_once pelmorix-saver
xdotool windowsize --sync "$WINDOW_ID" 1400 1100 || fail "cannot resize the given window"
shot_of_show smaller "$WINDOW_ID" 2
# strace ends with the saver's exit code.
kill -TERM "$(pgrep -P "$T_PID")"
wait_exit 10
[ "$T_RC" -eq 0 ] || fail "the saver's exit code after SIGTERM is $T_RC, expected 0"
expect_said_once pelmorix-saver
echo PASS
