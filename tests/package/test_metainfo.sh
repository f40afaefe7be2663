#!/usr/bin/env bash
# The metainfo for software centres (packaging/pelmorix.metainfo.xml) says what the rest of the
# tree says: it launches the show's desktop entry, with that entry's categories; it provides
# exactly the programs that the install installs; and appstreamcli finds nothing in it but the
# one tag that needs a public address (below). package.test_version holds its newest release to
# the version; the plain install and the package's test validate it in the installed tree.
#
# Usage: test_metainfo.sh PROGRAM...  (the programs the build installs)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
metainfo=$top/packaging/pelmorix.metainfo.xml
entry=$top/packaging/pelmorix.desktop.in
source "$top/tests/appstream.bash"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
xpath() { xmllint --xpath "$1" "$metainfo"; }

out=$(validate_metainfo validate "$metainfo") || fail "appstreamcli: $out"

[ "$(xpath 'string(/component/@type)')" = desktop-application ] || fail "not a desktop-application"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = pelmorix.desktop ] ||
  fail "the launchable is not the show's entry, pelmorix.desktop"
categories=$(xpath '/component/categories/category/text()' | tr '\n' ';')
[ "Categories=$categories" = "$(grep '^Categories=' "$entry")" ] ||
  fail "the categories ($categories) are not the desktop entry's: $(grep '^Categories=' "$entry")"
provided=$(xpath '/component/provides/binary/text()' | sort | tr '\n' ' ')
installed=$(printf '%s\n' "$@" | xargs -n1 basename | sort | tr '\n' ' ')
[ "$provided" = "$installed" ] || fail "it provides $provided; the build installs $installed"
[ "$(xpath 'string(/component/content_rating/@type)')" = oars-1.1 ] || fail "no OARS content rating"
# Every release has its date and its notes.
[ "$(xpath 'count(/component/releases/release[not(@date) or not(description/p)])')" = 0 ] ||
  fail "a release without its date or its notes"
echo "PASS: the metainfo"
