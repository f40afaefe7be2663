#!/usr/bin/env bash
# The real xscreensaver daemon with Pelmorix as its one display program: activated, it starts
# pelmorix-saver --root, which draws into the daemon's own window (named in XSCREENSAVER_WINDOW)
# at twice the screen's size on the 1600 x 1200 server; deactivated, the daemon stops it with
# SIGTERM and it ends. xscreensaver launches no display programs as root, so as root the daemon
# runs as the user nobody.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
need_tools xscreensaver xscreensaver-command
start_xvfb -wr

# The daemon's user must reach the program, its settings and its home.
daemon=$T_WORK/daemon
mkdir -p "$daemon/home"
cp "$T_SAVER" "$daemon/pelmorix-saver"
cp "$T_WORK/busy.cfg" "$daemon/pelmorix.cfg"
cat >"$daemon/home/.xscreensaver" <<SETTINGS
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
splash:		False
fade:		False
unfade:		False
programs:	"Pelmorix"  $daemon/pelmorix-saver --root --config $daemon/pelmorix.cfg \\n\\

SETTINGS
daemon_init "$daemon/home"
start_daemon_and_activate "$daemon/log"
saver_pid=$SAVER_PID
shot_of_show daemon root 2

daemon_cmd xscreensaver-command -deactivate >/dev/null 2>&1 || fail "xscreensaver-command -deactivate failed"
for attempt in $(seq 150); do
  state=$(awk '{print $3}' "/proc/$saver_pid/stat" 2>/dev/null || true)
  [ -z "$state" ] || [ "$state" = Z ] && break
  sleep 0.1
done
[ -z "$state" ] || [ "$state" = Z ] || fail "pelmorix-saver still runs after the daemon stopped it"
grep -q "killing pid $saver_pid" "$daemon/log" || fail "the daemon did not stop pelmorix-saver itself"

stop_daemon
echo PASS
