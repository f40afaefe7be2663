#!/usr/bin/env bash
# Builds the show, its recorder and the screensaver, then runs the show: Q or Esc ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build build -j"$(nproc)" --target pelmorix pelmorix-record pelmorix-saver
exec build/pelmorix
