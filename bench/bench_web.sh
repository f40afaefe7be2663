#!/usr/bin/env bash
# bench_web.sh PELMORIX [SECONDS] [RUNS]: the show's web page (built by scripts/web.sh into
# build-web/page/) beside the show in its window:
#   - the size of each of the page's files, raw and gzipped (-9), and of all of them: what a first
#     visit transfers (the service worker then keeps them);
#   - the CPU of headless Chromium's whole process tree while a busy show paces at
#     frameDelay 2, over SECONDS (default 10), RUNS times (default 3);
#   - the same show in PELMORIX's SDL window under a private Xvfb: the program's CPU and the X
#     server's over the same time;
#   - the page's frames a second at frameDelay 0, 1, 2 and 5, over 250 frames.
# Needs node with tests/web's packages installed (npm ci there), chromium and Xvfb.
set -euo pipefail
bin=$(realpath "${1:?usage: $0 PELMORIX [SECONDS] [RUNS]}")
seconds=${2:-10}
runs=${3:-3}
here=$(dirname "$(realpath "$0")")
web="$here/../build-web/page"
source "$here/../scripts/xvfb.bash"

echo "== sizes"
raw=0 zipped=0
while IFS= read -r f; do
  r=$(stat -c %s "$web/$f") z=$(gzip -9c "$web/$f" | wc -c)
  raw=$((raw + r)) zipped=$((zipped + z))
  printf '%-24s %7d bytes raw, %7d bytes gzipped\n' "$f" "$r" "$z"
done < <(cd "$web" && find . -type f -printf '%P\n' | sort)
printf '%-24s %7d bytes raw, %7d bytes gzipped, each file on its own\n' "the page" "$raw" "$zipped"

echo "== the page"
node "$here/web_page.mjs" "$web" "$seconds" "$runs"

echo "== the window (SDL under Xvfb)"
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
cp "$bin" "$work/pelmorix"
printf '%s\r\n' 20 60 30 100 10 10 3 2 1 1 100 2 5 100 >"$work/pelmorix.cfg"
start_private_xvfb
hz=$(getconf CLK_TCK)
cpu_s() { awk -v hz="$hz" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }
results=()
for ((run = 1; run <= runs; run++)); do
  "$work/pelmorix" >/dev/null &
  pid=$!
  sleep 3
  t0=$(date +%s.%N) c0=$(cpu_s "$pid") x0=$(cpu_s "$XVFB_PID")
  sleep "$seconds"
  t1=$(date +%s.%N) c1=$(cpu_s "$pid") x1=$(cpu_s "$XVFB_PID")
  kill -INT "$pid"
  wait "$pid" || true
  pid=
  results+=("$(awk -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v x0="$x0" -v x1="$x1" \
    'BEGIN { t = t1 - t0; printf "%.2f %.2f", 100 * (c1 - c0) / t, 100 * (x1 - x0) / t }')")
done
printf '%s\n' "${results[@]}" | awk -v s="$seconds" '{ p[NR] = $1; x[NR] = $2; sp += $1; sx += $2 }
  END {
    minp = maxp = p[1]; minx = maxx = x[1]
    for (i = 2; i <= NR; i++) {
      if (p[i] < minp) minp = p[i]; if (p[i] > maxp) maxp = p[i]
      if (x[i] < minx) minx = x[i]; if (x[i] > maxx) maxx = x[i]
    }
    printf "window CPU, busy show at frameDelay 2, %s s: program mean %.2f, min %.2f, max %.2f; X server mean %.2f, min %.2f, max %.2f over %d runs (%% of a core)\n",
           s, sp / NR, minp, maxp, sx / NR, minx, maxx, NR
  }'
