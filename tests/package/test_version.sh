#!/usr/bin/env bash
# One version for everything: the project's (CMake's project(VERSION), which the programs read
# from base/version.h) is the upstream part of the version of the Debian changelog's last entry
# (in a checkout: the source tarball has no debian/), the newest release of the metainfo for
# software centres, and the version every manual page names in its title line.
#
# Usage: test_version.sh VERSION
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
version=${1:?usage: $0 VERSION}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# "pelmorix (1.3-1) unstable; urgency=medium": the upstream version is what comes before the last
# hyphen.
if [ -d "$top/debian" ]; then
  first=$(sed -n 1p "$top/debian/changelog")
  [[ "$first" =~ ^pelmorix\ \(([^\)]+)\)\  ]] || fail "debian/changelog begins with no entry: $first"
  debian_version=${BASH_REMATCH[1]}
  [ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog's last entry is $debian_version, the project is $version"
fi

# The metainfo lists its releases newest first.
newest=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' \
  "$top/packaging/pelmorix.metainfo.xml")
[ "$newest" = "$version" ] ||
  fail "the metainfo's newest release is $newest, the project is $version"

for page in "$top"/man/*.6; do
  title=$(grep -m1 '^\.TH ' "$page") || fail "$page has no title line"
  [[ "$title" == *"\"Pelmorix $version\""* ]] ||
    fail "$(basename "$page") names another version than $version: $title"
done
echo "PASS: version $version everywhere"
