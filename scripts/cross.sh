#!/usr/bin/env bash
# Cross-builds the headless recorder for another processor with Debian's cross compiler, linked
# statically, and runs it there under qemu-user: `scripts/cross.sh ARCH` leaves
# build-cross/ARCH/pelmorix-record (ARCH: i686, armhf, arm64 or s390x; the CMake preset
# cross-ARCH). `scripts/cross.sh ARCH --tests` also builds the unit tests for ARCH, with GoogleTest
# from Debian's sources, and runs them under qemu-user through ctest.
#
# Run the recorder with `QEMU build-cross/ARCH/pelmorix-record ...` (qemu-i386, qemu-arm,
# qemu-aarch64, qemu-s390x, as the script says); tests/cross/test_recordings.sh compares its
# recordings with the native build's.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/cross.sh i686|armhf|arm64|s390x [--tests]" >&2
  exit 2
}
arch=${1:-}
case "$arch" in
  i686 | armhf | arm64 | s390x) ;;
  *) usage ;;
esac
tests=0
case "${2:-}" in
  --tests) tests=1 ;;
  "") ;;
  *) usage ;;
esac
[ $# -le 2 ] || usage

scripts/deps.sh cross
build=build-cross/$arch
cmake --preset "cross-$arch" >/dev/null
cmake --build "$build" -j"$(nproc)" --target pelmorix-record
# The qemu-user program of the target, as its toolchain file (cmake/toolchains/) names it.
qemu=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")
# It runs there: the settings of the shipped file.
"$qemu" "$build/pelmorix-record" --config pelmorix.cfg --settings >/dev/null
echo "The recorder for $arch: $build/pelmorix-record (run it with $qemu)"

if [ "$tests" -eq 1 ]; then
  cmake --build "$build" -j"$(nproc)" --target pelmorix_tests
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
