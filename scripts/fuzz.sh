#!/usr/bin/env bash
# Fuzzes the configuration reader: `fuzz.sh SECONDS` builds the fuzz_config target with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ and runs it for
# SECONDS seconds, starting from the seed files in fuzz/corpus/. Any crash, failed check or
# sanitizer report ends it with a non-zero exit code and leaves the input that caused it in
# build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh SECONDS" >&2; exit 2; }

out=build-fuzz
cmake --preset fuzz ${CC_FUZZ:+-DCMAKE_C_COMPILER="$CC_FUZZ"} \
  ${CXX_FUZZ:+-DCMAKE_CXX_COMPILER="$CXX_FUZZ"} >/dev/null
cmake --build "$out" -j"$(nproc)" --target fuzz_config
mkdir -p "$out/corpus"

# New inputs go to build-fuzz/corpus; the seeds in fuzz/corpus are only read.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$out/fuzz/fuzz_config" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict=fuzz/config.dict \
  -artifact_prefix="$out/" "$out/corpus" fuzz/corpus
