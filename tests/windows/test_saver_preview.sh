#!/usr/bin/env bash
# pelmorix.scr /p HWND: in a window that the test makes (the Screen Saver Settings dialog's
# preview is 152 x 112; a larger one too) the screensaver puts a visible window of its own as a
# child, as large as the window's client area, and ends with exit code 0 once that window is
# destroyed. A number that is no window is told, with exit code 1.
#
# Under wine a child window of another process shows no pixels (wine draws a process's windows
# into surfaces of its own), so what it draws is held to the screen by the tests of the same
# drawing in the show's window, at every scale (test_window_scales.sh).
source "$(dirname "$0")/lib.bash"
win_init
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100

for size in "152 112" "700 520"; do
  read -r width height <<<"$size"
  out=$(helper preview "$(windows_path "$T_WORK/app/pelmorix.scr")" "$width" "$height" 2 |
    tr -d '\r') || fail "the helper failed: $out"
  grep -qx "child $width $height visible saver's" <<<"$out" ||
    fail "no child window of $width x $height in the preview's window: $out"
  grep -qx "exit 0" <<<"$out" || fail "the preview did not end with its window: $out"
done

run_windows pelmorix.scr /p 12345
[ "$T_RC" -eq 1 ] && grep -q "no window 12345" "$T_WORK/stderr" ||
  fail "/p with no such window: exit code $T_RC, $(cat "$T_WORK/stderr")"
