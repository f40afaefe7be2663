#!/usr/bin/env bash
# bench_saver_cpu.sh PELMORIX_SAVER [SECONDS] [ROUNDS]: the CPU of `pelmorix-saver -root` on a
# private 1920 x 1080 Xvfb (the screen at twice its size), beside fireworkx -root from Debian's
# xscreensaver-data-extra on the same server, in turns. Each turn runs one program for a second to
# settle, then measures SECONDS (default 10) of it: its own CPU and the X server's over the same
# seconds, from utime + stime in /proc/PID/stat, as a percentage of one core. ROUNDS (default 5)
# turns of each; prints every turn, then the median, the lowest and the highest.
# The saver reads the shipped pelmorix.cfg; fireworkx runs with its defaults.
set -euo pipefail
saver=$(realpath "${1:?usage: $0 PELMORIX_SAVER [SECONDS] [ROUNDS]}")
seconds=${2:-10}
rounds=${3:-5}
here=$(dirname "$(realpath "$0")")
source "$here/../scripts/xvfb.bash"
fireworkx=/usr/libexec/xscreensaver/fireworkx
[ -x "$fireworkx" ] || { echo "no $fireworkx: install xscreensaver-data-extra" >&2; exit 1; }

pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb -screen 0 1920x1080x24
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# turn NAME COMMAND...: one measured turn; appends "program% server%" to $results_NAME.
turn() {
  local name=$1 p0 x0 p1 x1 t0 t1
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 1
  p0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$XVFB_PID") t0=$(date +%s%N)
  sleep "$seconds"
  p1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$XVFB_PID") t1=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v hz="$hz" -v ns=$((t1 - t0)) -v name="$name" \
    'BEGIN { s = ns / 1e9; printf "%-15s program %6.2f %%  X server %6.2f %%\n", name, 100 * p / hz / s, 100 * x / hz / s }' |
    tee -a "$summary"
}

summary=$(mktemp)
echo "Xvfb 1920x1080x24 on $DISPLAY, $seconds s a turn, $rounds turns each, $(nproc) cores"
for ((r = 1; r <= rounds; r++)); do
  turn pelmorix-saver "$saver" -root --config "$here/../pelmorix.cfg"
  turn fireworkx "$fireworkx" -root
done

echo "median (lowest .. highest), % of one core:"
for name in pelmorix-saver fireworkx; do
  for column in 3 7; do
    grep "^$name " "$summary" | awk -v c=$column '{ print $c }' | sort -n |
      awk -v name="$name" -v c=$column '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "  %-15s %-9s %6.2f (%.2f .. %.2f)\n", name, c == 3 ? "program" : "X server", m, v[1], v[NR] }'
  done
done
rm -f "$summary"
