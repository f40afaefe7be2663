#!/usr/bin/env bash
# Builds the Debian packages from this tree with debhelper (debian/): build-package/ gets
# pelmorix_VERSION_ARCH.deb, pelmorix-dbgsym_VERSION_ARCH.deb (the programs' debug symbols), and
# the .changes and .buildinfo files. Install with `sudo apt-get install ./build-package/pelmorix_*.deb`.
#
# dpkg-buildpackage writes its results beside the source, so the tree (without its build
# directories and what git ignores) is copied to build-package/pelmorix-VERSION/ and built there.
# The tests that need no X server run during the build; DEB_BUILD_OPTIONS=nocheck skips them.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f debian/control ] || {
  echo "scripts/package.sh: this tree has no debian/ (the source tarball leaves it out); build the" \
    "package from a checkout, or from the release's .dsc (HACKING.md)" >&2
  exit 1
}
scripts/deps.sh package

version=$(dpkg-parsechangelog -S Version)
out=build-package
source=$out/pelmorix-${version%-*}
rm -rf "$out"
mkdir -p "$source"
tar --exclude-vcs --exclude-vcs-ignores --exclude='./build*' --exclude=node_modules -cf - . |
  tar -xf - -C "$source"
(cd "$source" && dpkg-buildpackage -us -uc -b)
ls "$out"/*.deb
