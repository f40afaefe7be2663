#!/usr/bin/env bash
# An end signal that comes while the saver is still starting, before main, as a screensaver
# daemon may send it at any moment: a library whose initialiser sends SIGTERM, SIGINT or SIGHUP
# to the saver (the initialisers of its libraries run before main) must not end it by the
# signal's default action; the saver ends quietly with exit code 0, as for a signal later on.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
start_xvfb -wr
cat >"$T_WORK/early.c" <<'C'
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
__attribute__((constructor)) static void SignalEarly(void) {
  const char* which = getenv("EARLY_SIGNAL");
  if (which != NULL) kill(getpid(), atoi(which));
}
C
cc -shared -fPIC -o "$T_WORK/early.so" "$T_WORK/early.c" || fail "cannot build the preloaded library"
# A sanitized saver wants its run-time first among the libraries; the order does not matter here.
asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
for signal in TERM INT HUP; do
  number=$(kill -l "$signal")
  env LD_PRELOAD="$T_WORK/early.so" EARLY_SIGNAL="$number" ASAN_OPTIONS="$asan" "$T_SAVER" \
    --config "$T_WORK/busy.cfg" -root >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
  T_PID=$!
  wait_exit 10
  [ "$T_RC" -ne $((128 + number)) ] || fail "SIG$signal before main ended the saver by its default action"
  expect_quiet_exit
done
echo PASS
