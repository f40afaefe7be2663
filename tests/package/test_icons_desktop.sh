#!/usr/bin/env bash
# The desktop entries pass desktop-file-validate, and the icons checked in are the show's own
# pixels: made again from the recorder by make_icon, each is the checked-in one pixel for pixel,
# and the window's icon (its source of palette indices) byte for byte;
# the icon of the square's own size is that square of the recorder's frame, exactly; the larger
# ones are it with each pixel repeated; every icon, the smaller ones too, holds only the show's
# colours.
#
# Usage: test_icons_desktop.sh RECORDER MAKE_ICON WINDOW_ICON ICON_CFG SEED FRAME X Y SIDE ICON_DIR
#   SIZE...
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tests/palette.bash"
record=$1 make_icon=$2 window_icon=$3 config=$4 seed=$5 frames=$6 x=$7 y=$8 side=$9
icons=${10}
shift 10
sizes=("$@")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in desktop-file-validate convert compare identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The show's entry, with each of the two kinds of path the install gives it; the saver's entry
# when there is one.
for exec in /usr/games/pelmorix "$HOME/.local/bin/pelmorix"; do
  sed "s|@PELMORIX_DESKTOP_EXEC@|$exec|g" "$top/packaging/pelmorix.desktop.in" >"$work/pelmorix.desktop"
  out=$(desktop-file-validate "$work/pelmorix.desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
done
grep -qx 'Categories=Game;Amusement;' "$work/pelmorix.desktop" || fail "Categories"
grep -qx 'Icon=pelmorix' "$work/pelmorix.desktop" || fail "Icon"
# The window's class is the entry's own name (window_icon.h), so a dock finds the entry.
grep -qx 'StartupWMClass=pelmorix' "$work/pelmorix.desktop" || fail "StartupWMClass"
# The saver's entry is for the desktops' screensaver settings, as xscreensaver's own entries are
# (Categories=Screensaver;, OnlyShowIn=MATE;, no NoDisplay, which would hide it from their lists).
# Screensaver is no main category, so desktop-file-validate hints at that, as it does for each of
# xscreensaver's entries; a main category would put the saver into the desktop's menus.
hint='does not contain a registered main category; application might only show up in a "catch-all" section of the application menu'
for exec in /usr/games/pelmorix-saver "$HOME/.local/bin/pelmorix-saver"; do
  sed "s|@PELMORIX_SAVER_EXEC@|$exec|g" "$top/packaging/pelmorix-saver.desktop.in" >"$work/saver.desktop"
  out=$(desktop-file-validate "$work/saver.desktop" 2>&1) || fail "saver entry: $out"
  [ -z "$out" ] || [ "$out" = "$work/saver.desktop: hint: value \"Screensaver;\" for key \"Categories\" in group \"Desktop Entry\" $hint" ] ||
    fail "saver entry: $out"
done
for key in 'Categories=Screensaver;' 'OnlyShowIn=MATE;' 'Exec=/usr/games/pelmorix-saver --root' \
  'TryExec=/usr/games/pelmorix-saver'; do
  sed "s|@PELMORIX_SAVER_EXEC@|/usr/games/pelmorix-saver|g" "$top/packaging/pelmorix-saver.desktop.in" |
    grep -qxF "$key" || fail "the saver's entry lacks $key"
done
! grep -q '^NoDisplay=' "$top/packaging/pelmorix-saver.desktop.in" || fail "the saver's entry is hidden"

# The recorder's frame, and the square cut from it.
"$record" --config "$config" --seed "$seed" --frames "$frames" --raw - | tail -c 921600 >"$work/frame.rgb"
convert -size 640x480 -depth 8 "rgb:$work/frame.rgb" -crop "${side}x$side+$x+$y" +repage \
  "$work/square.png"
palette=$(screen_palette "$record") || fail "no palette from the recorder $record"
lit=$(convert "$work/square.png" -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$lit" -ge $((side * side / 16)) ] || fail "the square holds no burst: $lit pixels lit"

same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Made again, as the target renew_icons makes them.
mkdir "$work/made"
"$record" --config "$config" --seed "$seed" --frames "$frames" --raw - |
  "$make_icon" --window-icon "$work/window_icon.cpp" "$frames" "$x" "$y" "$side" "$work/made" \
    "${sizes[@]}"
cmp -s "$work/window_icon.cpp" "$window_icon" ||
  fail "$window_icon is not what the show draws now: renew the icons (cmake --build BUILD --target renew_icons)"
for size in "${sizes[@]}"; do
  icon=$icons/pelmorix-$size.png
  [ -f "$icon" ] || fail "no icon $icon"
  if [ "$(identify -format '%w %h' "$work/made/pelmorix-$size.png")" != "$size $size" ] ||
    ! same "$icon" "$work/made/pelmorix-$size.png"; then
    fail "$icon is not what the show draws now: renew the icons (cmake --build BUILD --target renew_icons)"
  fi
  [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "$icon is not $size x $size"
  colours=$(convert "$icon" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
  extra=$(comm -23 <(sort <<<"$colours") <(sort <<<"$palette"))
  [ -z "$extra" ] || fail "$icon has colours the show has not: $extra"
  if [ "$size" -ge "$side" ] && [ $((size % side)) -eq 0 ]; then
    convert "$work/square.png" -scale "$((size / side * 100))%" "$work/expected.png"
    same "$icon" "$work/expected.png" || fail "$icon is not the show's square scaled $((size / side))x"
  fi
done
echo "PASS: the icons and the desktop entries"
