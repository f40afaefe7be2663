#!/usr/bin/env bash
# A banner that cannot be written is no success: with standard output on /dev/full the show,
# ended with Q, exits with the system's error number for a full device (ENOSPC, 28).
source "$(dirname "$0")/../lib.bash"
test_init "$@"
command -v xdotool >/dev/null || fail "xdotool is not installed"
start_xvfb
write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 20

# Under timeout, so that the wait below cannot hang; its TERM reaches the program as well.
(cd "$T_WORK/cwd" && exec timeout -k 5 30 ../app/pelmorix) >/dev/full 2>"$T_WORK/stderr" </dev/null &
T_PID=$!

found=
for _ in 1 2 3; do
  kill -0 "$T_PID" 2>/dev/null || fail "the program ended before its window showed"
  if wid=$(timeout 5 xdotool search --sync --onlyvisible --name '^Pelmorix$' 2>/dev/null) &&
    timeout 5 xdotool windowfocus --sync "$(head -n1 <<<"$wid")" 2>/dev/null; then
    found=yes
    break
  fi
  sleep 0.2
done
[ -n "$found" ] || fail "no window titled Pelmorix"
xdotool key --delay 20 q

rc=0
wait "$T_PID" || rc=$?
T_PID=
[ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] || fail "the program did not end after q"
[ "$rc" -eq 28 ] || fail "exit code $rc with standard output on /dev/full, expected 28 (ENOSPC)"
echo "PASS"
