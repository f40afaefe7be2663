#!/usr/bin/env bash
# Makes a release of the commit checked out, into dist/, every file named with the version:
#   pelmorix-VERSION.tar.xz          the source tarball (scripts/source_tarball.sh: the same commit
#                                    gives the same bytes), without debian/
#   pelmorix_VERSION.orig.tar.xz     the same tarball under Debian's name, with
#   pelmorix_VERSION-REV.debian.tar.xz (the commit's debian/) and pelmorix_VERSION-REV.dsc,
#                                    Debian's source package
#   pelmorix_VERSION-REV_ARCH.deb    the binary packages, and pelmorix-dbgsym_..., built from it
#   pelmorix-VERSION-windows-x64.zip and whatever else the Windows build hands out (its
#                                    installer), built from the tarball by scripts/windows.sh
#   pelmorix-VERSION-web.tar.xz      the page, built from the tarball by scripts/web.sh
#   SHA256SUMS                       the checksums of them all
# Everything is built from the tarball, not from the checkout, in build-release/, so that what
# is handed out is what the tarball builds. The package's build runs its tests
# (DEB_BUILD_OPTIONS=nocheck skips them). The tree must have no uncommitted change to a tracked
# file: the tarball holds the commit, and the rest would not match it.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "release.sh: $*" >&2
  exit 1
}

git rev-parse --git-dir >/dev/null 2>&1 || fail "not a git checkout: the release is made from a commit"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  fail "the checkout has uncommitted changes (git status); commit them or stash them first"
scripts/deps.sh package

version=$(sed -n 's/^project(pelmorix VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -S Version)
[ "${debian_version%-*}" = "$version" ] ||
  fail "debian/changelog's last entry is $debian_version, the project is $version"
# The page's tarball has the commit's time, as the source tarball's files have.
epoch=$(git log -1 --format=%ct)

dist=$PWD/dist
work=$PWD/build-release
tree=$work/pelmorix-$version
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"

# Every file a step must leave, before it is handed out.
expect() {
  for file in "$@"; do
    [ -f "$file" ] || fail "the release lacks $file"
  done
}

echo "== the source tarball"
scripts/source_tarball.sh "$dist/pelmorix-$version.tar.xz"
cp "$dist/pelmorix-$version.tar.xz" "$work/pelmorix_$version.orig.tar.xz"
tar -xJf "$dist/pelmorix-$version.tar.xz" -C "$work"
# The packaging, from the same commit (its own tree, which the tarball's export-ignore of debian/
# does not reach).
git -c tar.umask=0022 archive --format=tar --prefix="pelmorix-$version/debian/" HEAD:debian |
  tar -xf - -C "$work"

echo "== Debian's source and binary packages (dpkg-buildpackage, in build-release/)"
(cd "$tree" && dpkg-buildpackage -us -uc) >"$work/dpkg-buildpackage.log" 2>&1 || {
  tail -n 40 "$work/dpkg-buildpackage.log" >&2
  fail "dpkg-buildpackage failed (build-release/dpkg-buildpackage.log has all of it)"
}
arch=$(dpkg --print-architecture)
debian=(pelmorix_$debian_version.dsc pelmorix_$debian_version.debian.tar.xz
  pelmorix_${debian_version}_$arch.deb pelmorix-dbgsym_${debian_version}_$arch.deb)
(cd "$work" && expect "${debian[@]}")
for file in pelmorix_$version.orig.tar.xz "${debian[@]}"; do
  cp "$work/$file" "$dist/"
done

echo "== the Windows programs (scripts/windows.sh)"
(cd "$tree" && scripts/windows.sh) >"$work/windows.log" 2>&1 || {
  tail -n 40 "$work/windows.log" >&2
  fail "scripts/windows.sh failed (build-release/windows.log has all of it)"
}
# What the Windows build hands out: the zip always, and the installer when the tree makes one.
windows=("$tree/build-windows/pelmorix-$version-windows-x64.zip")
compgen -G "$tree/windows/*.nsi*" >/dev/null && windows+=("$tree/build-windows/pelmorix-$version-setup.exe")
expect "${windows[@]}"
shopt -s nullglob
for file in "$tree"/build-windows/pelmorix-"$version"-*.{zip,exe}; do
  cp "$file" "$dist/"
done
shopt -u nullglob

echo "== the page (scripts/web.sh)"
(cd "$tree" && scripts/web.sh --no-serve) >"$work/web.log" 2>&1 || {
  tail -n 40 "$work/web.log" >&2
  fail "scripts/web.sh failed (build-release/web.log has all of it)"
}
expect "$tree/build-web/page/index.html"
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX \
  --format=gnu --transform="s,^page,pelmorix-$version-web," -C "$tree/build-web" -cf - page |
  xz --threads=1 -6 --check=crc64 -c >"$dist/pelmorix-$version-web.tar.xz"

(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "The release of $version, in dist/:"
(cd "$dist" && ls -l)
