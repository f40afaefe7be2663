#!/usr/bin/env bash
# The window's icon and class on X11, for the window manager and the dock: the show's window and
# the screensaver's own window carry the show's own icon pixels as _NET_WM_ICON (the desktop's
# icon of the square's size, pixel for pixel) and the class that the desktop entry names as its
# StartupWMClass; a class the user chooses (SDL_VIDEO_X11_WMCLASS) stays theirs.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools xdotool xprop "$T_CONVERT"
start_xvfb
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0
top=$(cd "$(dirname "$0")/../.." && pwd)
class=$(sed -n 's/^StartupWMClass=//p' "$top/packaging/pelmorix.desktop.in")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"

# The icon as _NET_WM_ICON holds it: width, height, then each pixel as ARGB, opaque.
icon=$top/packaging/icon/pelmorix-64.png
expected="64, 64, $("$T_CONVERT" "$icon" -depth 8 rgb:- | od -An -tu1 -w3 -v |
  awk '{ printf "%s%.0f", sep, 4278190080 + $1 * 65536 + $2 * 256 + $3; sep = ", " }')"

# The window's class and icon: "CLASS ICON", read with xprop.
window_identity() {
  local class_line icon_line
  class_line=$(xprop -id "$T_WID" -notype WM_CLASS) || fail "no WM_CLASS"
  icon_line=$(xprop -id "$T_WID" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON) || fail "no icon"
  WM_CLASS=${class_line#WM_CLASS = }
  WM_ICON=${icon_line#_NET_WM_ICON = }
}

for program in pelmorix pelmorix-saver; do
  if [ "$program" = pelmorix ]; then start_program; else
    cp "$T_SAVER" "$T_WORK/app/pelmorix-saver"
    (cd "$T_WORK/cwd" && exec ../app/pelmorix-saver) >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
    T_PID=$!
  fi
  find_window
  window_identity
  [ "$WM_CLASS" = "\"$class\", \"$class\"" ] || fail "$program: WM_CLASS is $WM_CLASS, not $class"
  [ "$WM_ICON" = "$expected" ] || fail "$program: the icon is not $icon: ${WM_ICON:0:120}..."
  send_keys q
  wait_exit 10
  [ "$T_RC" -eq 0 ] || fail "$program: exit code $T_RC"
done

SDL_VIDEO_X11_WMCLASS=mine start_program
find_window
window_identity
[ "$WM_CLASS" = '"mine", "mine"' ] || fail "the user's class: WM_CLASS is $WM_CLASS"
send_keys q
wait_exit 10
echo PASS
