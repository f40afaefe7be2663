#!/usr/bin/env bash
# bench_busy_window.sh [-s SECONDS] [-r RUNS] [-c CONFIG] PELMORIX...: the CPU of a busy show in
# its window under a private Xvfb (1600 x 1200, the window at twice the screen's size;
# PELMORIX_XVFB_SCREEN chooses another), side by side with the X server's over the same seconds.
# Each run starts the program, lets it run 3 s, then counts SECONDS (default 10) of the time on a
# CPU of every thread of the program and of the server (/proc/PID/task/*/schedstat). With several
# programs (before and after a change) the runs take turns, RUNS (default 3) of each; the medians
# and ranges are reported per program, in % of a core. CONFIG defaults to the shipped
# pelmorix.cfg (frameDelay 2).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
seconds=10 runs=3 config="$here/../pelmorix.cfg"
while getopts "s:r:c:" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    c) config=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-s SECONDS] [-r RUNS] [-c CONFIG] PELMORIX..." >&2; exit 2; }
source "$here/../scripts/xvfb.bash"

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# Each program in a directory of its own, beside the configuration.
for ((i = 1; i <= $#; i++)); do
  mkdir "$work/$i"
  cp "$(realpath "${!i}")" "$work/$i/pelmorix"
  cp "$config" "$work/$i/pelmorix.cfg"
done
start_private_xvfb

# run_ns PID: nanoseconds on a CPU of all the process's threads.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
now_ns() { date +%s%N; }

for ((run = 1; run <= runs; run++)); do
  for ((i = 1; i <= $#; i++)); do
    "$work/$i/pelmorix" >/dev/null &
    pid=$!
    sleep 3
    t0=$(now_ns) c0=$(run_ns "$pid") x0=$(run_ns "$XVFB_PID")
    sleep "$seconds"
    t1=$(now_ns) c1=$(run_ns "$pid") x1=$(run_ns "$XVFB_PID")
    kill -INT "$pid"
    wait "$pid" || true
    pid=
    awk -v i="$i" -v t="$((t1 - t0))" -v c="$((c1 - c0))" -v x="$((x1 - x0))" \
      'BEGIN { printf "%d %.3f %.3f\n", i, 100 * c / t, 100 * x / t }' | tee -a "$work/results" >&2
  done
done

echo "busy show in a window, ${PELMORIX_XVFB_SCREEN:-1600x1200x24}, $(basename "$config"), $runs runs of $seconds s after 3 s, % of a core: median (least..most)"
for ((i = 1; i <= $#; i++)); do
  awk -v i="$i" -v name="${!i}" '
    function median(a, n,   j, k, t) {
      for (j = 1; j <= n; j++) for (k = j + 1; k <= n; k++) if (a[k] < a[j]) { t = a[j]; a[j] = a[k]; a[k] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    $1 == i { n++; p[n] = $2; x[n] = $3; s[n] = $2 + $3 }
    END {
      mp = median(p, n); mx = median(x, n); ms = median(s, n)
      printf "%s: program %.2f (%.2f..%.2f)  X server %.2f (%.2f..%.2f)  together %.2f (%.2f..%.2f)\n",
             name, mp, p[1], p[n], mx, x[1], x[n], ms, s[1], s[n]
    }' "$work/results"
done
