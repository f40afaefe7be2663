#!/usr/bin/env bash
# The show starts no other program. With no D-Bus session address set and no bus at its usual
# place, SDL's D-Bus client must not have libdbus autolaunch a bus: under strace the only execve
# is the program's own, and a dbus-launch early in PATH is never run. The show still ends with Q.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools strace xdotool
start_xvfb
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

# A dbus-launch that leaves a mark, first in PATH; an empty runtime directory with no bus in it.
mkdir "$T_WORK/path" "$T_WORK/runtime"
printf '#!/bin/sh\ntouch "%s"\n' "$T_WORK/launched" >"$T_WORK/path/dbus-launch"
chmod +x "$T_WORK/path/dbus-launch"

# LeakSanitizer cannot work under ptrace, so a sanitized program leaves the leak check to the
# other tests here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$T_WORK/cwd" &&
  exec env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$T_WORK/runtime" PATH="$T_WORK/path:$PATH" \
    strace -f -qq -e trace=execve -o "$T_WORK/trace" ../app/pelmorix) \
  >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
find_window
send_keys q
wait_exit 20
expect_banner_exit

execs=$(grep -c 'execve(' "$T_WORK/trace" || true)
grep -Eq '^[0-9]+ +execve\("\.\./app/pelmorix", .* = 0$' "$T_WORK/trace" || fail "no execve of the program in the trace"
[ "$execs" -eq 1 ] || fail "the show ran other programs: $(grep 'execve(' "$T_WORK/trace" | tail -n +2 | head -5)"
[ -e "$T_WORK/launched" ] && fail "the show ran the dbus-launch in PATH"
exit 0
