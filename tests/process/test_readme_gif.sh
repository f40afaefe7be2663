#!/usr/bin/env bash
# The animated GIF at the top of the README, docs/pelmorix.gif, is exactly what the recorder makes
# by the README's own recipe for it, byte for byte; the README shows it before anything else.
# $2 is the recorder. After a change to the show or to the GIF's writer, the recipe (run from the
# top of the source tree) makes it anew.
set -euo pipefail
record=$(realpath "${2:?usage: $0 PELMORIX PELMORIX_RECORD}")
top=$(cd "$(dirname "$0")/../.." && pwd)
readme=$top/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

first=$(grep -m1 -v '^\(# .*\)\?$' "$readme")
[[ $first == '!['*'](docs/pelmorix.gif)' ]] || fail "the README does not open with docs/pelmorix.gif: '$first'"

# The recipe: the one line of the README that writes docs/pelmorix.gif with the recorder built in
# build/, run here with the recorder under test, its GIF written apart.
recipe=$(grep -x 'build/pelmorix-record .* --gif docs/pelmorix\.gif' "$readme" || true)
[ "$(wc -l <<<"$recipe")" -eq 1 ] && [ -n "$recipe" ] ||
  fail "the README has no one recipe 'build/pelmorix-record ... --gif docs/pelmorix.gif'"
read -r -a args <<<"${recipe#build/pelmorix-record }"
args[${#args[@]} - 1]=$work/pelmorix.gif
(cd "$top" && "$record" "${args[@]}") || fail "the recipe failed: $recipe"
cmp -s "$work/pelmorix.gif" "$top/docs/pelmorix.gif" ||
  fail "docs/pelmorix.gif is not what the README's recipe makes now: run it from the top of the tree ($recipe)"
size=$(stat -c %s "$top/docs/pelmorix.gif")
[ "$size" -le 1000000 ] || fail "docs/pelmorix.gif takes $size bytes, too many for a README"
echo "PASS: docs/pelmorix.gif is the recipe's, $size bytes"
