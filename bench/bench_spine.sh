#!/usr/bin/env bash
# bench_spine.sh PELMORIX [SECONDS]: the show's spine on a black screen, under a private Xvfb of
# 1600 x 1200 (the window at twice the screen's size):
#   - the time from the start of the process to its first present, as another X client sees the
#     screen arrive in the window (first_present.c), over five starts;
#   - the CPU the process uses while it paces at frameDelay 2, from utime + stime in
#     /proc/PID/stat (and the finer /proc/PID/schedstat), over SECONDS (default 10), and its
#     wake-ups a second; the X server's CPU over the same time; and, as the floor, the CPU of a
#     bare loop of 10 ms sleeps (sleep_loop.c) over the same seconds.
# Needs Xvfb, a C compiler and libx11-dev, libxdamage-dev.
set -euo pipefail
bin=$(realpath "${1:?usage: $0 PELMORIX [SECONDS]}")
seconds=${2:-10}
here=$(dirname "$(realpath "$0")")
source "$here/../scripts/xvfb.bash"

work=$(mktemp -d)
observer_pid=
floor_pid=
cleanup() {
  [ -n "$observer_pid" ] && kill "$observer_pid" 2>/dev/null || true
  [ -n "$floor_pid" ] && kill "$floor_pid" 2>/dev/null || true
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/first_present" "$here/first_present.c" -lX11 -lXdamage
cc -O2 -o "$work/sleep_loop" "$here/sleep_loop.c"
mkdir "$work/app"
cp "$bin" "$work/app/pelmorix"
# One slot, a launch in a hundred frames, any shell a dud: the screen stays black. frameDelay 2.
printf '%s\r\n' 1 20 100 25 1 2 1 2 100 1 1 2 0 0 >"$work/app/pelmorix.cfg"
start_private_xvfb -wr  # a white root, so that the window's first black pixels are the screen's

# cpu_ticks PID: utime + stime in clock ticks; run_ns PID: time on a CPU in nanoseconds.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
run_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# start_observed RUN: starts the program under the observer; sets pid.
start_observed() {
  "$work/first_present" "$work/app/pelmorix" >"$work/observer$1.txt" 2>&1 &
  observer_pid=$!
  local i
  for ((i = 0; i < 240; i++)); do
    grep -q '^first-present-ms' "$work/observer$1.txt" && break
    sleep 0.05
  done
  pid=$(awk '/^pid/ { print $2 }' "$work/observer$1.txt")
  first=$(awk '/^first-present-ms/ { print $2 }' "$work/observer$1.txt")
  [ -n "$pid" ] && [ -n "$first" ] || { cat "$work/observer$1.txt" >&2; exit 1; }
}

# stop_observed: the break key (SIGINT) ends the program with exit code 255.
stop_observed() {
  kill -INT "$pid"
  local rc=0
  wait "$observer_pid" || rc=$?
  observer_pid=
  pid=
  [ "$rc" -eq 255 ] || echo "warning: the program ended with $rc, not 255" >&2
}

firsts=()
for run in 1 2 3 4 5; do
  start_observed "$run"
  firsts+=("$first")
  if [ "$run" -eq 1 ]; then
    "$work/sleep_loop" &
    floor_pid=$!
    sleep 2  # past start-up
    hz=$(getconf CLK_TCK)
    t0=$(date +%s.%N) c0=$(cpu_ticks "$pid") n0=$(run_ns "$pid") s0=$(switches "$pid")
    x0=$(run_ns "$XVFB_PID") f0=$(run_ns "$floor_pid")
    sleep "$seconds"
    t1=$(date +%s.%N) c1=$(cpu_ticks "$pid") n1=$(run_ns "$pid") s1=$(switches "$pid")
    x1=$(run_ns "$XVFB_PID") f1=$(run_ns "$floor_pid")
    kill "$floor_pid"
    floor_pid=
    awk -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v n0="$n0" -v n1="$n1" -v hz="$hz" \
      -v s0="$s0" -v s1="$s1" -v x0="$x0" -v x1="$x1" -v f0="$f0" -v f1="$f1" 'BEGIN {
        t = t1 - t0
        printf "pacing CPU over %.1f s: %.2f %% of a core by utime+stime (%d ticks of 1/%d s), %.3f %% by schedstat\n",
               t, 100 * (c1 - c0) / hz / t, c1 - c0, hz, 100 * (n1 - n0) / 1e9 / t
        printf "wake-ups: %.0f a second; X server CPU meanwhile: %.3f %% of a core\n",
               (s1 - s0) / t, 100 * (x1 - x0) / 1e9 / t
        printf "floor, a bare loop of 10 ms sleeps meanwhile: %.3f %% of a core by schedstat (%.2f times)\n",
               100 * (f1 - f0) / 1e9 / t, (n1 - n0) / (f1 - f0)
      }'
  fi
  stop_observed
done
printf '%s\n' "${firsts[@]}" | sort -n | awk '{ v[NR] = $1 } END {
  printf "start to first present: median %.1f ms, min %.1f ms, max %.1f ms over %d starts\n",
         v[int((NR + 1) / 2)], v[1], v[NR], NR }'
