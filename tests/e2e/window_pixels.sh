#!/usr/bin/env bash
# window_pixels.sh PELMORIX_SDL_TESTS: the window backend's WindowPixels tests (every window pixel
# read back against the screen, on each way of sending) under private X servers: at scales 1, 2
# and 3, where as shipped the window shows a shared image of its size, and at 16 bits a pixel and
# on a server without shared memory, where every case goes through SDL's window surface.
set -euo pipefail
tests=${1:?usage: $0 PELMORIX_SDL_TESTS}
source "$(dirname "$0")/../../scripts/xvfb.bash"
trap stop_private_xvfb EXIT
status=0
# Each line: the screen, the server's arguments joined by commas (- for none), the expected ways.
while read -r screen args paths; do
  if [ "$args" = - ]; then args=; else args=${args//,/ }; fi
  # shellcheck disable=SC2086 # the server's arguments, split
  PELMORIX_XVFB_SCREEN=$screen start_private_xvfb $args
  echo "== Xvfb $screen $args: expecting $paths"
  out=$(PELMORIX_EXPECT_PATHS=$paths "$tests" --gtest_filter='Paths/WindowPixels.*' 2>&1) || status=1
  echo "$out"
  # A skipped case would pass: both must have run and passed.
  grep -q '^\[  PASSED  \] 2 tests' <<<"$out" || status=1
  stop_private_xvfb
done <<'LIST'
1000x800x24 - ;sdl=SDL surface;shipped=shared image;
1600x1200x24 - ;sdl=SDL surface;shipped=shared image;
2400x1800x24 - ;sdl=SDL surface;shipped=shared image;
1600x1200x16 - ;sdl=SDL surface;shipped=SDL surface;
1600x1200x24 -extension,MIT-SHM ;sdl=SDL surface;shipped=SDL surface;
LIST
exit $status
