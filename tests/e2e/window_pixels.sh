#!/usr/bin/env bash
# window_pixels.sh PELMORIX_SDL_TESTS: the window backend's WindowPixels test (every window pixel
# read back against the screen) under private X servers: at scales 1 to 4, at 16 bits a pixel,
# where SDL's window surface is not the server's format, and on a server without shared memory.
set -euo pipefail
tests=${1:?usage: $0 PELMORIX_SDL_TESTS}
source "$(dirname "$0")/../../scripts/xvfb.bash"
trap stop_private_xvfb EXIT
status=0
# Each line: the screen, then the server's arguments.
while read -r screen args; do
  # shellcheck disable=SC2086 # the server's arguments, split
  PELMORIX_XVFB_SCREEN=$screen start_private_xvfb $args
  echo "== Xvfb $screen $args"
  out=$(PELMORIX_WINDOW_PIXELS=1 "$tests" --gtest_filter='WindowPixels.*' 2>&1) || status=1
  echo "$out"
  # A skipped test would pass: it must have run and passed.
  grep -q '^\[  PASSED  \] 1 test' <<<"$out" || status=1
  stop_private_xvfb
done <<'LIST'
1000x800x24
1600x1200x24
2400x1800x24
3200x2400x24
1600x1200x16
1600x1200x24 -extension MIT-SHM
LIST
exit $status
