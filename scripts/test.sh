#!/usr/bin/env bash
# Builds everything and runs every test: unit, golden, process and end-to-end (under Xvfb), then
# the web page's tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset test >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
tests/web/run.sh build-test/pelmorix-record
