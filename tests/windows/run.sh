#!/usr/bin/env bash
# tests/windows/run.sh BUILD_WINDOWS LINUX_BUILD: the Windows programs under wine.
#
# BUILD_WINDOWS is what scripts/windows.sh builds (build-windows/), LINUX_BUILD a build of the
# Linux programs (build-test/), whose show and recorder the Windows ones must match. One private
# Xvfb (scripts/xvfb.bash) and one fresh wine prefix (wineboot -i, about 12 s) serve the Windows
# backend's unit tests and the show's (pelmorix_show_tests.exe), then every tests/windows/test_*.sh
# in turn, which share the X server.
# Exit 0 when all pass.
set -euo pipefail
# Wine starts its programs without address randomization. Debian's wine 8 maps the shared user
# data at 0x7ffe0000 when a program starts, and fails (exit code 1, its reason hidden by
# WINEDEBUG=-all) when its loader's heap is there already: randomized, that heap starts anywhere
# up to 1 GiB above the loader at 0x7d000000, which about one start in 3000 puts on that address.
# Without randomization it starts right after the loader, 48 MiB below it (test_wine_start.sh).
[ -n "${PELMORIX_WINE_UNRANDOMIZED:-}" ] ||
  PELMORIX_WINE_UNRANDOMIZED=1 exec setarch -R bash "$0" "$@"
here=$(dirname "$(realpath "$0")")
source "$here/../../scripts/xvfb.bash"
[ $# -eq 2 ] || { echo "usage: $0 BUILD_WINDOWS LINUX_BUILD" >&2; exit 2; }
W_BUILD=$(realpath "$1")
W_LINUX=$(realpath "$2")
export W_BUILD W_LINUX
export WINE=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# No downloads of wine's .NET and HTML engines, no debug lines on standard error.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for tool in "$WINE" "$wineserver" Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cleanup() {
  # The prefix's own server ends once its programs have; only then is the prefix removed.
  timeout 30 "$wineserver" -w 2>/dev/null || "$wineserver" -k 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# A white root, so that a window that does not paint itself shows in a screenshot.
start_private_xvfb -wr
"$WINE" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }

failed=()
echo "== the Windows backend's unit tests"
"$WINE" "$W_BUILD/pelmorix_win32_tests.exe" --gtest_brief=1 || failed+=(pelmorix_win32_tests)
echo "== the show's arithmetic"
"$WINE" "$W_BUILD/pelmorix_show_tests.exe" --gtest_brief=1 || failed+=(pelmorix_show_tests)
for test in "$here"/test_*.sh; do
  name=$(basename "$test" .sh)
  echo "== $name"
  if bash "$test"; then echo "PASS: $name"; else failed+=("$name"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all Windows tests passed"
