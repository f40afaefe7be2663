#!/usr/bin/env bash
# Installs the Debian packages that are missing: `deps.sh build` for building and running the show,
# `deps.sh web` for building the web page, `deps.sh package` for building the Debian package,
# `deps.sh test` for the tests (the page's and the package's among them), the benchmarks and the
# fuzzer as well.
set -euo pipefail

build_packages=(build-essential cmake pkg-config libsdl2-dev libgif-dev libx11-dev libpng-dev)
package_packages=(dpkg-dev file)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick
               libx11-dev libxdamage-dev clang clang-format libclang-rt-dev
               xscreensaver xscreensaver-data-extra strace ffmpeg
               man-db mandoc desktop-file-utils lintian)

# The page: Debian's emscripten compiles offline; its tests drive Debian's chromium from node.
web_packages=(emscripten chromium)
# A node from elsewhere (it comes with npm) serves as well as Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then web_packages+=(nodejs npm); fi

packages=("${build_packages[@]}")
case "${1:-build}" in
  web) packages+=("${web_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
