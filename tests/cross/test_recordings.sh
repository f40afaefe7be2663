#!/usr/bin/env bash
# Every build shows the native show, frame for frame. The recorder cross-built for each ARCH
# (build-cross/ARCH/pelmorix-record, from scripts/cross.sh ARCH) runs under qemu-user, and the
# Windows recorder, ARCH windows (pelmorix-record.exe of scripts/windows.sh, in W_BUILD or
# build-windows/), under wine; each must write the native recorder's raw video byte for byte:
# - for the fixed shows, the shows of the golden frames (tests/data/golden.txt, to their last
#   frame), the shipped pelmorix.cfg and the least settings: raw video, GIF and the PNG picture
#   of the last frame, and the golden frames themselves (tests/process/test_record_golden.sh);
# - for --shows N random shows (none unless asked) of random_shows.py, made from --show-seed S
#   (default 1): settings across and beyond every range in the file's forms, seeds across 64
#   bits, 200 to 3000 frames. A failure names the show, its settings, seed and frames, and the
#   first frame that differs (`random_shows.py NATIVE S K 1 DIR` writes show K again).
# Every ARCH's recorder runs beside the native one, which is run once a show, and
# tests/cross/same_video.py reads their videos frame by frame; as many shows run at a time as
# nproc gives. ARCH windows runs in WINEPREFIX, or in a fresh prefix of its own when none is set.
#
# Usage: tests/cross/test_recordings.sh [--shows N] [--show-seed S] NATIVE-PELMORIX-RECORD ARCH...
set -euo pipefail
# Wine's programs (and so every program here) start without address randomization, as in
# tests/windows/run.sh, which says why.
[ -n "${PELMORIX_WINE_UNRANDOMIZED:-}" ] ||
  PELMORIX_WINE_UNRANDOMIZED=1 exec setarch -R bash "$0" "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
usage() {
  echo "usage: $0 [--shows N] [--show-seed S] NATIVE-PELMORIX-RECORD ARCH..." >&2
  exit 2
}
shows=0 show_seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --shows) shows=${2:-} && shift 2 ;;
    --show-seed) show_seed=${2:-} && shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ "$shows" =~ ^[0-9]+$ && "$show_seed" =~ ^[0-9]+$ && $# -ge 2 ]] || usage
native=$(realpath "$1")
shift
archs=("$@")
start=$SECONDS

work=$(mktemp -d)
cleanup() {
  if [ -n "${own_wineserver:-}" ]; then
    timeout 30 "$own_wineserver" -w 2>/dev/null || "$own_wineserver" -k 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# runner ARCH: a program in $work/ARCH that runs ARCH's recorder under its emulator (qemu-user or
# wine, as the build's toolchain file names it).
runner() {
  local arch=$1 build=$top/build-cross/$1 program emulator
  program=$build/pelmorix-record
  if [ "$arch" = windows ]; then
    build=${W_BUILD:-$top/build-windows}
    program=$build/pelmorix-record.exe
  fi
  [ -x "$program" ] || { echo "FAIL: $arch: no $program (scripts/cross.sh $arch)" >&2; return 1; }
  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")
  [ -n "$emulator" ] || { echo "FAIL: $arch: $build is not a cross build" >&2; return 1; }
  mkdir "$work/$arch"
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$emulator" "$program" >"$work/$arch/pelmorix-record"
  chmod +x "$work/$arch/pelmorix-record"
}

for arch in "${archs[@]}"; do runner "$arch"; done
if [[ " ${archs[*]} " == *" windows "* && -z "${WINEPREFIX:-}" ]]; then
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  own_wineserver=/usr/lib/wine/wineserver
  /usr/lib/wine/wine64 wineboot -i >"$work/wineboot.log" 2>&1 ||
    { echo "FAIL: windows: no wine prefix: $(cat "$work/wineboot.log")" >&2; exit 1; }
fi

# The fixed shows: name, seed, frames, configuration file.
: >"$work/fixed"
while read -r name seed frames settings _; do
  case "$name" in '' | '#'*) continue ;; esac
  tr ',' '\n' <<<"$settings" | sed 's/$/\r/' >"$work/$name.cfg"
  echo "$name $seed $(tr ',' '\n' <<<"$frames" | sort -n | tail -n 1) $work/$name.cfg" >>"$work/fixed"
done <"$top/tests/data/golden.txt"
echo "shipped 7 500 $top/pelmorix.cfg" >>"$work/fixed"
printf '0\r\n%.0s' {1..14} >"$work/least.cfg"
echo "least 5 300 $work/least.cfg" >>"$work/fixed"
[ "$(wc -l <"$work/fixed")" -ge 3 ] || { echo "FAIL: no golden cases found" >&2; exit 1; }
mkdir "$work/shows"
python3 "$top/tests/cross/random_shows.py" "$native" "$show_seed" 0 "$shows" "$work/shows" \
  >"$work/random"

# The pool: at most $slots shows at a time, each job's lines in a log file of its own.
slots=$(nproc)
jobs_started=0
pool() {
  "$@" >"$work/job.$jobs_started.log" 2>&1 &
  jobs_started=$((jobs_started + 1))
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
}
others=()
for arch in "${archs[@]}"; do others+=("$arch=$work/$arch/pelmorix-record"); done

# same_show LABEL SEED FRAMES CONFIG [gif]: every ARCH's raw video of the show against the native
# one (same_video.py); with gif, every ARCH's GIF and PNG picture against the native ones too.
same_show() {
  local label=$1 seed=$2 frames=$3 config=$4 gif=${5:-} dir line arch
  local show="$label (settings $(sed 's/\r$//' "$config" | paste -sd ','), seed $seed, $frames frames)"
  dir=$(mktemp -d "$work/show.XXXXXX")
  local args=(--config "$config" --seed "$seed" --frames "$frames")
  [ -z "$gif" ] || args+=(--gif "$dir/@NAME@.gif" --png "$dir/@NAME@.png")
  python3 "$top/tests/cross/same_video.py" "$native" "${others[@]}" -- "${args[@]}" >"$dir/differs" ||
    while read -r line; do echo "FAIL: $line: $show"; done <"$dir/differs"
  if [ -n "$gif" ]; then
    for arch in "${archs[@]}"; do
      cmp -s "$dir/native.gif" "$dir/$arch.gif" || echo "FAIL: $arch: the GIF differs: $show"
      cmp -s "$dir/native.png" "$dir/$arch.png" || echo "FAIL: $arch: the PNG differs: $show"
    done
  fi
  rm -rf "$dir"
}

golden_frames() {
  local arch=$1
  bash "$top/tests/process/test_record_golden.sh" unused "$work/$arch/pelmorix-record" ||
    echo "FAIL: $arch: golden frames"
}

for arch in "${archs[@]}"; do pool golden_frames "$arch"; done
while read -r name seed frames config; do
  pool same_show "$name" "$seed" "$frames" "$config" gif
done <"$work/fixed"
while read -r k seed frames config; do
  pool same_show "random show $k of seed $show_seed" "$seed" "$frames" "$config"
done <"$work/random"
wait

cat "$work"/job.*.log >"$work/all.log"
if grep -q '^FAIL' "$work/all.log"; then
  grep '^FAIL' "$work/all.log"
  echo "FAIL: $(grep -c '^FAIL' "$work/all.log") failures; $(wc -l <"$work/fixed") fixed and" \
    "$shows random shows (seed $show_seed) for ${archs[*]}"
  exit 1
fi
echo "PASS: ${archs[*]}: the native recorder's raw video, and its GIF and PNG for the $(wc -l <"$work/fixed")" \
  "fixed shows, the golden frames, and $shows random shows (seed $show_seed), in $((SECONDS - start)) s"
