#!/usr/bin/env bash
# Builds the show, its recorder and the screensaver, then runs the show: Q or Esc ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELMORIX_TESTS=OFF -DPELMORIX_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pelmorix pelmorix-record pelmorix-saver
exec build/pelmorix
