#!/usr/bin/env bash
# bench_busy_window.sh [-s SECONDS] [-r RUNS] [-c CONFIG] [-k "SCALES"] PELMORIX...: the CPU of a
# busy show in its window under a private Xvfb, the program's and the X server's over the same
# seconds, beside the live show's floor: a bare SDL window of the same size that sends one small
# rectangle 50 times a second (bare_window_loop.c).
#
# For each scale of SCALES (default 2; 1 to 4, the window at that multiple of the screen's size)
# one Xvfb of a size where the window opens at that scale; on it the floor and every program take
# turns, RUNS (default 3) of each. Each turn starts the program, lets it run 3 s, then counts
# SECONDS (default 10) of the time on a CPU of every thread of the program and of the server
# (/proc/PID/task/*/schedstat). Reported per scale and program, in % of a core: the medians and
# ranges, and the ratio of the program and its server together to the floor and its server, the
# median (least .. most) of each turn's ratio to the floor's turn before it. CONFIG defaults to the
# shipped pelmorix.cfg (frameDelay 2); bench/heavy.cfg is the heavy show.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/window_turns.bash"
read_turn_options PELMORIX... "$@"
shift $((OPTIND - 1))
source "$here/../scripts/xvfb.bash"

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# Entry 0 is the floor; each program in a directory of its own, beside the configuration.
cc -O2 -o "$work/floor" "$here/bare_window_loop.c" $(sdl2-config --cflags --libs)
names=("floor (bare loop)")
set_out_programs pelmorix "$@"

for scale in $scales; do
  screen=$(screen_of_scale "$scale") || exit 2
  PELMORIX_XVFB_SCREEN=$screen start_private_xvfb
  : >"$work/results"
  for ((run = 1; run <= runs; run++)); do
    for ((i = 0; i <= $#; i++)); do
      if [ "$i" -eq 0 ]; then "$work/floor" & else "$work/$i/pelmorix" >/dev/null & fi
      pid=$!
      measure_turn "$i" "$run" "$pid" "$XVFB_PID"
      # The show ends on its break; the floor, started with SIGINT ignored, on SIGTERM.
      if [ "$i" -eq 0 ]; then kill -TERM "$pid"; else kill -INT "$pid"; fi
      wait "$pid" || true
      pid=
    done
  done
  stop_private_xvfb

  echo "busy show in a window at scale $scale ($screen), $(basename "$config"), $runs turns of $seconds s after 3 s, % of a core: median (least..most)"
  report_turns program "X server"
done
