#!/usr/bin/env bash
# bench_wine_window.sh [-s SECONDS] [-r RUNS] [-c CONFIG] [-k "SCALES"] PELMORIX.EXE...: the CPU
# of a busy show in the Windows show's window under wine, on a private Xvfb: the program's, wine's
# server's and the X server's over the same seconds, beside the Windows show's floor: a bare Win32
# window of the same size that sends one small rectangle 50 times a second through the same
# bitmap and StretchDIBits (bare_win32_loop.c, cross-built here with mingw-w64).
#
# As bench_busy_window.sh does for the Linux window: for each scale of SCALES (default 2; 1 to 4,
# the window at that multiple of the screen's size) one Xvfb of a size where the window opens at
# that scale, and one fresh wine prefix whose server runs throughout; on it the floor and every
# program take turns, RUNS (default 3) of each. Each turn starts the program, lets it run 3 s,
# then counts SECONDS (default 10) of the time on a CPU of every thread of the program, of wine's
# server, which its calls go through, and of the X server (/proc/PID/task/*/schedstat); not of the
# prefix's own services, which cost the same whatever runs (a device driver's polling, some 2 %).
# Reported per scale and program, in % of a core: the medians and ranges, and the ratio of the
# three together to the floor's three, the median (least .. most) of each turn's ratio to the
# floor's turn before it. CONFIG defaults to the shipped pelmorix.cfg; bench/heavy.cfg is the
# heavy show.
set -euo pipefail
# Wine's programs start without address randomization, as in tests/windows/run.sh, which says why.
[ -n "${PELMORIX_WINE_UNRANDOMIZED:-}" ] ||
  PELMORIX_WINE_UNRANDOMIZED=1 exec setarch -R bash "$0" "$@"
here=$(dirname "$(realpath "$0")")
source "$here/window_turns.bash"
read_turn_options PELMORIX.EXE... "$@"
shift $((OPTIND - 1))
source "$here/../scripts/xvfb.bash"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work=$(mktemp -d)
pid= server=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  if [ -n "$server" ]; then
    "$wineserver" -k 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# Entry 0 is the floor; each program in a directory of its own, beside the configuration.
x86_64-w64-mingw32-gcc -O2 -mwindows -o "$work/floor.exe" "$here/bare_win32_loop.c"
names=("floor (bare Win32 loop)")
set_out_programs pelmorix.exe "$@"

for scale in $scales; do
  screen=$(screen_of_scale "$scale") || exit 2
  PELMORIX_XVFB_SCREEN=$screen start_private_xvfb
  export WINEPREFIX=$work/prefix-$scale
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
  # Wine's server in the foreground, kept while no program runs: its own CPU is counted.
  "$wineserver" -f -p &
  server=$!
  : >"$work/results"
  for ((run = 1; run <= runs; run++)); do
    for ((i = 0; i <= $#; i++)); do
      if [ "$i" -eq 0 ]; then program=$work/floor.exe; else program=$work/$i/pelmorix.exe; fi
      "$wine" "$program" >/dev/null 2>&1 &
      pid=$!
      measure_turn "$i" "$run" "$pid" "$server" "$XVFB_PID"
      kill -KILL "$pid"
      wait "$pid" 2>/dev/null || true
      pid=
    done
  done
  "$wineserver" -k 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=
  stop_private_xvfb

  echo "busy show in the Windows window under wine at scale $scale ($screen), $(basename "$config"), $runs turns of $seconds s after 3 s, % of a core: median (least..most)"
  report_turns program "wine server" "X server"
done
