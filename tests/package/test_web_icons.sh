#!/usr/bin/env bash
# The web page's icons (web/icons/, checked in, since the page's build cannot run the recorder)
# are what the icon tool makes from the recorder's frame at their sizes, pixel for pixel: the
# same burst as the desktop's icons.
#
# Usage: test_web_icons.sh MAKE_ICON RECORDER ICON_CFG SEED FRAME X Y SIDE [...]
# To make them anew: the same pipe as below, with web/icons as the output folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
make_icon=$1 record=$2 config=$3 seed=$4 frames=$5 x=$6 y=$7 side=$8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v compare >/dev/null || fail "compare (ImageMagick) is not installed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sizes=()
for icon in "$top"/web/icons/pelmorix-*.png; do
  size=${icon##*-}
  sizes+=("${size%.png}")
done
[ ${#sizes[@]} -gt 0 ] || fail "no icons in web/icons"
"$record" --config "$config" --seed "$seed" --frames "$frames" --raw - |
  "$make_icon" "$frames" "$x" "$y" "$side" "$work" "${sizes[@]}"
for size in "${sizes[@]}"; do
  differing=$(compare -metric AE "$top/web/icons/pelmorix-$size.png" "$work/pelmorix-$size.png" \
    null: 2>&1) || true
  [ "$differing" = 0 ] || fail "web/icons/pelmorix-$size.png differs from the icon tool's: $differing"
done
grep -q '"icons/pelmorix-512.png"' "$top/web/manifest.webmanifest" || fail "the manifest's icons"
echo "PASS: the page's icons (${sizes[*]})"
