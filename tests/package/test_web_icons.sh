#!/usr/bin/env bash
# The web page's icons (web/icons/, checked in, since the page's build cannot run the recorder)
# are exactly the sets the build names, each what the icon tool makes from the recorder's frame,
# pixel for pixel: the desktop's burst at the browser's sizes, the maskable icon with the whole
# burst inside the circle that every mask keeps, and Apple's touch icon. The manifest names the
# page's id and the maskable icon for what it is, and the page links Apple's icon.
#
# Usage: test_web_icons.sh MAKE_ICON RECORDER ICON_CFG SEED FRAME [NAME X Y SIDE SIZE,...]...
# `cmake --build BUILD --target renew_icons` makes them anew.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
make_icon=$1 record=$2 config=$3 seed=$4 frames=$5
shift 5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v compare >/dev/null || fail "compare (ImageMagick) is not installed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
icons=$top/web/icons

"$record" --config "$config" --seed "$seed" --frames "$frames" --raw - >"$work/show.raw"
: >"$work/expected"
while [ $# -gt 0 ]; do
  name=$1 x=$2 y=$3 side=$4
  IFS=, read -ra sizes <<<"$5"
  shift 5
  "$make_icon" --name "$name" "$frames" "$x" "$y" "$side" "$work" "${sizes[@]}" <"$work/show.raw"
  for size in "${sizes[@]}"; do
    echo "$name-$size.png" >>"$work/expected"
    differing=$(compare -metric AE "$icons/$name-$size.png" "$work/$name-$size.png" null: 2>&1) ||
      true
    [ "$differing" = 0 ] || fail "web/icons/$name-$size.png differs from the icon tool's: $differing"
  done
done
diff -u <(sort "$work/expected") <(cd "$icons" && ls | sort) ||
  fail "web/icons/ holds other icons than the build makes"

# The maskable icon's burst: every lit pixel inside the middle circle of 80 %.
outside=$(convert "$icons/pelmorix-maskable-512.png" -colorspace gray -threshold 0 \
  \( +clone +antialias -fill white -colorize 100 -fill black -draw 'circle 256,256 256,52' \) \
  -compose multiply -composite -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$outside" -eq 0 ] || fail "the maskable icon has $outside lit pixels where a mask may cut"

manifest=$top/web/manifest.webmanifest
python3 - "$manifest" "$icons" <<'CHECK' || fail "the manifest's id or icons"
import json, os, sys
manifest = json.load(open(sys.argv[1]))
assert manifest["id"] == "./", manifest.get("id")
for icon in manifest["icons"]:
    assert os.path.isfile(os.path.join(os.path.dirname(sys.argv[1]), icon["src"])), icon
assert any(icon.get("purpose") == "maskable" and icon["src"] == "icons/pelmorix-maskable-512.png"
           for icon in manifest["icons"]), manifest["icons"]
CHECK
grep -q '<link rel="apple-touch-icon" href="icons/pelmorix-apple-touch-180.png">' "$top/web/index.html" ||
  fail "the page does not link Apple's touch icon"
echo "PASS: the page's icons ($(tr '\n' ' ' <"$work/expected"))"
