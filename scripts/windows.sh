#!/usr/bin/env bash
# Builds Pelmorix for Windows (10 and later, 64-bit) with Debian's mingw-w64 into build-windows/
# (the CMake preset windows, cmake/toolchains/mingw-w64.cmake): pelmorix.exe, pelmorix.scr and
# pelmorix-record.exe with pelmorix.cfg beside them, linked statically so that they need no DLL of
# their own, build-windows/pelmorix-VERSION-windows-x64.zip of them with a README.txt and the
# licences, and the installer of the same files, build-windows/pelmorix-VERSION-setup.exe (NSIS).
# `tests/windows/run.sh build-windows build-test` tests them under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
cmake --preset windows >/dev/null
cmake --build build-windows -j"$(nproc)"
for zip in build-windows/pelmorix-*-windows-x64.zip; do
  echo "The programs: build-windows/pelmorix.exe, pelmorix.scr, pelmorix-record.exe; to hand out:" \
    "$zip and ${zip%-windows-x64.zip}-setup.exe"
done
