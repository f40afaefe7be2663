#!/usr/bin/env bash
# The page's tests in the system's Chromium, headless: builds the page (scripts/web.sh), installs
# the pinned test driver (package-lock.json), then runs the tests against the recorder.
# Usage: tests/web/run.sh [PELMORIX-RECORD]   (default: build-test/pelmorix-record)
set -euo pipefail
cd "$(dirname "$0")/../.."
record="$(realpath "${1:-build-test/pelmorix-record}")"
scripts/web.sh --no-serve >/dev/null
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
PELMORIX_WEB="$(realpath ../../build-web/page)" PELMORIX_RECORD="$record" node --test page.test.mjs
