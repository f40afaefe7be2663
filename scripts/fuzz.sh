#!/usr/bin/env bash
# Fuzzes the configuration reader: `fuzz.sh SECONDS` builds fuzz/fuzz_config.cpp with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ and runs it for SECONDS seconds,
# starting from the seed files in fuzz/corpus/. Any crash, failed check or sanitizer report ends it
# with a non-zero exit code and leaves the input that caused it in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh SECONDS" >&2; exit 2; }
cxx=${CXX_FUZZ:-clang++}

out=build-fuzz
mkdir -p "$out/corpus"
# Only the reader and the settings: the target needs nothing of the screen or the window.
"$cxx" -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Isrc \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
  fuzz/fuzz_config.cpp src/config/settings.cpp src/config/settings_reader.cpp \
  -o "$out/fuzz_config"

# New inputs go to build-fuzz/corpus; the seeds in fuzz/corpus are only read.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$out/fuzz_config" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict=fuzz/config.dict \
  -artifact_prefix="$out/" "$out/corpus" fuzz/corpus
