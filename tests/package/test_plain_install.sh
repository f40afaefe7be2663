#!/usr/bin/env bash
# The plain install, as the README gives it (`cmake --install build --prefix ~/.local`), into a
# temporary prefix: the programs and pelmorix.cfg side by side in bin/, every manual page, the
# desktop entries naming the installed programs, the icons, the metainfo (which appstreamcli
# validates in the installed tree), the saver's option file; and the installed recorder reads the
# pelmorix.cfg beside it, not the one in the current directory.
#
# Usage: test_plain_install.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
source "$top/tests/appstream.bash"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}

(cd "$prefix" && find . ! -type d | sort) >"$work/files"
{
  echo ./bin/pelmorix
  echo ./bin/pelmorix-record
  echo ./bin/pelmorix.cfg
  [ -e "$prefix/bin/pelmorix-saver" ] && echo ./bin/pelmorix-saver
  for page in "$top"/man/*.6; do echo "./share/man/man6/$(basename "$page")"; done
  echo ./share/applications/pelmorix.desktop
  echo ./share/metainfo/pelmorix.metainfo.xml
  if [ -e "$prefix/bin/pelmorix-saver" ]; then
    echo ./share/applications/screensavers/pelmorix-saver.desktop
    echo ./share/xscreensaver/config/pelmorix-saver.xml
  fi
  for size in 16 22 24 32 48 64 128 256; do echo "./share/icons/hicolor/${size}x$size/apps/pelmorix.png"; done
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the installed files differ from the expected list"

out=$(validate_metainfo validate-tree "$prefix") || fail "appstreamcli validate-tree: $out"
cmp -s "$prefix/bin/pelmorix.cfg" "$top/pelmorix.cfg" || fail "bin/pelmorix.cfg is not the shipped file"
grep -qx "Exec=$prefix/bin/pelmorix" "$prefix/share/applications/pelmorix.desktop" ||
  fail "the desktop entry does not name the installed program: $(grep Exec "$prefix/share/applications/pelmorix.desktop")"
if [ -e "$prefix/bin/pelmorix-saver" ]; then
  entry=$prefix/share/applications/screensavers/pelmorix-saver.desktop
  grep -qx "Exec=$prefix/bin/pelmorix-saver --root" "$entry" &&
    grep -qx "TryExec=$prefix/bin/pelmorix-saver" "$entry" ||
    fail "the saver's desktop entry does not name the installed program: $(grep Exec "$entry")"
fi

# One shell slot beside the installed recorder; a broken file in the current directory.
printf '%s\r\n' 1 >"$prefix/bin/pelmorix.cfg"
mkdir "$work/cwd"
printf '1.5\r\n' >"$work/cwd/pelmorix.cfg"
first=$(cd "$work/cwd" && "$prefix/bin/pelmorix-record" --settings | sed -n 1p)
[ "$first" = "shellCount 1" ] || fail "the installed recorder did not read the file beside it: $first"
echo "PASS: the plain install"
