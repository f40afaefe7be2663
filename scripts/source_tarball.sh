#!/usr/bin/env bash
# Writes the source tarball of a commit: `scripts/source_tarball.sh OUT.tar.xz [COMMIT]` (default
# HEAD) packs every file git tracks at that commit into the folder pelmorix-VERSION/, where
# VERSION is the commit's project(VERSION) in CMakeLists.txt.
#
# The same commit gives the same bytes, wherever and whenever it is packed: git archive takes the
# files from the commit, not from the working tree, in the commit's own order, each with the
# commit's time; the modes it writes and the line ends it keeps are fixed here rather than left
# to the packer's git configuration, and xz runs in one thread with fixed options (its threaded
# mode cuts the stream into blocks by the machine's cores).
set -euo pipefail
out=${1:?usage: scripts/source_tarball.sh OUT.tar.xz [COMMIT]}
commit=${2:-HEAD}
cd "$(dirname "$0")/.."

git rev-parse --verify --quiet "$commit^{commit}" >/dev/null ||
  { echo "source_tarball.sh: $commit is not a commit of this repository" >&2; exit 1; }
version=$(git show "$commit:CMakeLists.txt" |
  sed -n 's/^project(pelmorix VERSION \([0-9][0-9.]*\) .*/\1/p')
[ -n "$version" ] || { echo "source_tarball.sh: no project(VERSION) in $commit's CMakeLists.txt" >&2; exit 1; }

tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
git -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf \
  archive --format=tar --prefix="pelmorix-$version/" "$commit" |
  xz --threads=1 -6 --check=crc64 -c >"$tmp"
chmod 0644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
