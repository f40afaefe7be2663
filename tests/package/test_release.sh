#!/usr/bin/env bash
# The release, made as a packager makes it: in a fresh clone of the commit checked out,
# scripts/release.sh writes dist/ with every file it hands out, named with the version and
# checked by SHA256SUMS; the source tarball is the same, byte for byte, when another clone packs
# the same commit at another time with another git configuration, and holds exactly the commit's
# files but debian/; Debian's source package unpacks with dpkg-source in an empty folder and
# builds there with dpkg-buildpackage; lintian finds nothing but the tags of a project with no
# public address yet.
#
# Slow (a few minutes: the package, the Windows programs and the page are built): ctest label
# "release", which `ctest -LE release` leaves out. The package's builds leave it out too. Exit code
# 77 (skipped) outside a git checkout, such as a tree from the tarball.
# Usage: test_release.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
note() { echo "-- $*"; }

commit=$(git -C "$top" rev-parse --verify --quiet HEAD 2>/dev/null) || {
  echo "SKIP: $top is not a git checkout"
  exit 77
}
version=$(sed -n 's/^project(pelmorix VERSION \([0-9][0-9.]*\) .*/\1/p' "$top/CMakeLists.txt")
debian_version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clone() {
  git clone --quiet --no-local "$top" "$1"
  git -C "$1" checkout --quiet --detach "$commit"
}

note "the source tarball of $commit, packed twice"
clone "$work/a"
clone "$work/b"
# The second clone's files are older, and its git would write other modes and line ends.
find "$work/b" -path "$work/b/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +
git -C "$work/b" config tar.umask 0077
git -C "$work/b" config core.autocrlf true
"$work/a/scripts/source_tarball.sh" "$work/a.tar.xz"
sleep 1
"$work/b/scripts/source_tarball.sh" "$work/b.tar.xz"
cmp "$work/a.tar.xz" "$work/b.tar.xz" || fail "two packings of one commit differ"
# Exactly the commit's files, in pelmorix-VERSION/, without the packaging; CR LF kept.
tar -tJf "$work/a.tar.xz" | grep -v '/$' | sed "s,^pelmorix-$version/,," | sort >"$work/packed"
git -C "$top" ls-tree -r --name-only "$commit" | grep -v '^debian/' | sort >"$work/tracked"
diff -u "$work/tracked" "$work/packed" || fail "the tarball's files are not the commit's"
tar -xJOf "$work/a.tar.xz" "pelmorix-$version/pelmorix.cfg" | cmp - <(git -C "$top" show "$commit:pelmorix.cfg") ||
  fail "the tarball's pelmorix.cfg is not the commit's, byte for byte"

note "scripts/release.sh in a fresh clone"
# The package's tests run in the other tests; here the release is what is tested.
(cd "$work/a" && DEB_BUILD_OPTIONS=nocheck scripts/release.sh) >"$work/release.log" 2>&1 || {
  cat "$work/release.log" >&2
  fail "scripts/release.sh failed"
}
dist=$work/a/dist
{
  echo SHA256SUMS
  echo "pelmorix-$version.tar.xz"
  echo "pelmorix-$version-web.tar.xz"
  echo "pelmorix-$version-windows-x64.zip"
  [ -z "$(compgen -G "$top/windows/*.nsi*")" ] || echo "pelmorix-$version-setup.exe"
  echo "pelmorix_$version.orig.tar.xz"
  echo "pelmorix_$debian_version.debian.tar.xz"
  echo "pelmorix_$debian_version.dsc"
  echo "pelmorix_${debian_version}_$arch.deb"
  echo "pelmorix-dbgsym_${debian_version}_$arch.deb"
} | sort >"$work/expected"
(cd "$dist" && ls) | sort >"$work/made"
diff -u "$work/expected" "$work/made" || fail "dist/ holds other files than a release's"
(cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match dist/"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq $(($(wc -l <"$work/made") - 1)) ] ||
  fail "SHA256SUMS does not list every file: $(cat "$dist/SHA256SUMS")"
cmp "$dist/pelmorix-$version.tar.xz" "$work/a.tar.xz" || fail "dist/'s tarball is not the commit's"
cmp "$dist/pelmorix_$version.orig.tar.xz" "$work/a.tar.xz" || fail "the .orig.tar.xz is not the tarball"
tar -tJf "$dist/pelmorix-$version-web.tar.xz" >"$work/web"
for file in index.html pelmorix.js pelmorix.wasm pelmorix.cfg manifest.webmanifest; do
  grep -qx "pelmorix-$version-web/$file" "$work/web" || fail "the page's tarball has no $file"
done
unzip -l "$dist/pelmorix-$version-windows-x64.zip" | grep -q "pelmorix-$version-windows-x64/pelmorix.exe$" ||
  fail "the Windows zip has no pelmorix.exe"

note "the .dsc, unpacked in an empty folder and built there"
mkdir "$work/empty"
cp "$dist/pelmorix_$debian_version.dsc" "$dist/pelmorix_$version.orig.tar.xz" \
  "$dist/pelmorix_$debian_version.debian.tar.xz" "$work/empty/"
(cd "$work/empty" && dpkg-source -x "pelmorix_$debian_version.dsc" &&
  cd "pelmorix-$version" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc) \
  >"$work/dsc.log" 2>&1 || {
  cat "$work/dsc.log" >&2
  fail "the .dsc does not build"
}
changes=$work/empty/pelmorix_${debian_version}_$arch.changes
[ -f "$work/empty/pelmorix_${debian_version}_$arch.deb" ] || fail "the .dsc's build made no package"

note "lintian on the source and binary packages"
# Allowed: the first changelog entry closes no bug (only an upload to Debian's archive, with its
# "intent to package" bug, would), and what needs a public address: a home page (Homepage) and a
# place that publishes the tarballs (debian/watch).
lintian --pedantic -I --tag-display-limit 0 "$changes" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian reports errors"; }
grep -E '^[EWIPX]: ' "$work/lintian" |
  grep -Ev ' (initial-upload-closes-no-bugs|no-homepage-field|debian-watch-file-is-missing)( |$)' &&
  fail "lintian reports the tags above"
echo "PASS: the release"
