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
      sleep 3
      t0=$(now_ns) c0=$(run_ns "$pid") x0=$(run_ns "$XVFB_PID")
      sleep "$seconds"
      t1=$(now_ns) c1=$(run_ns "$pid") x1=$(run_ns "$XVFB_PID")
      # The show ends on its break; the floor, started with SIGINT ignored, on SIGTERM.
      if [ "$i" -eq 0 ]; then kill -TERM "$pid"; else kill -INT "$pid"; fi
      wait "$pid" || true
      pid=
      awk -v i="$i" -v r="$run" -v t="$((t1 - t0))" -v c="$((c1 - c0))" -v x="$((x1 - x0))" \
        'BEGIN { printf "%d %d %.3f %.3f\n", i, r, 100 * c / t, 100 * x / t }' |
        tee -a "$work/results" >&2
    done
  done
  stop_private_xvfb

  echo "busy show in a window at scale $scale ($screen), $(basename "$config"), $runs turns of $seconds s after 3 s, % of a core: median (least..most)"
  for ((i = 0; i <= $#; i++)); do
    awk -v i="$i" -v name="${names[$i]}" '
      function median(a, n,   j, k, t) {
        for (j = 1; j <= n; j++) for (k = j + 1; k <= n; k++) if (a[k] < a[j]) { t = a[j]; a[j] = a[k]; a[k] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      $1 == 0 { floor[$2] = $3 + $4 }
      $1 == i { n++; p[n] = $3; x[n] = $4; s[n] = $3 + $4; q[n] = ($3 + $4) / floor[$2] }
      END {
        mp = median(p, n); mx = median(x, n); ms = median(s, n); mq = median(q, n)
        printf "%s: program %.2f (%.2f..%.2f)  X server %.2f (%.2f..%.2f)  together %.2f (%.2f..%.2f)  to the floor %.2f (%.2f..%.2f)\n",
               name, mp, p[1], p[n], mx, x[1], x[n], ms, s[1], s[n], mq, q[1], q[n]
      }' "$work/results"
  done
done
