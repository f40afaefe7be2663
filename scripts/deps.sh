#!/usr/bin/env bash
# Installs the Debian packages that are missing: `deps.sh build` for building and running the show,
# `deps.sh test` for the tests, the benchmarks and the fuzzer as well.
set -euo pipefail

build_packages=(build-essential cmake pkg-config libsdl2-dev libgif-dev libx11-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick
               libx11-dev libxdamage-dev clang clang-format libclang-rt-dev
               xscreensaver xscreensaver-data-extra)

packages=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
