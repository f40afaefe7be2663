#!/usr/bin/env bash
# Fuzzes every input surface: `fuzz.sh SECONDS` builds each fuzz/fuzz_NAME.cpp as the target
# fuzz_NAME with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/, then runs the targets one after another, SECONDS shared among them (at least one
# second each). Each starts from its seeds in fuzz/corpus/NAME/, which are only read, and from what
# it found in earlier runs in build-fuzz/corpus/NAME/, where new inputs go; fuzz/NAME.dict is its
# dictionary when there is one. The first crash, failed check or sanitizer report ends the run
# with a non-zero exit code and leaves the input that caused it in build-fuzz/ (NAME-crash-...,
# NAME-leak-..., NAME-timeout-...).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh SECONDS" >&2; exit 2; }

names=()
for source in fuzz/fuzz_*.cpp; do
  name=${source#fuzz/fuzz_}
  names+=("${name%.cpp}")
done
[ ${#names[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz/fuzz_*.cpp" >&2; exit 1; }
share=$((seconds / ${#names[@]}))
[ "$share" -ge 1 ] || share=1

out=build-fuzz
cmake --preset fuzz ${CC_FUZZ:+-DCMAKE_C_COMPILER="$CC_FUZZ"} \
  ${CXX_FUZZ:+-DCMAKE_CXX_COMPILER="$CXX_FUZZ"} >/dev/null
cmake --build "$out" -j"$(nproc)" --target "${names[@]/#/fuzz_}"

for name in "${names[@]}"; do
  mkdir -p "$out/corpus/$name"
  inputs=("$out/corpus/$name")
  [ -d "fuzz/corpus/$name" ] && inputs+=("fuzz/corpus/$name")
  options=(-max_total_time="$share" -timeout=10 -print_final_stats=1 -artifact_prefix="$out/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  echo "== fuzz_$name for $share s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$out/fuzz/fuzz_$name" "${options[@]}" "${inputs[@]}"
done
