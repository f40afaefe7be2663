#!/usr/bin/env bash
# Installs the Debian packages that are missing: `deps.sh build` for building and running the show,
# `deps.sh web` for building the web page, `deps.sh package` for building the Debian package (its
# Build-Depends, from debian/control), `deps.sh cross` for the cross builds of scripts/cross.sh,
# `deps.sh windows` for the Windows build of scripts/windows.sh, `deps.sh test` for the tests (the
# page's, the package's and the Windows programs' under wine among them), the benchmarks and the
# fuzzer as well.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev)
# dpkg-checkbuilddeps and dpkg-buildpackage; the rest comes from debian/control.
package_packages=(dpkg-dev)
test_packages=(googletest libgtest-dev libgif-dev libpng-dev libbenchmark-dev xvfb xdotool x11-apps file
               imagemagick libx11-dev libxdamage-dev clang clang-format libclang-rt-dev
               xscreensaver xscreensaver-data-extra strace ffmpeg sway grim wtype
               man-db mandoc desktop-file-utils bsdextrautils lintian libxml2-utils unzip gnuplot-nox
               python3)
# Debian's cross compilers, qemu-user to run what they build, and GoogleTest's sources for the
# cross-built unit tests.
cross_packages=(g++-i686-linux-gnu g++-arm-linux-gnueabihf g++-aarch64-linux-gnu
                g++-s390x-linux-gnu qemu-user googletest)

# Debian's mingw-w64 for Windows, with GoogleTest's sources for the Windows backend's tests, and
# NSIS for the installer; their tests run under Debian's 64-bit wine (the programs and the
# installer are 64-bit: wine's 32-bit part is not needed).
windows_packages=(g++-mingw-w64-x86-64 googletest nsis)
windows_test_packages=(wine64)

# The page: Debian's emscripten compiles offline; its tests drive Debian's chromium from node.
web_packages=(emscripten chromium)
# A node from elsewhere (it comes with npm) serves as well as Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then web_packages+=(nodejs npm); fi

packages=("${build_packages[@]}")
build_depends=0
case "${1:-build}" in
  web) packages+=("${web_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") build_depends=1 ;;
  cross) packages+=("${cross_packages[@]}") ;;
  windows) packages+=("${windows_packages[@]}") ;;
  test)
    packages+=("${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
               "${windows_packages[@]}" "${windows_test_packages[@]}")
    build_depends=1
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Debian package's Build-Depends, as debian/control lists them (a tree from the source tarball
# has no debian/: the lists above hold what its build and tests need).
if [ "$build_depends" -eq 1 ] && [ -f debian/control ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the Build-Depends of debian/control"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends ./
fi
