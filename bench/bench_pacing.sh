#!/usr/bin/env bash
# bench_pacing.sh PELMORIX [SECONDS] [RUNS]: how often a busy show changes its picture in a real
# window under a private Xvfb of 1600 x 1200, for frameDelay 1, 2, 3, 5 and 10 (targets 100, 50,
# 33.3, 20 and 10 changes a second), counted over SECONDS (default 10) by another X client
# (picture_changes.c) after 2 s of warm-up, RUNS times each (default 3). Prints, for each
# frameDelay, the rate of every run, its deviation from the target, and the longest gap between
# two changes with the median gap beside it.
#
# The window is sent only what changed, so a frame that changed no pixel shows as no change: a
# gap of a whole number of frames is the show standing still, not a stall of the program. To see
# the program's own side, run it under `strace -f -ttt -e trace=writev,clock_nanosleep`: its
# presents (writev to the X server) and its pacing sleeps go on with no pause.
# Needs Xvfb, a C compiler and libx11-dev, libxdamage-dev.
set -euo pipefail
bin=$(realpath "${1:?usage: $0 PELMORIX [SECONDS] [RUNS]}")
seconds=${2:-10}
runs=${3:-3}
here=$(dirname "$(realpath "$0")")
source "$here/../scripts/xvfb.bash"

work=$(mktemp -d)
cleanup() {
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/picture_changes" "$here/picture_changes.c" -lX11 -lXdamage
mkdir "$work/app"
cp "$bin" "$work/app/pelmorix"
start_private_xvfb

# A busy show whose picture changes in every frame: 20 slots, full bursts that stay on the
# screen, launches spread over time. (Slots that all launch in the same frame burst, fade and end
# together, which leaves the picture still for a dozen frames or more: the show's own quiet, not a
# stall. So do shells fast enough to burst above the top of the screen.)
echo "busy show: 20 slots, 100 sparks a burst; ${seconds} s a run after 2 s, $runs runs"
for delay in 1 2 3 5 10; do
  # shellCount 20, sparkLife 60, fuseTime 30, maxSparks 100, burstPower 6, launchSpeed 6,
  # sparkScale 6, gravity 5, dudChance 1, flashChance 10, launchChance 60, frameDelay, whiteTime
  # 4, multiColorChance 50.
  printf '%s\r\n' 20 60 30 100 6 6 6 5 1 10 60 "$delay" 4 50 >"$work/app/pelmorix.cfg"
  line="frameDelay $delay (target $(awk -v d="$delay" 'BEGIN { printf "%.1f", 100 / d }')/s):"
  for ((run = 1; run <= runs; run++)); do
    "$work/picture_changes" 2 "$seconds" "$work/app/pelmorix" >"$work/out.txt" 2>/dev/null
    rate=$(awk '/^changes-per-second/ { print $2 }' "$work/out.txt")
    read -r median max < <(awk '/^gap-ms/ { print $3, $7 }' "$work/out.txt")
    code=$(awk '/^exit/ { print $2 }' "$work/out.txt")
    [ "$code" = 255 ] || echo "warning: the program ended with $code, not 255" >&2
    line+=$(awk -v r="$rate" -v d="$delay" -v m="$median" -v x="$max" 'BEGIN {
      printf " %.2f (%+.1f %%, gap median %.1f ms, max %.1f ms)", r, (r * d / 100 - 1) * 100, m, x }')
  done
  echo "$line"
done
