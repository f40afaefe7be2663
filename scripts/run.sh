#!/usr/bin/env bash
# Builds the show and runs it: Q or Esc ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELMORIX_TESTS=OFF -DPELMORIX_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pelmorix
exec build/pelmorix
