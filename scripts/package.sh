#!/usr/bin/env bash
# Builds the Debian package: build-package/pelmorix_1.3-1_<architecture>.deb, in the package's
# install layout and with Debian's hardening flags (dpkg-buildflags). Install it with
# `sudo apt-get install ./build-package/pelmorix_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
rm -f build-package/pelmorix_*.deb
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPELMORIX_DEBIAN_LAYOUT=ON -DPELMORIX_TESTS=OFF -DPELMORIX_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/pelmorix_*.deb
