#!/usr/bin/env bash
# The show is the same on every processor: the recorder cross-built for each ARCH
# (build-cross/ARCH/pelmorix-record, from scripts/cross.sh ARCH), run under qemu-user, gives raw
# video, GIF and PNG picture byte for byte equal to the native recorder's; so does the Windows recorder, ARCH
# windows (pelmorix-record.exe of scripts/windows.sh, in W_BUILD or build-windows/), under wine
# (in the wine prefix that tests/windows/run.sh makes). That for the shows of the golden frames
# (tests/data/golden.txt, to their last frame), the shipped pelmorix.cfg and the least settings;
# and its raw video hashes to the golden frames themselves (tests/process/test_record_golden.sh).
# The processors run side by side.
#
# Usage: tests/cross/test_recordings.sh NATIVE-PELMORIX-RECORD ARCH...
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "${1:?usage: $0 NATIVE-PELMORIX-RECORD ARCH...}")
shift
[ $# -gt 0 ] || { echo "usage: $0 NATIVE-PELMORIX-RECORD ARCH..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shows: name, seed, frames, configuration file.
crlf() { printf '%s\r\n' "$@"; }
: >"$work/shows"
while read -r name seed frames settings _; do
  case "$name" in '' | '#'*) continue ;; esac
  tr ',' '\n' <<<"$settings" | sed 's/$/\r/' >"$work/$name.cfg"
  echo "$name $seed $(tr ',' '\n' <<<"$frames" | sort -n | tail -n 1) $work/$name.cfg" >>"$work/shows"
done <"$top/tests/data/golden.txt"
echo "shipped 7 500 $top/pelmorix.cfg" >>"$work/shows"
crlf 0 0 0 0 0 0 0 0 0 0 0 0 0 0 >"$work/least.cfg"
echo "least 5 300 $work/least.cfg" >>"$work/shows"
[ "$(wc -l <"$work/shows")" -ge 3 ] || { echo "FAIL: no golden cases found" >&2; exit 1; }

# record PROGRAM NAME SEED FRAMES CONFIG DIR: the GIF into DIR/NAME.gif, the picture of the last
# frame into DIR/NAME.png, and the raw video's
# SHA-256 (a thousand frames are 900 MB) into DIR/NAME.raw.sha256.
record() {
  local program=$1 name=$2 seed=$3 frames=$4 config=$5 dir=$6
  set -o pipefail
  "$program" --config "$config" --seed "$seed" --frames "$frames" --raw - --gif "$dir/$name.gif" \
    --png "$dir/$name.png" \
    2>"$dir/$name.err" | sha256sum >"$dir/$name.raw.sha256"
}

# The native recordings, once.
mkdir "$work/native"
while read -r name seed frames config; do
  record "$native" "$name" "$seed" "$frames" "$config" "$work/native" ||
    { echo "FAIL: the native recorder failed: $(cat "$work/native/$name.err")" >&2; exit 1; }
done <"$work/shows"

# compare ARCH: every show recorded for ARCH against the native recording; the golden frames.
compare() {
  local arch=$1 out=$work/$1 failures=0 qemu
  local build=$top/build-cross/$arch
  local program=$build/pelmorix-record
  # The Windows recorder of scripts/windows.sh, which wine runs.
  if [ "$arch" = windows ]; then
    build=${W_BUILD:-$top/build-windows}
    program=$build/pelmorix-record.exe
  fi
  [ -x "$program" ] || { echo "FAIL: $arch: no $program (scripts/cross.sh $arch)"; return 1; }
  # The qemu-user program of the target (or wine), as its toolchain file names it.
  qemu=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")
  [ -n "$qemu" ] || { echo "FAIL: $arch: $build is not a cross build"; return 1; }
  mkdir "$out"
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$qemu" "$program" >"$out/pelmorix-record"
  chmod +x "$out/pelmorix-record"
  while read -r name seed frames config; do
    if ! record "$out/pelmorix-record" "$name" "$seed" "$frames" "$config" "$out"; then
      echo "FAIL: $arch: $name: the recorder failed: $(cat "$out/$name.err")"
      failures=$((failures + 1))
      continue
    fi
    cmp -s "$work/native/$name.raw.sha256" "$out/$name.raw.sha256" || {
      echo "FAIL: $arch: $name (seed $seed, $frames frames): the raw video differs"
      failures=$((failures + 1))
    }
    cmp -s "$work/native/$name.gif" "$out/$name.gif" || {
      echo "FAIL: $arch: $name (seed $seed, $frames frames): the GIF differs"
      failures=$((failures + 1))
    }
    cmp -s "$work/native/$name.png" "$out/$name.png" || {
      echo "FAIL: $arch: $name (seed $seed, $frames frames): the PNG picture differs"
      failures=$((failures + 1))
    }
  done <"$work/shows"
  bash "$top/tests/process/test_record_golden.sh" unused "$out/pelmorix-record" >"$out/golden" 2>&1 || {
    echo "FAIL: $arch: golden frames: $(cat "$out/golden")"
    failures=$((failures + 1))
  }
  [ "$failures" -eq 0 ] && echo "$arch: $(wc -l <"$work/shows") shows equal to the native ones, raw and GIF; $(cat "$out/golden")"
  return $((failures > 0))
}

archs=("$@")
pids=()
for arch in "${archs[@]}"; do
  compare "$arch" >"$work/$arch.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!archs[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$work/${archs[$i]}.log"
done
[ "$failed" -eq 0 ] && echo "PASS: the recordings of $* equal the native ones"
exit "$failed"
