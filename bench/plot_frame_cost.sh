#!/usr/bin/env bash
# The frame's cost against the number of sparks in flight: runs bench_show's BM_ShowFrameSparks
# and BM_StoreReplaySparks (1 to 20 shells of the full-load show) in ROUNDS turns, the frame and
# its floor (the same frame's pixel stores alone) one after the other in each, prints for each
# case the median over the turns of each one's median of five and of their ratio in the turn, and
# draws the frame and its floor with gnuplot. docs/performance.md shows the picture and the table.
#
# Usage: bench/plot_frame_cost.sh BENCH_SHOW [PICTURE.png [ROUNDS]]
#        (default: docs/frame_cost.png, 3 rounds)
set -euo pipefail
bench=$(realpath "${1:?usage: $0 BENCH_SHOW [PICTURE.png]}")
cd "$(dirname "$0")/.."
picture=${2:-docs/frame_cost.png}
rounds=${3:-3}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (scripts/deps.sh test)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The median rows of one benchmark's CSV, as "SHELLS REAL_TIME COUNTER..." with the counters
# named after it, in that order.
medians() {
  local filter=$1
  shift
  "$bench" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -F, -v wanted="$*" '
      NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i }; next }
      $1 ~ /_median"$/ {
        match($1, /shells:[0-9]+/)
        line = substr($1, RSTART + 7, RLENGTH - 7) " " $(column["real_time"])
        n = split(wanted, names, " ")
        for (i = 1; i <= n; ++i) line = line " " $(column[names[i]])
        print line
      }'
}
# Each turn: "SHELLS FRAME_US SPARKS PIXELS FLOOR_US".
for ((round = 1; round <= rounds; ++round)); do
  medians 'BM_ShowFrameSparks/' sparks pixels_per_frame >"$work/frame"
  medians 'BM_StoreReplaySparks/' >"$work/floor"
  join <(sort -n "$work/frame") <(sort -n "$work/floor")
done >"$work/turns"
# "SHELLS SPARKS PIXELS FRAME_US FLOOR_US RATIO", medians over the turns.
awk '
  function median(list,   v, n, i, j, t) {
    n = split(list, v, " ")
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    frame[$1] = frame[$1] " " $2; floor[$1] = floor[$1] " " $5; ratio[$1] = ratio[$1] " " $2 / $5
    sparks[$1] = $3; pixels[$1] = $4
  }
  END {
    for (s in sparks)
      printf "%d %.0f %.0f %.2f %.2f %.2f\n", s, sparks[s], pixels[s], median(frame[s]),
             median(floor[s]), median(ratio[s])
  }' "$work/turns" | sort -n >"$work/data"
[ "$(wc -l <"$work/data")" -ge 2 ] || { echo "no figures from $bench" >&2; exit 1; }

echo "shells sparks pixels frame_us floor_us ratio"
cat "$work/data"

gnuplot <<EOF
set terminal pngcairo size 800,480 font "sans,11" noenhanced
set output "$picture"
set title "One frame of the full-load show, by the sparks in flight (medians of $rounds turns)"
set xlabel "sparks in flight"
set ylabel "microseconds a frame"
set key top left
set grid
set xrange [0:*]
set yrange [0:*]
plot "$work/data" using 2:4 with linespoints lw 2 pt 7 title "the frame (BM_ShowFrameSparks)", \
     "$work/data" using 2:5 with linespoints lw 2 pt 5 title "its pixel stores alone (BM_StoreReplaySparks)"
EOF
echo "drawn: $picture"
