#!/usr/bin/env bash
# bench_config_read.sh PELMORIX-RECORD [RUNS]: reading a huge configuration file against reading it
# with cat. The file is 2 GiB of zero bytes (truncate -s 2G): blanks on one line with no line end,
# which the reader passes over to the end before every number reads as 0. Each of RUNS rounds
# (default 7) times `pelmorix-record --config FILE --settings` (start-up and the read, no recording)
# and `cat FILE > /dev/null`, one after the other, both from the page cache; prints each side's
# median, lowest and highest wall time and the ratio of the medians.
set -euo pipefail
record=$(realpath "${1:?usage: $0 PELMORIX-RECORD [RUNS]}")
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
truncate -s 2G "$work/huge.cfg"

# seconds COMMAND...: the wall time of one run, in seconds.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

cat "$work/huge.cfg" >/dev/null  # a first read, not timed
: >"$work/reader" && : >"$work/cat"
for ((i = 0; i < runs; i++)); do
  seconds "$record" --config "$work/huge.cfg" --settings >>"$work/reader"
  seconds cat "$work/huge.cfg" >>"$work/cat"
done

# summary FILE: "median low high" of the times in FILE.
summary() {
  sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.3f %.3f %.3f\n", t[int((NR + 1) / 2)], t[1], t[NR] }'
}
read -r reader_median reader_low reader_high < <(summary "$work/reader")
read -r cat_median cat_low cat_high < <(summary "$work/cat")
echo "2 GiB one-line file, $runs rounds (median, lowest..highest wall time):"
echo "  configuration reader  $reader_median s  ($reader_low..$reader_high)"
echo "  cat                   $cat_median s  ($cat_low..$cat_high)"
awk -v r="$reader_median" -v c="$cat_median" 'BEGIN { printf "  ratio reader / cat    %.2f\n", r / c }'
